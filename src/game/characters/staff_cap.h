#pragma once
// StaffCap: the cap that marks a character as staff of the level — a crown and a peak facing
// forward, built from primitives under the rig's hat slot, in the cap's colours. Workers wear
// it over their uniform so that at a glance they are neither followers nor the player. It only
// dresses: it never moves or animates anything (the rig bends the head it sits on).

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class StaffCap : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StaffCap";

  engine::Color capColor{1, 0.78f, 0.34f, 1};
  engine::Color peakColor{0.85f, 0.2f, 0.29f, 1};

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  bool worn_ = false;
};

}  // namespace game
