/*
 * Shoots a random seated participant at random intervals. It keeps no roster between frames:
 * CollectSeated rebuilds playerList from the arena cells before each choice, so the list holds
 * cell indices, which is what KillPlayer takes. The start, cell and level hooks run the base
 * room's version first and then add this game's part.
 */
#include "game/minigames/game_mode_b.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/room_shot.h"
#include "game/world/candy_frags.h"

namespace game {

void GameModeB::Reflect(engine::FieldVisitor& v) {
  GameRoomBase::Reflect(v);
  v.Field("firePoints", firePoints);
  v.Field("randomKillPlayerInterval", randomKillPlayerInterval);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("bulletImpulseForceRange", bulletImpulseForceRange);
  v.Field("candy", candy);
  v.Field("customPlayerPointsRoot", customPlayerPointsRoot);
}

void GameModeB::OnStart() {
  GameRoomBase::OnStart();
  DrawKillInterval();
}

void GameModeB::DrawKillInterval() {
  // Drawn at the start and again after each shot, so the gaps vary; by default they lie between 1
  // and 3 seconds.
  killPlayerInterval = world().random().Range(randomKillPlayerInterval.x, randomKillPlayerInterval.y);
}

void GameModeB::InitCells() {
  GameRoomBase::InitCells();
  // Authored seats replace the grid only when there is one for every cell; a partial set
  // would leave some participants standing in the aisle.
  if (!customPlayerPointsRoot) return;
  int seats = customPlayerPointsRoot->childCount();
  if (seats != static_cast<int>(arenaZoneFollowerCells.size())) {
    engine::Log::Warning(engine::Format("{0} has {1} seats for {2} arena cells; its participants take the grid.",
                                        gameObject().name(), seats, arenaZoneFollowerCells.size()));
    return;
  }
  for (std::size_t i = 0; i < arenaZoneFollowerCells.size(); ++i) {
    // Seats go by child order: child 0 gives cell 0 its place, so reordering the children moves
    // the participants.
    arenaZoneFollowerCells[i].CellPosition = customPlayerPointsRoot->GetChild(static_cast<int>(i))->position();
  }
}

void GameModeB::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  GameRoomBase::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  // A level asking for 12 seats in a room of 10 cells gets 10, and a negative value gets none.
  arenaZoneFollowerCells.SetCapacity(std::clamp(levelRow->ValueB, 0, static_cast<int>(arenaZoneFollowerCells.size())));
}

void GameModeB::OnFollowerArrivedArena(int, FollowerEntity& follower) {
  follower.SetMove(ActControllerBase::kOtherAnimMove);
  follower.SetOtherAnimType(kSitDownAnimType);
  // Going from 3 to 4 at 0.25 s per unit takes 0.25 s.
  float duration = std::fabs(kWorkingAnimType - follower.OtherAnimType()) * kSitDownSecondsPerUnit;
  // The tween's callbacks hold this bare pointer, so the tween must not outlive the follower; its
  // target is the follower's game object.
  FollowerEntity* seated = &follower;
  world()
      .tweens()
      .To([seated] { return seated->OtherAnimType(); }, [seated](float value) { seated->SetOtherAnimType(value); },
          kWorkingAnimType, duration)
      .SetTarget(follower.gameObject());
}

void GameModeB::CollectSeated() {
  playerList.clear();
  for (std::size_t i = 0; i < arenaZoneFollowerCells.size(); ++i) {
    const FollowerCellInfo& cell = arenaZoneFollowerCells[i];
    // A cell is taken while its participant is still walking in, so Moving must be tested as well
    // as the entity id.
    if (cell.EntityId > 0 && !cell.Moving) playerList.push_back(static_cast<int>(i));
  }
}

void GameModeB::ControllerUpdate() {
  CollectSeated();
  if (playerList.empty()) return;
  float now = world().time().time;
  if (now - lastKillPlayerTime < killPlayerInterval) return;
  // The upper bound is left out of the draw, so the size itself is never picked. The chosen entry
  // is a cell index, not a place in the list.
  int idx = playerList[world().random().Range(0, static_cast<int>(playerList.size()))];
  if (candy) candy->BreakFragments();
  lastKillPlayerTime = now;
  KillPlayer(idx);
  DrawKillInterval();
}

void GameModeB::KillPlayer(int idx) {
  if (idx < 0 || idx >= static_cast<int>(arenaZoneFollowerCells.size())) return;
  FollowerCellInfo& cell = arenaZoneFollowerCells[idx];
  // The follower is looked up before the cell is reset, because the lookup needs the cell's entity
  // id.
  framework::Entity* entity = GF::Entity->GetEntity(cell.EntityId);
  auto* follower = entity ? dynamic_cast<FollowerEntity*>(entity->logic()) : nullptr;
  if (!follower) return;
  cell.Reset();
  RoomShot::Fire(*this, firePoints.get(), *follower, bulletSpeed, bulletImpulseForceRange);
}

}  // namespace game
