#pragma once
// GameModeF: the tug of war. Participants climb onto two platforms, A (arena indices 0 and 1,
// that is cells i with i mod 4 below 2) and B (indices 2 and 3). When a platform has its full
// squad, the squad takes up its rope and heaves it back and forth five times, two units each
// way, and then falls: everybody on it dies and the room's VIPs pay for each. The squads are
// half the room's players each, A taking one more and B one fewer when the players are not a
// multiple of four.
//
// A platform whose squad size is 0 or less never pulls (it would pull with nobody on it), and
// a pull's end frees only the cells of the squad that pulled: the other platform's squad keeps
// its places.
//
// Its room type is E's (5), not F's: revenue buffs for duel rooms apply to it too.
// It does not pay, open doors or let anyone in: the room does.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/world/game_room_base.h"

namespace engine {
class Transform;
}

namespace game {

class Animator;

class GameModeF : public GameRoomBase {
 public:
  static constexpr std::string_view kTypeName = "GameModeF";
  static constexpr int kArenaIndices = 4;
  static constexpr int kPulls = 5;
  // Each pull moves the rope and the squad this far in this long, then rests.
  static constexpr float kPullDistance = 2;
  static constexpr float kPullSeconds = 1;
  static constexpr float kPullRestSeconds = 1.5f;
  // After the fall the platform waits this long before it takes a new squad.
  static constexpr float kAfterFallSeconds = 1;
  // The rope hangs this high above its platform while pulled.
  static constexpr engine::Vector3 kRopeHeldAt{0, 2, 0};
  static constexpr float kFallGravity = 20;

  // One member of a squad; its player id is the duel room's (GameModeE::PlayerIdOfCell).
  struct GameF_PlayerInfo {
    int playerId = 0;
    engine::Ref<FollowerEntity> follower;
    int entityId = 0;
    int cellIdx = 0;
    int arenaIndex = 0;
    engine::Ref<Animator> animator;

    GameF_PlayerInfo(int cell, FollowerEntity& who);
  };

  // One platform and its squad.
  struct BridgeArea {
    int maxPlayerCount = 0;  // the squad size that starts a pull
    std::vector<GameF_PlayerInfo> playerList;
    bool isPullingBegin = false;
    engine::Ref<engine::Transform> rope;
    int pullsLeft = 0;
    float factor = 1;  // +1 heaves along the arena's forward, -1 back
  };

  // --- configuration ---
  engine::Ref<engine::Transform> pathsParent;
  engine::Ref<engine::Transform> arenaPointsParent;
  engine::Ref<engine::Transform> ropeA, ropeB;
  std::string defaultAC{"Default"};
  std::string roomAC{"TugOfWar"};

  // --- state ---
  std::vector<std::vector<engine::Vector3>> pathList;
  BridgeArea bridgeAreaA;
  BridgeArea bridgeAreaB;

  static int GetAreanaIndex(int cell) { return cell % kArenaIndices; }
  static bool OnPlatformB(int cell) { return GetAreanaIndex(cell) >= 2; }

  GameRoomType GameType() const override { return GameRoomType::E; }
  std::string_view ModeLetter() const override { return "F"; }
  void AppendFollowerToArena(int freeIdx, FollowerEntity& follower) override;
  void OnFollowerArrivedArena(int idx, FollowerEntity& follower) override;
  void ControllerUpdate() override;
  // A level shown again starts with nobody playing: the last showing's people are gone.
  void ReloadFromRecord() override;
  void OnStart() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void InitCells() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  void SetTeams();
  BridgeArea& Area(bool platformB) { return platformB ? bridgeAreaB : bridgeAreaA; }
  void StartPull(bool platformB);
  void Pull(bool platformB);
  void Fall(bool platformB);
  const engine::Transform* LadderTop(int arenaIndex) const;

  // Bumped when a showing ends, so the pulls it had scheduled do nothing in the next.
  int showing_ = 0;
};

}  // namespace game
