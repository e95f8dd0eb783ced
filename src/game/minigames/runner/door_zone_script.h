#pragma once
// DoorZoneScript: a pair of gates across the runner's road, one on each half. Each side shows
// its operation and number ("+5", "x2", "-10", "÷3"), green for a gate that grows the crowd and
// red for one that shrinks it, and may have a digit replaced by a sign's shape. Passing one
// side closes both (the runner controller asks), so a pair changes the crowd once.
//
// It does not change the crowd: MyPlayerControl applies the side it was told of.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "game/minigames/runner/runner_rules.h"

namespace engine {
class Collider;
class GameObject;
class TextMesh;
}  // namespace engine

namespace game::MiniGame_RunnerGame {

class DoorZoneScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DoorZoneScript";
  static constexpr std::string_view kLeftColliderName = "LeftCollider";
  static constexpr std::string_view kRightColliderName = "RightCollider";
  static constexpr float kFontSize = 25;
  static constexpr float kSignFontSize = 22;

  struct Side {
    ZoneChangeType type = ZoneChangeType::Add;
    int number = 0;
  };

  ZoneChangeType leftChangeType = ZoneChangeType::Add;
  int leftNumber = 1;
  engine::Ref<engine::TextMesh> leftText;
  engine::Ref<engine::Collider> leftCollider;
  ZoneChangeType rightChangeType = ZoneChangeType::Add;
  int rightNumber = 1;
  engine::Ref<engine::TextMesh> rightText;
  engine::Ref<engine::Collider> rightCollider;

  void Reflect(engine::FieldVisitor& v) override;

  // Labels and looks from the two sides' data.
  void Init();
  // Where a side's number shows the digits of `num`, the sign's shape stands in for them.
  void ChangeNumToSign(int num, ZoneSignType zoneSignType);
  // Both sides stop reacting, and the one passed through disappears.
  void Pass(bool left);

  Side left() const { return {leftChangeType, leftNumber}; }
  Side right() const { return {rightChangeType, rightNumber}; }
  // Whether this collider is one of this pair's gates.
  bool Owns(const engine::Collider& collider) const;

 private:
  void InitSide(engine::GameObject* doors, engine::TextMesh* text, Side side);
  engine::GameObject* Doors(bool left) const;
};

}  // namespace game::MiniGame_RunnerGame
