/*
 * Takes participants out of the arena cells into playerList and sends them from pane to pane until
 * their drawn row breaks. Each ControllerUpdate fills the free places first, then runs the timer
 * of everyone not in the air. Jump starts a tween whose completion calls Land, which either moves
 * the participant on a row or ends its run. Land finds the entry again by entity id, because
 * playerList can shift or be cleared during the flight.
 */
#include "game/minigames/game_mode_c.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/characters/follower_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/world/glass_quad.h"

namespace game {

GameModeC::ModeCPlayerInfo::ModeCPlayerInfo(int cell, FollowerEntity& who, int curGlass, int deadGlass, float interval)
    : cellIdx(cell),
      follower(&who),
      entityId(who.Id()),
      curGlassIdx(curGlass),
      deadGlassIdx(deadGlass),
      jumpInterval(interval) {}

void GameModeC::Reflect(engine::FieldVisitor& v) {
  GameRoomBase::Reflect(v);
  v.Field("leftLadderPoints", leftLadderPoints);
  v.Field("rightLadderPoints", rightLadderPoints);
  v.Field("glassQuadsA", glassQuadsA);
  v.Field("glassQuadsB", glassQuadsB);
  v.Field("glassQuadsC", glassQuadsC);
  v.Field("glassQuadsD", glassQuadsD);
  v.Field("climpMoveSpeed", climpMoveSpeed);
  v.Field("playerJumpIntervalRange", playerJumpIntervalRange);
  v.Field("playerJumpHeightRange", playerJumpHeightRange);
  v.Field("playerJumpAnimSpeed", playerJumpAnimSpeed);
}

const std::vector<engine::Ref<GlassQuad>>& GameModeC::Column(bool left, bool first) const {
  if (left) return first ? glassQuadsA : glassQuadsB;
  return first ? glassQuadsC : glassQuadsD;
}

// Counts the first column only; Jump limits the row to the length of the column it picks, so a
// shorter second column is still indexed within bounds.
int GameModeC::RowCount(bool left) const { return static_cast<int>(Column(left, true).size()); }

void GameModeC::AppendFollowerToArena(int freeIdx, FollowerEntity& follower) {
  const auto& ladder = freeIdx <= 0 ? leftLadderPoints : rightLadderPoints;
  if (ladder.size() < 2 || !ladder[0] || !ladder[1]) {
    // Without its ladder the side is reached on foot, as any room's arena.
    GameRoomBase::AppendFollowerToArena(freeIdx, follower);
    return;
  }
  ClimbIntoArena(freeIdx, follower, {ladder[0]->position()}, ladder[1]->position(), climpMoveSpeed, nullptr);
}

void GameModeC::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  GameRoomBase::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  // This limits the people on the bridges; the capacity of the arena cells is left alone here.
  maxPlayerCount_ = std::clamp(levelRow->ValueB, 0, static_cast<int>(arenaZoneFollowerCells.size()));
}

void GameModeC::ReloadFromRecord() {
  // A jump still in the air after this finds no entry for its id, and Land returns without acting.
  playerList.clear();
  GameRoomBase::ReloadFromRecord();
}

void GameModeC::ControllerUpdate() {
  TakeOntoBridges();
  const float dt = world().time().deltaTime;
  for (std::size_t i = 0; i < playerList.size();) {
    ModeCPlayerInfo& info = playerList[i];
    // The id is compared too, because a follower object that now carries another entity is no
    // longer this participant.
    if (!info.follower || info.follower->Id() != info.entityId) {
      playerList.erase(playerList.begin() + static_cast<std::ptrdiff_t>(i));  // taken off the level
      continue;
    }
    if (!info.isJumping) {
      // Time counts only between jumps, so the interval runs from a landing to the next take-off.
      if (info.waitingTime >= info.jumpInterval) {
        // Reset before the jump, so if Jump finds no pane the participant waits a whole new
        // interval before trying again.
        info.waitingTime = 0;
        info.jumpInterval = world().random().Range(playerJumpIntervalRange.x, playerJumpIntervalRange.y);
        Jump(info);
      } else {
        info.waitingTime += dt;
      }
    }
    ++i;
  }
}

