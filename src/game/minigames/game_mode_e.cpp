/*
 * Pairs participants of two sides into duels until one is left, who walks to the podium, cheers
 * and sinks away. Each arrival gets an id from its cell, positive for side A; playerList holds the
 * ids in order of arrival and playerDict their records, and the two must change together.
 * ControllerUpdate steps the running duels, then lets idle participants seek opponents through
 * CheckFight. A finished duel kills its loser, and the kill that leaves one participant starts the
 * podium. Delayed steps compare entity ids before they touch a follower.
 */
#include "game/minigames/game_mode_e.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/characters/follower_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/world/entity_extension.h"
#include "game/world/ground_plane.h"

namespace game {

namespace {

// Gives world positions in child order, and an empty list for a missing parent, so callers need no
// check of their own.
std::vector<engine::Vector3> ChildPositions(const engine::Transform* parent) {
  std::vector<engine::Vector3> points;
  if (!parent) return points;
  for (int i = 0; i < parent->childCount(); ++i) points.push_back(parent->GetChild(i)->position());
  return points;
}

}  // namespace

// The entity id is stored beside the follower so that later steps can tell whether the object
// still carries the same participant.
GameModeE::GameE_PlayerInfo::GameE_PlayerInfo(int id, FollowerEntity& who)
    : playerId(id), follower(&who), entityId(who.Id()), animator(who.animator()) {}

void GameModeE::Reflect(engine::FieldVisitor& v) {
  GameRoomBase::Reflect(v);
  v.Field("playerPoints_A", playerPoints_A);
  v.Field("playerPoints_B", playerPoints_B);
  v.Field("pathPoints_A", pathPoints_A);
  v.Field("pathPoints_B", pathPoints_B);
  v.Field("podiumPoints", podiumPoints);
  v.Field("defaultAC", defaultAC);
  v.Field("roomAC", roomAC);
}

// Null for an id that is not playing. The pointer goes stale once RemovePlayer erases the record.
GameModeE::GameE_PlayerInfo* GameModeE::Player(int id) {
  auto it = playerDict.find(id);
  return it == playerDict.end() ? nullptr : &it->second;
}

std::vector<std::pair<int, int>> GameModeE::Duels() const {
  std::vector<std::pair<int, int>> pairs;
  for (const Duel& duel : duels_) pairs.emplace_back(duel.winner, duel.loser);
  return pairs;
}

// --- cells ---

void GameModeE::InitCells() {
  GameRoomBase::InitCells();
  const int pointsA = playerPoints_A ? playerPoints_A->childCount() : 0;
  const int pointsB = playerPoints_B ? playerPoints_B->childCount() : 0;
  // Both sides need authored points; if either has none, every cell keeps its place in the grid.
  if (pointsA > 0 && pointsB > 0) {
    for (std::size_t i = 0; i < arenaZoneFollowerCells.size(); ++i) {
      // Cells alternate between the sides: cell 4 is point 2 of side A and cell 5 is point 2 of
      // side B.
      const bool sideA = i % 2 == 0;
      const int point = static_cast<int>(i / 2);
      if (point >= (sideA ? pointsA : pointsB)) continue;  // more cells than points: the grid's place
      arenaZoneFollowerCells[i].CellPosition = (sideA ? playerPoints_A : playerPoints_B)->GetChild(point)->position();
    }
  }
  // maxPlayerXCount_ counts one side, hence the doubling.
  arenaZoneFollowerCells.SetCapacity(2 * maxPlayerXCount_);
}

void GameModeE::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  GameRoomBase::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  // With 10 cells a side holds 5 at most, so a ValueB of 8 becomes 5 and the capacity 10.
  maxPlayerXCount_ = std::clamp(levelRow->ValueB, 0, static_cast<int>(arenaZoneFollowerCells.size()) / 2);
  arenaZoneFollowerCells.SetCapacity(2 * maxPlayerXCount_);
}

// --- entering ---

void GameModeE::AppendFollowerToArena(int freeIdx, FollowerEntity& follower) {
  // The same even and odd split as in InitCells, so each walker takes the path of the side its
  // cell belongs to.
  WalkIntoArena(freeIdx, follower, ChildPositions(freeIdx % 2 == 0 ? pathPoints_A.get() : pathPoints_B.get()), nullptr);
}

