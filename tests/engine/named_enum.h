#pragma once
// An enum with names registered for reflection, as the game's tables and prefabs write them;
// the numbers leave gaps so that a test tells a name's number from its position.

#include "engine/field_visitor.h"

namespace engine_test {

enum class Cloth { Green = 0, Blue = 1, Red = 5 };

}  // namespace engine_test

template <>
struct engine::EnumNames<engine_test::Cloth> {
  static constexpr EnumEntry entries[] = {{"Green", 0}, {"Blue", 1}, {"Red", 5}};
};
