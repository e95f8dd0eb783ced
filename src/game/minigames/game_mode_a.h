#pragma once
// GameModeA: the stop-and-go room. Participants walk from their arena cells towards the
// finishing line while the giant head at the far end turns away and back; whoever still walks
// when the head looks is shot from the nearest firing point and falls, and each shot pays the
// room's VIPs. Every participant is doomed at a random distance short of the line, so everyone
// is shot in the end: nobody ever wins.
//
// It does not move anyone into the arena (the room does) and does not pay (the room does when
// told of a kill).

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/world/game_room_base.h"

namespace game {

class GameModeA : public GameRoomBase {
 public:
  static constexpr std::string_view kTypeName = "GameModeA";
  // Walkers step towards their target with this smoothing.
  static constexpr float kMoveSmooth = 10;

  // One participant on the field.
  struct GamePlayerInfo {
    int cellIndex = -1;
    engine::Ref<FollowerEntity> follower;
    engine::Vector3 moveDir{0, 0, 1};
    engine::Vector3 initPosition{0};
    float curDistance = 0;
    float deadDistance = 0;
    float moveSpeed = 0;

    GamePlayerInfo(int cellIdx, FollowerEntity& who, const engine::Vector3& sPos, const engine::Vector3& dir,
                   float deadDis, float speed);
    bool Killable() const { return curDistance >= deadDistance; }
  };

  // --- configuration ---
  engine::Ref<engine::Transform> ragdollHead;
  engine::Ref<engine::Transform> endLine;
  engine::Ref<engine::Transform> firePoints;
  engine::Vector2 randomMoveSpeedRange{5, 10};
  float backInterval = 1;
  float backStayDuration = 0.5f;
  float backAnimSpeed = 10;
  float bulletSpeed = 100;
  engine::Vector2 bulletImpulseForceRange{10, 50};
  float deadStartDistanceOffset = 2;
  float deadDistanceRatioFormEndLine = 1;

  // --- state ---
  float lastBackTime = 0;
  float lastBackStayTime = 0;
  std::vector<GamePlayerInfo> playerList;

  // True while the head looks at the field.
  bool HeadBack() const { return mHeadBack_; }

  GameRoomType GameType() const override { return GameRoomType::A; }
  void ControllerUpdate() override;
  void OnFollowerArrivedArena(int idx, FollowerEntity& follower) override;
  // Shoots participant `idx` of playerList from the nearest firing point.
  void KillPlayer(int idx);
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void UpdateHead(float dt);

  bool mHeadBack_ = false;
};

}  // namespace game
