/*
 * Runs the same tug of war on two platforms, each with its own state in a BridgeArea. Arrivals
 * join the list of the platform their cell belongs to, and an update starts a pull once that list
 * reaches the squad size. Pull then reschedules itself until its count runs out, when Fall kills
 * the squad, frees its cells and reopens the platform after a pause. Squad sizes derive from the
 * open capacity, so a capacity change must be followed by SetTeams.
 */
#include "game/minigames/game_mode_f.h"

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
#include "game/minigames/game_mode_e.h"
#include "game/world/ground_plane.h"

namespace game {

namespace {

// A fallen member lands this far in front of where it stood.
constexpr float kFallReach = 1.5f;
constexpr float kFallHop = 0.4f;

}  // namespace

// The follower's id is noted on entry. Later steps compare it with the follower's current id and
// leave the follower alone if the two differ.
GameModeF::GameF_PlayerInfo::GameF_PlayerInfo(int cell, FollowerEntity& who)
    : playerId(GameModeE::PlayerIdOfCell(cell)),
      follower(&who),
      entityId(who.Id()),
      cellIdx(cell),
      arenaIndex(GetAreanaIndex(cell)),
      animator(who.animator()) {}

void GameModeF::Reflect(engine::FieldVisitor& v) {
  GameRoomBase::Reflect(v);
  v.Field("pathsParent", pathsParent);
  v.Field("arenaPointsParent", arenaPointsParent);
  v.Field("ropeA", ropeA);
  v.Field("ropeB", ropeB);
  v.Field("defaultAC", defaultAC);
  v.Field("roomAC", roomAC);
}

void GameModeF::OnStart() {
  GameRoomBase::OnStart();
  pathList.clear();
  if (!pathsParent) return;
  for (int i = 0; i < pathsParent->childCount(); ++i) {
    const engine::Transform* path = pathsParent->GetChild(i);
    std::vector<engine::Vector3> points;
    // The last child is left out because LadderTop supplies it separately: a path with five
    // children gives four waypoints and the top. A path with fewer than two children still gets an
    // empty entry, which keeps pathList indices equal to arena indices.
    for (int k = 0; k + 1 < path->childCount(); ++k) points.push_back(path->GetChild(k)->position());
    pathList.push_back(std::move(points));
  }
}

// --- cells and teams ---

void GameModeF::InitCells() {
  GameRoomBase::InitCells();
  if (arenaPointsParent) {
    // Covers all cells, not just the open capacity, so cells opened by a later upgrade already
    // have their place. Cell 6 has index 2 and row 6 / 4 = 1, so it takes the second point of the
    // third child. A cell without such a point keeps the position the base gave it.
    for (std::size_t i = 0; i < arenaZoneFollowerCells.size(); ++i) {
      const int index = GetAreanaIndex(static_cast<int>(i));
      if (index >= arenaPointsParent->childCount()) continue;
      const engine::Transform* rows = arenaPointsParent->GetChild(index);
      const int row = static_cast<int>(i) / kArenaIndices;
      if (row < rows->childCount()) arenaZoneFollowerCells[i].CellPosition = rows->GetChild(row)->position();
    }
  }
  bridgeAreaA.rope = ropeA;
  bridgeAreaB.rope = ropeB;
  SetTeams();
}

void GameModeF::SetTeams() {
  const int c = arenaZoneFollowerCells.Capacity();
  // With capacity 8 each squad is 4. With capacity 6 the open cells 0, 1, 4 and 5 lie on A and 2
  // and 3 on B, hence 4 and 2.
  const bool even = c % kArenaIndices == 0;
  bridgeAreaA.maxPlayerCount = even ? c / 2 : c / 2 + 1;
  bridgeAreaB.maxPlayerCount = even ? c / 2 : c / 2 - 1;
}

void GameModeF::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  GameRoomBase::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  // The clamp keeps the capacity within the cells that exist. The teams must be set afterwards, or
  // the platforms would go on waiting for the old number of people.
  arenaZoneFollowerCells.SetCapacity(std::clamp(levelRow->ValueB, 0, static_cast<int>(arenaZoneFollowerCells.size())));
  SetTeams();
}

// --- entering ---

const engine::Transform* GameModeF::LadderTop(int arenaIndex) const {
  if (!pathsParent || arenaIndex >= pathsParent->childCount()) return nullptr;
  const engine::Transform* path = pathsParent->GetChild(arenaIndex);
  return path->childCount() > 0 ? path->GetChild(path->childCount() - 1) : nullptr;
}

void GameModeF::AppendFollowerToArena(int freeIdx, FollowerEntity& follower) {
  const int index = GetAreanaIndex(freeIdx);
  const engine::Transform* top = LadderTop(index);
  // The index is checked against pathList as well, since LadderTop reads the transforms directly
  // while pathList is filled only in OnStart.
  if (!top || index >= static_cast<int>(pathList.size())) {
    // Without its path the platform is reached on foot, as any room's arena.
    GameRoomBase::AppendFollowerToArena(freeIdx, follower);
    return;
  }
  ClimbIntoArena(freeIdx, follower, pathList[static_cast<std::size_t>(index)], top->position(), kArenaWalkSpeed,
                 nullptr);
}

