#pragma once
// SignZoneScript: a sign board beside the runner's road telling which number hides behind a
// shape on the gates that follow ("▲ = 5"). Running through it raises the sign banner at the
// top of the screen (the controller does that); the board only shows its own text.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "game/minigames/runner/runner_rules.h"

namespace engine {
class TextMesh;
}

namespace game::MiniGame_RunnerGame {

class SignZoneScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SignZoneScript";
  static constexpr std::string_view kColliderName = "SignCollider";
  static constexpr float kFontSize = 36;

  ZoneSignType zoneSignType = ZoneSignType::None;
  int Number = 0;
  engine::Ref<engine::TextMesh> textMesh;

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game::MiniGame_RunnerGame
