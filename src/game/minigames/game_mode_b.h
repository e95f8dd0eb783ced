#pragma once
// GameModeB: the seated game. Participants sit down in their arena cells, working at a sweet on
// the tables, and at random intervals one of the seated is shot from the nearest firing point;
// each shot also knocks a piece off the room's candy, and each death asks the room to pay.
// Seats may be authored (one child of customPlayerPointsRoot per arena cell); upgrades set how
// many seats are in use.
//
// It never shoots a participant still walking to its seat, and it does not pay, open doors or
// let anyone in: the room does.

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/world/game_room_base.h"

namespace engine {
class Transform;
}

namespace game {

class CandyFrags;

class GameModeB : public GameRoomBase {
 public:
  static constexpr std::string_view kTypeName = "GameModeB";
  // Sitting down: the special animation passes from value 3 to the working pose 4, this many
  // seconds per unit.
  static constexpr float kSitDownAnimType = 3;
  static constexpr float kWorkingAnimType = 4;
  static constexpr float kSitDownSecondsPerUnit = 0.25f;

  // --- configuration ---
  engine::Ref<engine::Transform> firePoints;
  engine::Vector2 randomKillPlayerInterval{1, 3};
  float bulletSpeed = 100;
  engine::Vector2 bulletImpulseForceRange{10, 50};
  engine::Ref<CandyFrags> candy;
  engine::Ref<engine::Transform> customPlayerPointsRoot;

  // --- state ---
  float killPlayerInterval = 0;
  float lastKillPlayerTime = 0;
  // Scratch: the cells holding a seated participant this frame.
  std::vector<int> playerList;

  GameRoomType GameType() const override { return GameRoomType::B; }
  void ControllerUpdate() override;
  void OnFollowerArrivedArena(int idx, FollowerEntity& follower) override;
  // Shoots the participant of arena cell `idx` and frees the cell; nothing when the cell no
  // longer holds a follower.
  void KillPlayer(int idx);

  void OnStart() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void InitCells() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void CollectSeated();
  void DrawKillInterval();
};

}  // namespace game
