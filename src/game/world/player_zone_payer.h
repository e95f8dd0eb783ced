#pragma once
// PlayerZonePayer: the player character as level zones see it. The level puts one on the player
// when the player is shown; zones then ask it whether the tutorial lets the player use them and
// take followers through it. It owns nothing: the queue is the player's, the walk the follower's.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "game/world/zone_payer.h"

namespace game {

class PlayerEntity;

class PlayerZonePayer final : public engine::Component, public ZonePayer {
 public:
  static constexpr std::string_view kTypeName = "PlayerZonePayer";

  void Bind(PlayerEntity& player) { player_ = &player; }

  bool CanTrigger(int triggerInstanceId) const override;
  // The follower leaves the queue at once and leaves the level when it reaches the point.
  bool GiveFollower(ActType type, const engine::Vector3& point, float speed, std::function<void()> onArrived) override;

 private:
  engine::Ref<PlayerEntity> player_;
};

}  // namespace game
