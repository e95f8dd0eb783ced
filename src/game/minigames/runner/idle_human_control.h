#pragma once
// IdleHumanControl: a person standing on the runner's road, waiting to be picked up. It only
// chooses how the person stands; joining the crowd is the runner's doing.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace game {
class Animator;
}

namespace game::MiniGame_RunnerGame {

class IdleHumanControl : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "IdleHumanControl";
  // The standing poses a bystander picks from at random: breathing, slouching, hands behind;
  // the next idle type is the beggar's, whose pose `beggarAnim` names.
  static constexpr int kRandomIdlePoses = 3;

  bool isRandomAnim = true;
  BeggarAnim beggarAnim = BeggarAnim::DrunkIdle;

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game::MiniGame_RunnerGame
