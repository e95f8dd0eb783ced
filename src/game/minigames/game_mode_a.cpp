/*
 * Runs the round from a list of participants kept beside the arena cells they still occupy. An
 * arrival adds an entry with a random speed and kill distance. ControllerUpdate settles the head's
 * state first and then moves the entries, so one frame treats them all alike: while the head
 * looks, those short of their kill distance stand still and those past it are shot. Dropping an
 * entry also resets its cell, and the two must stay together.
 */
#include "game/minigames/game_mode_a.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/follower_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/room_shot.h"

namespace game {

GameModeA::GamePlayerInfo::GamePlayerInfo(int cellIdx, FollowerEntity& who, const engine::Vector3& sPos,
                                          const engine::Vector3& dir, float deadDis, float speed)
    : cellIndex(cellIdx), follower(&who), moveDir(dir), initPosition(sPos), deadDistance(deadDis), moveSpeed(speed) {}

void GameModeA::Reflect(engine::FieldVisitor& v) {
  GameRoomBase::Reflect(v);
  v.Field("ragdollHead", ragdollHead);
  v.Field("endLine", endLine);
  v.Field("firePoints", firePoints);
  v.Field("randomMoveSpeedRange", randomMoveSpeedRange);
  v.Field("backInterval", backInterval);
  v.Field("backStayDuration", backStayDuration);
  v.Field("backAnimSpeed", backAnimSpeed);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("bulletImpulseForceRange", bulletImpulseForceRange);
  v.Field("deadStartDistanceOffset", deadStartDistanceOffset);
  v.Field("deadDistanceRatioFormEndLine", deadDistanceRatioFormEndLine);
}

void GameModeA::OnFollowerArrivedArena(int idx, FollowerEntity& follower) {
  const engine::Transform& room = transform();
  const engine::Vector3 p = room.InverseTransformPoint(follower.transform().position());
  const float zEnd = endLine ? room.InverseTransformPoint(endLine->position()).z : p.z;
  const engine::Vector3 start = room.TransformPoint(p);
  // Only the end line's depth in room space counts, so the walk runs straight along the room's z
  // axis. With no end line the length is 0 and the room's forward gives the direction.
  const engine::Vector3 end = room.TransformPoint(engine::Vector3(p.x, p.y, zEnd));
  const float length = glm::distance(start, end);
  engine::Random& random = world().random();
  // The max keeps the range from turning over on a short lane: with offset 2 and ratio 1, a length
  // of 20 gives 2 to 20, while a length of 1 makes both ends 2.
  const float deadDistance =
      random.Range(deadStartDistanceOffset, std::max(deadStartDistanceOffset, length * deadDistanceRatioFormEndLine));
  const float speed = random.Range(randomMoveSpeedRange.x, randomMoveSpeedRange.y);
  const engine::Vector3 dir = length > 1e-5f ? (end - start) / length : room.forward();
  playerList.emplace_back(idx, follower, arenaZoneFollowerCells[static_cast<std::size_t>(idx)].CellPosition, dir,
                          deadDistance, speed);
}

void GameModeA::UpdateHead(float dt) {
  if (ragdollHead) {
    const engine::Quaternion target = engine::Euler(engine::Vector3(0, mHeadBack_ ? 0.0f : 180.0f, 0));
    // The step is capped at 1 so that a long frame cannot overshoot; at speed 10, a frame of 0.05
    // s goes half way.
    ragdollHead->SetLocalRotation(
        engine::Nlerp(ragdollHead->localRotation(), target, std::min(1.0f, dt * backAnimSpeed)));
  }
  // With the field empty the timers stay at zero, so the next arrival gets a full backInterval
  // before the head looks.
  if (playerList.empty()) {
    mHeadBack_ = false;
    lastBackTime = 0;
    lastBackStayTime = 0;
    return;
  }
  if (mHeadBack_) {
    lastBackStayTime += dt;
    if (lastBackStayTime > backStayDuration) {
      lastBackStayTime = 0;
      mHeadBack_ = false;
    }
  } else {
    lastBackTime += dt;
    if (lastBackTime > backInterval) {
      lastBackTime = 0;
      mHeadBack_ = true;
    }
  }
}

void GameModeA::ControllerUpdate() {
  const float dt = world().time().deltaTime;
  UpdateHead(dt);
  // The index moves on only when the entry stays, because an erase shifts the next one into its
  // place.
  for (std::size_t i = 0; i < playerList.size();) {
    GamePlayerInfo& info = playerList[i];
    FollowerEntity* follower = info.follower.get();
    if (!follower) {
      arenaZoneFollowerCells[static_cast<std::size_t>(info.cellIndex)].Reset();
      playerList.erase(playerList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Vector3 target = follower->transform().position();
    if (info.Killable() || !mHeadBack_) {
      info.curDistance += info.moveSpeed * dt;
      // The position is computed from the start and the distance walked, so smoothing in the
      // follower's own step does not build up error here.
      target = info.initPosition + info.moveDir * info.curDistance;
    }
    follower->MoveStepFromRoomA(target, engine::LookRotation(info.moveDir), kMoveSmooth, kMoveSmooth);
    if (mHeadBack_ && info.Killable()) {
      KillPlayer(static_cast<int>(i));
      continue;
    }
    ++i;
  }
}

void GameModeA::KillPlayer(int idx) {
  if (idx < 0 || idx >= static_cast<int>(playerList.size())) return;
  // Copied because the erase destroys the entry, while its cell and follower are still needed.
  GamePlayerInfo info = playerList[static_cast<std::size_t>(idx)];
  playerList.erase(playerList.begin() + idx);
  arenaZoneFollowerCells[static_cast<std::size_t>(info.cellIndex)].Reset();
  if (FollowerEntity* follower = info.follower.get()) {
    RoomShot::Fire(*this, firePoints.get(), *follower, bulletSpeed, bulletImpulseForceRange);
  }
}

void GameModeA::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  GameRoomBase::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  arenaZoneFollowerCells.SetCapacity(std::clamp(levelRow->ValueB, 0, static_cast<int>(arenaZoneFollowerCells.size())));
}

}  // namespace game
