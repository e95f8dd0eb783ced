/*
 * Takes passengers into waiting cells and hands them on to collectors. A car calls AddPeople,
 * which books a cell under the passenger's entity id; the entity-shown event later puts the loaded
 * follower into that cell. While a collector stays in the floor zone, followers are popped from
 * the same cells at a fixed interval, and leaving the zone reports the visit to the blocks
 * manager. IsBusy, raised and lowered by the car, keeps the bus stop manager from sending in a
 * second one.
 */
#include "game/world/bus_stop.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/ui_actions.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

// Upgrade lines of this operation type set how many cars serve the stop.
constexpr UpgradeOpType kCarsCountOpType = UpgradeOpType::SecondValue;
// On the first map the capacity offer waits until the tutorial is done and the player has made
// this many bus-stop-to-dorm trips.
constexpr int kFirstMapTripsBeforeOffer = 4;

// Null for an id of 0 or below, for an entity the manager does not return, and for one whose logic
// is not a follower, so callers test a single result.
FollowerEntity* ShownFollower(int entityId) {
  const framework::Entity* entity = entityId > 0 ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? dynamic_cast<FollowerEntity*>(entity->logic()) : nullptr;
}

}  // namespace

void BusStop::Reflect(engine::FieldVisitor& v) {
  UpgradableUnlockable::Reflect(v);
  v.Field("buffSign", buffSign);
  v.Field("spawnBusColor", spawnBusColor);
}

void BusStop::OnStart() {
  UpgradableUnlockable::OnStart();
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [this](const void*, const framework::ShowEntitySuccessEventArgs& e) {
        if (e.entity) OnEntityShown(e.entity->id());
      });
  collectFollowerInterval = GF::Config->GetFloat("CollectFollowerInterval", 0.5f);
  collectFollowerLastTime = 0;
  IsBusy = false;
  ShowSign();
}

void BusStop::OnDestroy() {
  UpgradableUnlockable::OnDestroy();
  // At quit the root has cleared the slots before the level's objects go.
  if (GF::Event) GF::Event->Unsubscribe(entityShown_);
}

void BusStop::ShowSign() {
  engine::GameObject* signs = gameObject().Find("BusStop/Signs");
  if (!signs) return;
  // The colour's number is the child index, so the order of the children under "Signs" must follow
  // CarColorType.
  for (int i = 0; i < signs->childCount(); ++i) signs->GetChild(i)->SetActive(i == static_cast<int>(spawnBusColor));
}

void BusStop::OnUnlockTarget() {
  UpgradableUnlockable::OnUnlockTarget();
  IsBusy = false;
}

void BusStop::SetBuffSignVisible(bool visible) {
  if (buffSign) buffSign->SetActive(visible);
}

void BusStop::OnCarEnter(CarEntity&) { IsBusy = true; }

void BusStop::OnCarLeave(CarEntity&) { IsBusy = false; }

void BusStop::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  UpgradableUnlockable::OnLevelChanged(row, levelRow);
  if (!row || !levelRow || row->ItemOPType != kCarsCountOpType) return;
  CarsCount = levelRow->ValueA;
  // The manager adds up CarsCount over its stops during this call, so the new value has to be
  // stored first.
  if (Manager) Manager->OnBusStopUpgrade(*this);
}

void BusStop::OnCellsCapacityChanged() {
  UpgradableUnlockable::OnCellsCapacityChanged();
  if (!upgradeFx) return;
  // Rows are rounded up, and at least one column is assumed to avoid dividing by zero. With 10
  // cells in 4 columns, (10 + 3) / 4 gives 3 rows and a depth scale of 3 * 0.5 + 0.375 = 1.875.
  int columns = std::max(cellRowCol.x, 1);
  int rows = (Capacity() + columns - 1) / columns;
  upgradeFx->transform().SetLocalScale(engine::Vector3(1.2f, 0.7f, static_cast<float>(rows) * 0.5f + 0.375f));
}

// --- passengers ---

bool BusStop::AddPeople(int entityId, ActType actType) {
  int index = followerCells.FreeCell();
  if (index < 0) return false;
  // The cell is booked before the follower has to be on show, so the next passenger cannot be
  // given the same one.
  followerCells.Occupy(index, entityId, static_cast<int>(actType), static_cast<int>(spawnBusColor));
  RefreshFollowerCountText();
  return true;
}

void BusStop::OnEntityShown(int entityId) {
  for (int i = 0; i < followerCells.Usable(); ++i) {
    // The event also reports entities that are not this stop's; an id held by no usable cell ends
    // the loop without effect.
    if (!followerCells.Holds(i, entityId)) continue;
    if (FollowerEntity* follower = ShownFollower(entityId))
      AppendFollower(i, followerCells, *follower, transform().forward());
    return;
  }
}

// --- collecting ---

void BusStop::OnPlayerStaySelectionZone(ZonePayer& payer) {
  if (!IsUnlocked()) return;
  PlayerEntity* collector = PlayerOf(payer);
  if (!collector) return;
  // An offer made or still open holds up collecting for the human player; AI workers skip the test
  // and go on.
  if (!collector->IsAIPlayer() && OfferCapacity()) return;
  float now = world().time().time;
  if (!collector->CanAppendFollower(ActType::HomelessCharacter) ||
      now - collectFollowerLastTime < collectFollowerInterval) {
    return;
  }
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, followerCells);
  if (!follower) return;
  // The clock restarts only when a follower was really taken, so waiting at an empty stop costs no
  // extra delay.
  collectFollowerLastTime = now;
  collector->AppendExistFollower(*follower);
  xCondition_PutPeople = true;
}

void BusStop::OnPlayerExitSelectionZone(ZonePayer&) {
  // Set by the first follower taken, so a visit that collected nothing triggers no check.
  if (!xCondition_PutPeople) return;
  xCondition_PutPeople = false;
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  if (!blocks && Manager) blocks = Manager->BlocksManager;
  if (blocks) blocks->CheckPointFromBusStop();
}

// --- capacity offer ---

bool BusStop::FirstMapAllowsCapacityOffer() const {
  if (GF::UserData->GAME_LEVEL() != 1) return true;
  // The comparison is strict: a stored count of 4 still refuses, 5 allows the offer.
  return LevelEntity::FirstGuideFinished() &&
         GF::Setting->GetInt("XUnlockTimes_Level_1", 0) > kFirstMapTripsBeforeOffer;
}

bool BusStop::CapacityOfferAllowed() const {
  return FirstMapAllowsCapacityOffer() && FollowerCellsIsFull() && CapacityOfferPossible();
}

bool BusStop::OfferCapacity() {
  if (isShowFullAdsDialog) return true;
  if (!CapacityOfferAllowed()) return false;
  ShowCapacityOffer("BusStop");
  return true;
}

}  // namespace game
