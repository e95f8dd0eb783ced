#pragma once
// Animator: the named float parameters a character's look is driven by ("Move", "WalkType",
// "IdleType", "AnimType"). The act controller writes them, the character rig reads them every
// frame. It stores values only: it plays no clips and blends nothing itself.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace game {

class Animator : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  void SetFloat(std::string_view name, float value);
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const;

 private:
  // A character has four parameters; a flat list beats a map at that size.
  std::vector<std::pair<std::string, float>> values_;
};

}  // namespace game
