#pragma once
// UpgradeData: one level of one upgrade line of a facility — the price of reaching it and the
// values it sets (for capacity lines, ValueA is the capacity). Level 0 is where a facility
// starts; its price is never charged.

#include <cstdint>

#include "engine/field_visitor.h"

namespace game {

struct UpgradeData {
  std::int32_t Price = 0;
  std::int32_t ValueA = 0;
  std::int32_t ValueB = 0;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Price", Price);
    v.Field("ValueA", ValueA);
    v.Field("ValueB", ValueB);
  }
};

}  // namespace game
