#pragma once
// GameModeE: the duels. Participants stand in two facing lines, side A on the even arena cells
// and side B on the odd ones; opponents walk at each other, one strikes, the other is thrown up
// and falls dead, and the room's VIPs pay. The winner of each duel alternates between the
// participant checked and its opponent; once one side is gone, the other fights among itself,
// so two winners of one side never hold the arena for good. The last one standing walks onto the podium, cheers and
// sinks out of sight; then the arena is free for the next round.
//
// Player ids: side A's participant at standing point k is k + 1, side B's -(k + 1), so facing
// opponents are k and -k.
//
// It does not pay, open doors or let anyone in: the room does.

#include <map>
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

class GameModeE : public GameRoomBase {
 public:
  static constexpr std::string_view kTypeName = "GameModeE";
  // Opponents close in at this speed and strike once nearer than kStrikeDistance.
  static constexpr float kCloseInSpeed = 5;
  static constexpr float kStrikeDistance = 2.5f;
  // Seconds squared up before the punch, from the punch to the hit landing, and the hit's fall.
  static constexpr float kSquareUpSeconds = 1;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr float kBeHitSeconds = 1.5f;
  // Seconds between two checks of a participant for a free opponent.
  static constexpr float kFightCheckInterval = 1;
  // The loser is thrown up with this force; it flies about this high.
  static constexpr float kThrowForce = 200;
  static constexpr float kThrowHeight = 3;
  // The survivor's way to the podium, the cheer and the sinking.
  static constexpr float kPodiumDelay = 1;
  static constexpr float kPodiumWalkSpeed = 2;
  static constexpr float kCheerAnimType = 7;
  static constexpr float kPodiumTurnSeconds = 0.5f;
  static constexpr float kSinkDelay = 1;
  static constexpr float kSinkDepth = 3;
  static constexpr float kSinkSeconds = 1;
  // The animator state a winner returns to.
  static constexpr std::string_view kFightingIdleState = "FightingIdle";

  struct GameE_PlayerInfo {
    int playerId = 0;
    engine::Ref<FollowerEntity> follower;
    int entityId = 0;
    int enemyId = 0;  // 0: none
    bool isFighting = false;
    float fightInterval = 0;  // 0 checks a newcomer on its first frame
    float waitingTime = 0;
    engine::Ref<Animator> animator;

    GameE_PlayerInfo(int id, FollowerEntity& who);
  };

  // --- configuration ---
  engine::Ref<engine::Transform> playerPoints_A, playerPoints_B;
  engine::Ref<engine::Transform> pathPoints_A, pathPoints_B;
  // The way onto the podium, ending on top of it.
  engine::Ref<engine::Transform> podiumPoints;
  std::string defaultAC{"Default"};
  std::string roomAC{"Duel"};

  // --- state ---
  std::vector<int> playerList;  // player ids in arrival order
  std::map<int, GameE_PlayerInfo> playerDict;
  bool isLastOneA = false;  // whether the participant checked wins the next duel

  static int PlayerIdOfCell(int cell) { return cell % 2 == 0 ? cell / 2 + 1 : -(cell / 2) - 1; }
  static int CellOfPlayerId(int id) { return id > 0 ? 2 * (id - 1) : 2 * (-id - 1) + 1; }

  int MaxPlayerXCount() const { return maxPlayerXCount_; }
  GameE_PlayerInfo* Player(int id);
  // The duels under way, as (winner, loser) player ids.
  std::vector<std::pair<int, int>> Duels() const;
  // The survivor walking to the podium, or 0.
  int PodiumPlayer() const { return podiumEntity_; }

  GameRoomType GameType() const override { return GameRoomType::E; }
  void AppendFollowerToArena(int freeIdx, FollowerEntity& follower) override;
  void OnFollowerArrivedArena(int idx, FollowerEntity& follower) override;
  void ControllerUpdate() override;
  // A level shown again starts with nobody playing: the last showing's people are gone.
  void ReloadFromRecord() override;
  void CheckFight(int playerId);
  void KillPlayer(int playerId);
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void InitCells() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;

 private:
  enum class Phase { CloseIn, SquaredUp, Punch, BeHit };
  struct Duel {
    int winner = 0;
    int loser = 0;
    Phase phase = Phase::CloseIn;
    float timer = 0;
  };

  // The last participant of the other side (or of its own) free to fight `playerId`.
  GameE_PlayerInfo* FreeOpponent(int playerId, bool sameSide);
  bool SideHasPlayers(bool sideA) const;
  void StartDuel(int winner, int loser);
  // Advances one duel; false once it is over.
  bool StepDuel(Duel& duel, float dt);
  void EndDuel(int winner);
  void RemovePlayer(int playerId);
  void StartPodium(GameE_PlayerInfo survivor);
  void OnPodium(FollowerEntity& survivor);
  void ResetRound();

  std::vector<Duel> duels_;
  int maxPlayerXCount_ = 0;
  int podiumEntity_ = 0;
};

}  // namespace game