void GameModeF::OnFollowerArrivedArena(int idx, FollowerEntity& follower) {
  // A participant is listed on arrival, not when its cell is assigned, so people still climbing do
  // not count towards a full squad.
  BridgeArea& area = Area(OnPlatformB(idx));
  area.playerList.emplace_back(idx, follower);
  if (follower.animator()) follower.animator()->SetController(roomAC);
}

void GameModeF::ReloadFromRecord() {
  ++showing_;
  for (BridgeArea* area : {&bridgeAreaA, &bridgeAreaB}) {
    area->playerList.clear();
    // The delayed call that would clear this flag belongs to the old showing and no longer acts,
    // so without this line a platform interrupted in mid-pull would never pull again.
    area->isPullingBegin = false;
    area->pullsLeft = 0;
    if (area->rope) area->rope->gameObject().SetActive(false);
  }
  GameRoomBase::ReloadFromRecord();
}

// --- pulling ---

void GameModeF::ControllerUpdate() {
  for (bool platformB : {false, true}) {
    BridgeArea& area = Area(platformB);
    // A platform whose squad is nobody has nobody to pull with.
    if (area.isPullingBegin || area.maxPlayerCount <= 0) continue;
    // StartPull sets isPullingBegin, which keeps later updates from starting the same squad again
    // while its list is still full.
    if (static_cast<int>(area.playerList.size()) >= area.maxPlayerCount) StartPull(platformB);
  }
}

void GameModeF::StartPull(bool platformB) {
  BridgeArea& area = Area(platformB);
  area.isPullingBegin = true;
  for (GameF_PlayerInfo& member : area.playerList) {
    if (member.animator) member.animator->SetBool(CharacterRig::kPullingKey, true);
  }
  if (area.rope) {
    area.rope->gameObject().SetActive(true);
    // An odd number of alternating pulls leaves the rope one pull distance forward, so it is put
    // back before each contest.
    area.rope->SetLocalPosition(kRopeHeldAt);
  }
  area.pullsLeft = kPulls;
  // Five flips leave the factor at -1, so it is reset to make every contest begin with a forward
  // heave.
  area.factor = 1;
  Pull(platformB);
}

void GameModeF::Pull(bool platformB) {
  BridgeArea& area = Area(platformB);
  if (area.pullsLeft <= 0) {
    Fall(platformB);
    return;
  }
  const engine::Vector3 step = ArenaForward() * area.factor * kPullDistance;
  engine::TweenManager& tweens = world().tweens();
  // The goal is measured from the current position. That works because a move takes 1 second and
  // the next pull comes after 1.5, so the previous move has ended.
  if (area.rope) tweens.Move(*area.rope, area.rope->position() + step, kPullSeconds).SetTarget(*area.rope);
  for (GameF_PlayerInfo& member : area.playerList) {
    FollowerEntity* follower = member.follower.get();
    if (!follower || follower->Id() != member.entityId) continue;
    engine::Transform& body = follower->transform();
    tweens.Move(body, body.position() + step, kPullSeconds).SetTarget(follower->gameObject());
  }
  area.factor = -area.factor;
  --area.pullsLeft;
  engine::Ref<GameModeF> self(this);
  const int showing = showing_;
  // The delay runs from the start of the move, leaving half a second of rest. Pulls start at 0,
  // 1.5, 3, 4.5 and 6 seconds, and the call at 7.5 finds none left and leads to Fall.
  world().scheduler().DelayedCall(
      kPullRestSeconds,
      [self, platformB, showing] {
        if (self && self->showing_ == showing) self->Pull(platformB);
      },
      this);
}

void GameModeF::Fall(bool platformB) {
  BridgeArea& area = Area(platformB);
  // The squad is taken out of the area first, so newcomers to the freed cells join an empty list.
  // A moved-from vector has no guaranteed content, hence the clear.
  std::vector<GameF_PlayerInfo> squad = std::move(area.playerList);
  area.playerList.clear();
  const engine::Vector3 forward = ArenaForward();
  for (GameF_PlayerInfo& member : squad) {
    FollowerEntity* follower = member.follower.get();
    if (follower && follower->Id() == member.entityId) {
      follower->Dead(engine::Vector3(0), hideDeadPlayerDelay, showSplashFxDelay, showBloodFxDelay);
      engine::Transform& body = follower->transform();
      world()
          .tweens()
          .Jump(body, GroundPlane::Point(body.position() + forward * kFallReach), kFallHop, 1, kPullSeconds * 0.6f)
          .SetTarget(follower->gameObject());
    }
    // This and the freeing of the cell stand outside the follower check, so they also run for a
    // member whose follower is gone.
    OnKillPlayer();
    if (member.animator) member.animator->SetController(defaultAC);
    // Only this squad's places: the other platform's people keep theirs.
    FreeArenaCell(member.cellIdx, member.entityId);
  }
  if (area.rope) area.rope->gameObject().SetActive(false);
  engine::Ref<GameModeF> self(this);
  const int showing = showing_;
  // Newcomers may gather during this pause, but the flag holds back their pull until it ends.
  world().scheduler().DelayedCall(
      kAfterFallSeconds,
      [self, platformB, showing] {
        if (self && self->showing_ == showing) self->Area(platformB).isPullingBegin = false;
      },
      this);
}

}  // namespace game