void GameModeC::TakeOntoBridges() {
  // Both sides need a row, because the cell of whoever is popped decides the bridge and the draw
  // below needs at least one row to choose from. The error is logged once, not each frame.
  if (RowCount(true) == 0 || RowCount(false) == 0) {
    if (!reportedNoPanes_ && maxPlayerCount_ > 0) {
      engine::Log::Error("{0} has a bridge without panes; nobody is sent onto the bridges.", gameObject().name());
      reportedNoPanes_ = true;
    }
    return;
  }
  while (static_cast<int>(playerList.size()) < maxPlayerCount_) {
    int cellIdx = -1;
    FollowerEntity* follower = PopFollower(cellIdx, arenaZoneFollowerCells);
    if (!follower) return;
    const bool left = cellIdx <= 0;
    // The upper bound is left out: with 5 rows the draw gives 0 to 4, so the breaking row is
    // always a real one.
    const int deadGlass = world().random().Range(0, RowCount(left));
    const float interval = world().random().Range(playerJumpIntervalRange.x, playerJumpIntervalRange.y);
    playerList.emplace_back(cellIdx, *follower, 0, deadGlass, interval);
  }
}

void GameModeC::Jump(ModeCPlayerInfo& info) {
  const bool first = world().random().Range(0, 2) == 0;
  const auto& column = Column(info.Left(), first);
  // In a column of 3 panes, row 4 becomes 2; an empty column gives -1 and so no pane.
  const int row = std::min(info.curGlassIdx, static_cast<int>(column.size()) - 1);
  GlassQuad* pane = row >= 0 ? column[static_cast<std::size_t>(row)].get() : nullptr;
  if (!pane) return;
  info.isJumping = true;
  FollowerEntity& follower = *info.follower;
  follower.SetMove(kJumpMove);
  follower.SetOtherAnimType(kJumpAnimType);
  const float height = world().random().Range(playerJumpHeightRange.x, playerJumpHeightRange.y);
  // A height of 2.5 at speed 5 takes 0.5 s, so higher jumps last longer. A speed of zero or less
  // gives 0 instead of a division by zero.
  const float seconds = playerJumpAnimSpeed > 0 ? height / playerJumpAnimSpeed : 0;
  engine::Ref<GameModeC> self(this);
  engine::Ref<GlassQuad> target(pane);
  const int entityId = info.entityId;
  world()
      .tweens()
      .Jump(follower.transform(), pane->transform().position(), height, 1, seconds)
      .SetTarget(follower.gameObject())
      .OnComplete([self, target, entityId] {
        if (self) self->Land(entityId, target.get());
      });
}

void GameModeC::Land(int entityId, GlassQuad* pane) {
  auto it = std::find_if(playerList.begin(), playerList.end(),
                         [entityId](const ModeCPlayerInfo& info) { return info.entityId == entityId; });
  if (it == playerList.end()) return;
  it->isJumping = false;
  FollowerEntity* follower = it->follower.get();
  if (!follower || follower->Id() != entityId) {
    playerList.erase(it);
    return;
  }
  follower->SetMove(0);
  // With deadGlassIdx 2, the landings on rows 0 and 1 raise curGlassIdx to 2, and the third
  // landing breaks the pane.
  if (it->curGlassIdx < it->deadGlassIdx) {
    ++it->curGlassIdx;
    return;
  }
  // The iterator is dead from here on; the follower was taken out of the entry above. Its place on
  // the bridges is free for the next ControllerUpdate.
  playerList.erase(it);
  if (pane) pane->SetIsBreak(true);
  follower->Dead(engine::Vector3(0), hideDeadPlayerDelay, showSplashFxDelay, showBloodFxDelay);
  // Down through the hole to the floor of the pit.
  engine::Transform& body = follower->transform();
  const float drop = std::max(0.0f, body.position().y);
  world()
      .tweens()
      .MoveY(body, 0, std::sqrt(2 * drop / kFallGravity))
      .SetEase(engine::Ease::InQuad)
      .SetTarget(follower->gameObject());
  OnKillPlayer();
}

}  // namespace game
