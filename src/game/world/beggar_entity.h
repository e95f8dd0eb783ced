#pragma once
// BeggarEntity: a follower that sits at the edge of the map in one of six begging poses until
// the player picks it up; from then on it walks like any homeless follower. Where beggars sit
// and when they are picked up belong to the outside-followers logic, not to this class.

#include <string_view>

#include "game/characters/follower_entity.h"

namespace game {

class BeggarEntity : public FollowerEntity {
 public:
  static constexpr std::string_view kTypeName = "BeggarEntity";
  static constexpr std::string_view kBeggarAnimKey = "BeggerAnimType";
  static constexpr int kBeggarPoses = 6;

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  // Picked up: the begging pose gives way to the homeless follower's walk.
  void ChangeToFollowerAnim();
};

}  // namespace game