void GameModeE::OnFollowerArrivedArena(int idx, FollowerEntity& follower) {
  const int id = PlayerIdOfCell(idx);
  // An id already in play keeps its record; adding it again would put it in playerList twice.
  if (playerDict.count(id)) return;
  playerList.push_back(id);
  GameE_PlayerInfo& info = playerDict.emplace(id, GameE_PlayerInfo(id, follower)).first->second;
  // The room's controller stays on for the fight; KillPlayer and the end of the podium scene put
  // defaultAC back.
  if (info.animator) info.animator->SetController(roomAC);
}

void GameModeE::ReloadFromRecord() {
  playerList.clear();
  playerDict.clear();
  // Duels refer to participants by id alone, so they must go together with the records.
  duels_.clear();
  podiumEntity_ = 0;
  GameRoomBase::ReloadFromRecord();
}

// --- duels ---

void GameModeE::ControllerUpdate() {
  const float dt = world().time().deltaTime;
  for (std::size_t i = 0; i < duels_.size();) {
    // StepDuel returns false when the duel is over; the erase then moves the next duel into this
    // index.
    if (StepDuel(duels_[i], dt)) {
      ++i;
    } else {
      duels_.erase(duels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (playerList.size() < 2) return;
  // Checks may end the list's order (a duel kills nobody at once), so walk a copy of the ids.
  const std::vector<int> ids = playerList;
  for (int id : ids) {
    GameE_PlayerInfo* info = Player(id);
    // The record is looked up afresh because a check earlier in this pass may have drawn this
    // participant into a duel.
    if (!info || info->isFighting) continue;
    // Time spent fighting does not count towards the wait, and every check, successful or not,
    // starts a new one.
    if (info->waitingTime >= info->fightInterval) {
      info->fightInterval = kFightCheckInterval;
      info->waitingTime = 0;
      CheckFight(id);
    } else {
      info->waitingTime += dt;
    }
  }
}

void GameModeE::CheckFight(int playerId) {
  GameE_PlayerInfo* player = Player(playerId);
  if (!player) return;
  // The opposite number comes first: player 3 asks for -3, and only if that one is absent for
  // another free one of the other side. If the opponent found is already fighting, the player asks
  // again after its next wait.
  GameE_PlayerInfo* enemy = Player(-playerId);
  if (!enemy) enemy = FreeOpponent(playerId, false);
  // Two winners of one side would wait for the other side for ever, holding the arena: once
  // nobody of the other side is left, the side fights among itself.
  if (!enemy && !SideHasPlayers(playerId < 0)) enemy = FreeOpponent(playerId, true);
  if (!enemy || player->isFighting || enemy->isFighting) return;
  // The result is settled before a blow is struck. The flag flips with each duel, so the one whose
  // check began it wins one time and the opponent the next, whichever sides they are on.
  if (isLastOneA) {
    StartDuel(player->playerId, enemy->playerId);
  } else {
    StartDuel(enemy->playerId, player->playerId);
  }
  isLastOneA = !isLastOneA;
}

GameModeE::GameE_PlayerInfo* GameModeE::FreeOpponent(int playerId, bool sameSide) {
  GameE_PlayerInfo* found = nullptr;
  for (int id : playerList) {
    // Skips the player itself and the wrong side: for player 2 with sameSide false, id 3 is passed
    // over and -1 is kept.
    if (id == playerId || ((id > 0) == (playerId > 0)) != sameSide) continue;
    GameE_PlayerInfo* other = Player(id);
    // The search runs on to the end, so the latest arrival among the free ones is returned.
    if (other && other->enemyId == 0 && !other->isFighting) found = other;
  }
  return found;
}

bool GameModeE::SideHasPlayers(bool sideA) const {
  return std::any_of(playerList.begin(), playerList.end(), [sideA](int id) { return (id > 0) == sideA; });
}

void GameModeE::StartDuel(int winner, int loser) {
  // Both ids must have records, as nothing is checked here; CheckFight has just found both.
  GameE_PlayerInfo& w = *Player(winner);
  GameE_PlayerInfo& l = *Player(loser);
  w.isFighting = l.isFighting = true;
  w.enemyId = loser;
  l.enemyId = winner;
  duels_.push_back(Duel{winner, loser});
}

// Advances one duel by a frame and returns whether it goes on. The pair close in until within
// kStrikeDistance, then square up, punch and take the hit for a fixed time each; the timer
// restarts at every change of phase.
bool GameModeE::StepDuel(Duel& duel, float dt) {
  GameE_PlayerInfo* w = Player(duel.winner);
  GameE_PlayerInfo* l = Player(duel.loser);
  const bool wHere = w && w->follower && w->follower->Id() == w->entityId;
  const bool lHere = l && l->follower && l->follower->Id() == l->entityId;
  if (!wHere || !lHere) {
    // One of the pair was taken off the level: the other goes back to waiting for an opponent.
    if (!wHere && w) RemovePlayer(duel.winner);
    if (!lHere && l) RemovePlayer(duel.loser);
    if (wHere) EndDuel(duel.winner);
    if (lHere) EndDuel(duel.loser);
    return false;
  }
  FollowerEntity& winner = *w->follower;
  FollowerEntity& loser = *l->follower;
  duel.timer += dt;
  switch (duel.phase) {
    case Phase::CloseIn: {
      engine::Vector3 gap = loser.transform().position() - winner.transform().position();
      // Height is ignored, so a difference in level neither tilts the pair nor keeps them apart.
      gap.y = 0;
      const float distance = engine::Magnitude(gap);
      // Two bodies on the same spot give no direction, and dividing by that distance would spoil
      // both poses; the winner's own forward stands in.
      const engine::Vector3 d = distance > 1e-4f ? gap / distance : winner.transform().forward();
      winner.transform().SetForward(d);
      loser.transform().SetForward(-d);
      if (distance < kStrikeDistance) {
        winner.SetMove(0);
        loser.SetMove(0);
        if (w->animator) w->animator->SetBool(CharacterRig::kActingKey, true);
        if (l->animator) l->animator->SetBool(CharacterRig::kActingKey, true);
        duel.phase = Phase::SquaredUp;
        duel.timer = 0;
        return true;
      }
      winner.SetMove(1);
      loser.SetMove(1);
      // Both step towards each other, so the gap shrinks by twice kCloseInSpeed * dt each frame.
      winner.transform().SetPosition(winner.transform().position() + d * kCloseInSpeed * dt);
      loser.transform().SetPosition(loser.transform().position() - d * kCloseInSpeed * dt);
      return true;
    }
    case Phase::SquaredUp:
      if (duel.timer < kSquareUpSeconds) return true;
      if (w->animator) w->animator->SetTrigger(CharacterRig::kHitTrigger);
      duel.phase = Phase::Punch;
      duel.timer = 0;
      return true;
    case Phase::Punch:
      if (duel.timer < kPunchSeconds) return true;
      if (l->animator) l->animator->SetTrigger(CharacterRig::kBeHitTrigger);
      duel.phase = Phase::BeHit;
      duel.timer = 0;
      return true;
    case Phase::BeHit:
      if (duel.timer < kBeHitSeconds) return true;
      // The winner is done before the loser falls: the last fall sends it to the podium.
      EndDuel(duel.winner);
      KillPlayer(duel.loser);
      return false;
  }
  return false;
}

// Frees a participant for its next duel; StepDuel also calls it for a loser whose opponent has
// gone.
void GameModeE::EndDuel(int winner) {
  GameE_PlayerInfo* w = Player(winner);
  if (!w) return;
  w->isFighting = false;
  w->enemyId = 0;
  if (w->animator) {
    // A hit trigger not yet used up would otherwise fire a punch later, outside any duel.
    w->animator->ResetTrigger(CharacterRig::kHitTrigger);
    w->animator->Play(kFightingIdleState);
  }
}

void GameModeE::RemovePlayer(int playerId) {
  playerList.erase(std::remove(playerList.begin(), playerList.end(), playerId), playerList.end());
  playerDict.erase(playerId);
  // FreeOpponent accepts only those whose enemyId is 0, so a reference to the removed id would
  // keep its holder from being chosen.
  for (auto& [id, info] : playerDict) {
    if (info.enemyId == playerId) info.enemyId = 0;
  }
}

void GameModeE::KillPlayer(int playerId) {
  // The last participant cannot be killed; it is the survivor.
  if (playerList.size() < 2) return;
  GameE_PlayerInfo* info = Player(playerId);
  if (!info) return;
  // Copied out because RemovePlayer destroys the record that info points to.
  engine::Ref<FollowerEntity> follower = info->follower;
  engine::Ref<Animator> animator = info->animator;
  const int entityId = info->entityId;
  RemovePlayer(playerId);
  if (follower && follower->Id() == entityId) {
    follower->Dead(engine::Vector3(0, kThrowForce, 0), hideDeadPlayerDelay, showSplashFxDelay, showBloodFxDelay);
    // Thrown up, away from where the blow came from, down onto the floor.
    engine::Transform& body = follower->transform();
    // StepDuel turned the loser to face the winner, so going 1.5 units backwards leads away from
    // the blow.
    const engine::Vector3 landing = GroundPlane::Point(body.position() - body.forward() * 1.5f);
    world().tweens().Jump(body, landing, kThrowHeight, 1, 1).SetTarget(follower->gameObject());
  }
  if (animator) animator->SetController(defaultAC);
  OnKillPlayer();
  // With three participants the first kill leaves two and the second leaves one, which starts the
  // podium. The record is copied before it is removed.
  if (playerList.size() == 1) {
    GameE_PlayerInfo survivor = *Player(playerList.front());
    RemovePlayer(survivor.playerId);
    StartPodium(survivor);
  }
}

// --- the podium ---

void GameModeE::StartPodium(GameE_PlayerInfo survivor) {
  // The survivor leaves the lines at once: newcomers fight among themselves, never it.
  FollowerEntity* follower = survivor.follower.get();
  if (!follower || follower->Id() != survivor.entityId) return;
  podiumEntity_ = survivor.entityId;
  engine::Ref<GameModeE> self(this);
  engine::Ref<FollowerEntity> walker(follower);
  engine::Ref<Animator> animator = survivor.animator;
  const int entityId = survivor.entityId;
  world().scheduler().DelayedCall(
      kPodiumDelay,
      [self, walker, animator, entityId] {
        // The survivor may have left the level during the delay, or its object may carry another
        // entity by now.
        if (!self || !walker || walker->Id() != entityId) return;
        if (animator) animator->SetBool(CharacterRig::kActingKey, false);
        // The path begins where the survivor stands and then follows the podium points in child
        // order.
        std::vector<engine::Vector3> path{walker->transform().position()};
        for (const engine::Vector3& p : ChildPositions(self->podiumPoints.get())) path.push_back(p);
        walker->MoveTo(
            path, self->ArenaForward(),
            [self, walker, entityId] {
              if (self && walker && walker->Id() == entityId) self->OnPodium(*walker);
            },
            kPodiumWalkSpeed);
      },
      this);
}

void GameModeE::OnPodium(FollowerEntity& survivor) {
  survivor.SetMove(ActControllerBase::kOtherAnimMove);
  survivor.SetOtherAnimType(kCheerAnimType);
  // RemovePlayer leaves the arena cells taken; they come free together here, once the survivor has
  // reached the podium.
  ResetRound();
  engine::Transform& body = survivor.transform();
  engine::TweenManager& tweens = world().tweens();
  // It turns round to the crowd in front of the room.
  tweens.Rotate(body, engine::LookRotation(-ArenaForward()), kPodiumTurnSeconds).SetTarget(survivor.gameObject());
  engine::Ref<GameModeE> self(this);
  engine::Ref<FollowerEntity> winner(&survivor);
  const int entityId = survivor.Id();
  auto sink = tweens.Sequence();
  sink.AppendInterval(kSinkDelay)
      .Append(tweens.MoveY(body, body.position().y - kSinkDepth, kSinkSeconds).SetEase(engine::Ease::Linear))
      .AppendCallback([self, winner, entityId] {
        // Cleared only if it still names this survivor, so a later round's mark is not wiped.
        if (self && self->podiumEntity_ == entityId) self->podiumEntity_ = 0;
        if (!winner || winner->Id() != entityId) return;
        if (self && winner->animator()) winner->animator()->SetController(self->defaultAC);
        EntityExtension::HideEntitySafe(winner.get());
      })
      .SetTarget(survivor.gameObject());
}

void GameModeE::ResetRound() {
  // The round's cells (the fallen and the survivor) are free again; newcomers who arrived since,
  // and those still walking in, keep theirs.
  for (std::size_t i = 0; i < arenaZoneFollowerCells.size(); ++i) {
    FollowerCellInfo& cell = arenaZoneFollowerCells[i];
    if (cell.EntityId == 0 || cell.Moving) continue;
    // A cell whose id has a record is in play. The survivor's own cell passes this test because
    // KillPlayer removed its record before the podium began.
    if (playerDict.count(PlayerIdOfCell(static_cast<int>(i)))) continue;
    cell.Reset();
  }
}

}  // namespace game
