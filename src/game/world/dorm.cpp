#include "game/world/dorm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/resource_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/upgrade_shop_table.h"
#include "game/ui/ui_actions.h"
#include "game/ui/ui_extension.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

constexpr float kFollowerWalkSpeed = 10;
constexpr std::string_view kProgressBarAsset = "Effect/CircleProgressBar";

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

// The character behind a zone payer: the payer is a component on the character's object.
PlayerEntity* PlayerOf(ZonePayer& payer) {
  auto* component = dynamic_cast<engine::Component*>(&payer);
  return component ? component->gameObject().GetComponent<PlayerEntity>() : nullptr;
}

template <class T>
T* EntityLogicOf(int entityId) {
  framework::Entity* entity = entityId > 0 && GF::Entity ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? dynamic_cast<T*>(entity->logic()) : nullptr;
}

const CharacterTable* CharacterRow(int actId) {
  auto* table = GF::DataTable ? GF::DataTable->GetDataTable<CharacterTable>() : nullptr;
  return table ? table->GetDataRow(actId) : nullptr;
}

float Now(const engine::Component& c) { return c.world().time().time; }

}  // namespace

void Dorm::Reflect(engine::FieldVisitor& v) {
  UpgradableUnlockable::Reflect(v);
  v.Field("exitZoneTrigger", exitZoneTrigger);
  v.Field("enterDoor", enterDoor);
  v.Field("exitDoor", exitDoor);
  v.Field("openedAngle", openedAngle);
  v.Field("openDoorDuration", openDoorDuration);
  v.Field("fillFollowerType", fillFollowerType);
  v.Field("convertFollowerType", convertFollowerType);
  v.Field("fillFollowerInterval", fillFollowerInterval);
  v.Field("followerEnterInterval", followerEnterInterval);
  v.Field("roomCellRowCol", roomCellRowCol);
  v.Field("roomCellSize", roomCellSize);
  v.Field("progressUIOffsetY", progressUIOffsetY);
  v.Field("progressTextFormat", progressTextFormat);
  v.Field("clothColorType", clothColorType);
}

// --- derived values ---

int Dorm::ExitTriggerInstanceId() const { return exitZoneTrigger ? exitZoneTrigger->GetInstanceID() : 0; }

engine::Transform* Dorm::ExitCellsNode() const { return exitZoneTrigger ? &exitZoneTrigger->transform() : nullptr; }

engine::Vector3 Dorm::ExitZonePosition() const {
  return Flat(exitZoneTrigger ? exitZoneTrigger->transform().position() : transform().position());
}

int Dorm::GetExitFollowerCount() const {
  int usable = std::min<int>(Capacity(), exitZoneFollowerCells.size());
  int count = 0;
  for (int i = 0; i < usable; ++i) count += exitZoneFollowerCells[i].EntityId > 0 ? 1 : 0;
  return count;
}

// --- life cycle ---

void Dorm::InitCells() {
  UpgradableUnlockable::InitCells();
  if (exitZoneTrigger) exitZoneFollowerCells = BuildCells(exitZoneTrigger->transform(), cellRowCol, cellSize);
  roomFollowerCells.clear();
  for (const FollowerCellInfo& cell : BuildCells(transform(), roomCellRowCol, roomCellSize)) {
    DormRoomCellInfo bed;
    bed.CellPosition = cell.CellPosition;
    bed.Reset();
    roomFollowerCells.push_back(bed);
  }
}

void Dorm::OnAwake() {
  UpgradableUnlockable::OnAwake();
  if (!exitZoneTrigger) return;
  initExitZonePos = exitZoneTrigger->transform().position();
  if (auto* sprite = exitZoneTrigger->gameObject().GetComponent<engine::SpriteRenderer>()) {
    exitZoneDrawnSize_ = sprite->size();
  }
  if (engine::GameObject* mark = exitZoneTrigger->gameObject().Find("FullMark")) {
    fullExitZoneFx = mark->GetComponent<engine::ParticleSystem>();
  }
  if (fullExitZoneFx) fullExitZoneFx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void Dorm::OnStart() {
  UpgradableUnlockable::OnStart();
  if (GF::Config) collectFollowerInterval = GF::Config->GetFloat("CollectFollowerInterval", 0.5f);
  if (exitZoneTrigger) {
    exitZoneTrigger->onStay = [this](TriggerHelper&, engine::Collider& other) { OnExitZoneStay(other); };
  }
  RefreshFullMark();
  RestoreSavedDormCells();
  InitClothColor();
}

void Dorm::OnEnable() {
  UpgradableUnlockable::OnEnable();
  RefreshFullMark();
}

void Dorm::OnUnlockTarget() {
  UpgradableUnlockable::OnUnlockTarget();
  if (exitZoneTrigger) exitZoneTrigger->gameObject().SetActive(true);
  RefreshFullMark();
}

void Dorm::OnLockTarget() {
  UpgradableUnlockable::OnLockTarget();
  if (exitZoneTrigger) exitZoneTrigger->gameObject().SetActive(false);
}

void Dorm::InitClothColor() {
  engine::GameObject* clothes = gameObject().Find("Dorm/Clothes");
  if (!clothes) return;
  for (int i = 0; i < clothes->childCount(); ++i) {
    clothes->GetChild(i)->SetActive(i == static_cast<int>(clothColorType));
  }
}

// --- levels ---

void Dorm::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  UpgradableUnlockable::OnLevelChanged(row, levelRow);
  if (row && levelRow && row->ItemOPType == 1) convertDuration = static_cast<float>(levelRow->ValueA) * 0.001f;
}

void Dorm::OnCellsCapacityChanged() {
  UpgradableUnlockable::OnCellsCapacityChanged();
  for (int i = std::max(Capacity(), 0); i < static_cast<int>(exitZoneFollowerCells.size()); ++i) {
    exitZoneFollowerCells[i].Reset();
  }
  if (!exitZoneTrigger) return;
  // The exit rectangle grows like the floor zone, but its collider keeps its size: it was laid
  // out for the largest exit from the start.
  exitZoneTrigger->transform().SetPosition(initExitZonePos + ZonePosOffset);
  auto* sprite = exitZoneTrigger->gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  GrowZoneSprite(*sprite);
  RefreshFullMark();
}

void Dorm::UpgradeCapacityByAdsDialog() {
  UpgradableUnlockable::UpgradeCapacityByAdsDialog();
  RefreshFullMark();
}

// --- every frame ---

void Dorm::OnUpdate() {
  UpgradableUnlockable::OnUpdate();
  if (!IsUnlocked() || !LevelEntity::Instance || !LevelEntity::Instance->IsStart) return;
  EnterBeds();
  UpdateBeds(world().time().deltaTime);
  if (doorCloseTime_ >= 0 && Now(*this) >= doorCloseTime_) {
    doorCloseTime_ = -1;
    CloseDoor();
  }
}

void Dorm::EnterBeds() {
  if (Now(*this) - lastFollowerEnterTime < followerEnterInterval) return;
  // Beds are not limited by the capacity: every bed the dorm has is in use.
  int bed = -1;
  for (int i = 0; i < static_cast<int>(roomFollowerCells.size()) && bed < 0; ++i) {
    if (roomFollowerCells[i].EntityId == 0) bed = i;
  }
  if (bed < 0) return;
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, nullptr, false);
  if (!follower) return;
  lastFollowerEnterTime = Now(*this);
  AppendFollowerToRoom(bed, *follower);
}

void Dorm::UpdateBeds(float dt) {
  for (int i = 0; i < static_cast<int>(roomFollowerCells.size()); ++i) {
    const DormRoomCellInfo& bed = roomFollowerCells[i];
    if (bed.EntityId > 0 && !bed.Moving) UpdateBed(i, dt);
  }
}

void Dorm::UpdateBed(int idx, float dt) {
  DormRoomCellInfo& bed = roomFollowerCells[idx];
  if (bed.IsChanged) {
    HideProgressBar(bed);
    int exitIdx = GetFreeCellIdx(exitZoneFollowerCells, Capacity());
    auto* character = EntityLogicOf<FollowerEntity>(bed.EntityId);
    // A full exit keeps the dressed character waiting in its bed.
    if (exitIdx < 0 || !character) return;
    bed.Reset();
    AppendFollowerToExitZone(exitIdx, *character);
    return;
  }
  if (bed.CDUIEntityId == 0) bed.CDUIEntityId = SpawnProgressBarEntity(bed);
  bed.CDTimer += dt;
  bed.IsChanged = bed.CDTimer >= convertDuration;
  if (CircleProgressBar* bar = ProgressBar(bed.CDUIEntityId)) {
    bar->SetFillAmount(convertDuration > 0 ? std::min(1.0f, bed.CDTimer / convertDuration) : 1.0f);
    bar->SetText(engine::Format(progressTextFormat, std::max(0.0f, convertDuration - bed.CDTimer)));
  }
  if (bed.IsChanged) ChangeCellFollower(idx, roomFollowerCells, convertFollowerType);
}

// --- the way through the dorm ---

void Dorm::WalkIntoCell(FollowerCellInfo& cell, FollowerEntity& follower, std::vector<engine::Vector3> path,
                        const engine::Vector3& forward) {
  cell.EntityId = follower.Id();
  cell.ActorId = static_cast<int>(follower.RoleType());
  cell.ColorId = follower.skinColorType;
  cell.Moving = true;
  engine::Vector3 look = Flat(forward);
  look = glm::length(look) > 1e-5f ? glm::normalize(look) : transform().forward();
  engine::Ref<Dorm> self(this);
  FollowerCellInfo* target = &cell;
  int entityId = cell.EntityId;
  follower.MoveTo(
      path, look,
      [self, target, entityId] {
        // The cell may have been emptied and handed to someone else on the way.
        if (self && target->EntityId == entityId) target->Moving = false;
      },
      kFollowerWalkSpeed);
}

engine::Vector3 Dorm::BesideDoor(const engine::Transform* door, const engine::Vector3& fallback) const {
  if (!door) return fallback;
  return Flat(door->position() - transform().right() * kDoorSideStep);
}

void Dorm::AppendFollowerToRoom(int freeIdx, FollowerEntity& follower) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(roomFollowerCells.size())) return;
  DormRoomCellInfo& bed = roomFollowerCells[freeIdx];
  lastFollowerInfo = &bed;
  WalkIntoCell(bed, follower,
               {follower.transform().position(), BesideDoor(enterDoor.get(), bed.CellPosition), bed.CellPosition},
               GetDormFollowerForward(freeIdx));
  OpenDoors();
}

void Dorm::AppendFollowerToExitZone(int freeIdx, FollowerEntity& follower) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(exitZoneFollowerCells.size())) return;
  FollowerCellInfo& cell = exitZoneFollowerCells[freeIdx];
  lastFollowerInfo = &cell;
  follower.skinColorType = static_cast<int>(clothColorType);
  engine::Vector3 forward = exitZoneTrigger ? exitZoneTrigger->transform().up() : transform().forward();
  WalkIntoCell(cell, follower,
               {follower.transform().position(), BesideDoor(exitDoor.get(), cell.CellPosition), cell.CellPosition},
               forward);
  OpenDoors();
  RefreshFullMark();
}

engine::Vector3 Dorm::GetDormFollowerForward(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(roomFollowerCells.size())) return transform().right();
  engine::Vector3 d = Flat(roomFollowerCells[idx].CellPosition - transform().position());
  d = glm::length(d) > 1e-5f ? glm::normalize(d) : d;
  engine::Vector3 right = transform().right();
  return glm::dot(d, right) > 0 ? right : -right;
}

int Dorm::SpawnProgressBarEntity(DormRoomCellInfo& cell) {
  auto* follower = EntityLogicOf<FollowerEntity>(cell.EntityId);
  if (!follower) return 0;
  follower->SetMove(ActControllerBase::kOtherAnimMove);
  follower->SetOtherAnimType(static_cast<float>(ActAnimType::Dressing));
  return EntityExtension::ShowEntity(kProgressBarAsset, EntityExtension::kBillboardLogic, Const::EntityGroup::Default,
                                     {{"position", follower->GetHeadTopPosition(progressUIOffsetY)},
                                      {"CellInfo", static_cast<const DormRoomCellInfo*>(&cell)}});
}

CircleProgressBar* Dorm::ProgressBar(int entityId) const {
  framework::Entity* entity = entityId > 0 && GF::Entity ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? entity->gameObject().GetComponent<CircleProgressBar>() : nullptr;
}

void Dorm::HideProgressBar(DormRoomCellInfo& cell) {
  if (cell.CDUIEntityId == 0) return;
  EntityExtension::HideEntitySafe(cell.CDUIEntityId);
  cell.CDUIEntityId = 0;
}

void Dorm::ShowBedCharacter(int idx, const CharacterTable& row, int colorId) {
  DormRoomCellInfo& bed = roomFollowerCells[idx];
  engine::Vector3 forward = GetDormFollowerForward(idx);
  ParamMap params{{"position", bed.CellPosition},
                  {"rotation", engine::EulerAngles(engine::LookRotation(forward))},
                  {"ActData", &row},
                  {"clothType", colorId}};
  bed.EntityId = EntityExtension::ShowEntity(row.SkinPfb, row.EntityLogic, Const::EntityGroup::Item, std::move(params));
  bed.ActorId = row.Id;
  bed.ColorId = colorId;
}

void Dorm::ChangeCellFollower(int idx, std::vector<DormRoomCellInfo>& cells, ActType actType) {
  if (idx < 0 || idx >= static_cast<int>(cells.size())) return;
  const CharacterTable* row = CharacterRow(static_cast<int>(actType));
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", static_cast<int>(actType));
    return;
  }
  EntityExtension::HideEntitySafe(cells[idx].EntityId);
  if (&cells == &roomFollowerCells) {
    ShowBedCharacter(idx, *row, static_cast<int>(clothColorType));
    return;
  }
  cells[idx].Reset();
}

// --- zones ---

void Dorm::OnPlayerStaySelectionZone(ZonePayer& payer) {
  PlayerEntity* player = PlayerOf(payer);
  if (!player) return;
  bool human = !player->IsAIPlayer();
  if (human) {
    if (isShowFullAdsDialog) return;
    if (TryOfferCapacity(FollowerCellsIsFull(), true)) {
      bool carries = std::any_of(fillFollowerType.begin(), fillFollowerType.end(),
                                 [player](ActType type) { return player->GetFollowerCount(type) > 0; });
      if (carries) ShowCapacityOffer("Dorm");
      return;
    }
  }
  if (Now(*this) - lastFillFollowerTime < fillFollowerInterval) return;
  int freeIdx = GetFreeCellIdx(false);
  if (freeIdx < 0) return;
  FollowerEntity* follower = nullptr;
  for (ActType type : fillFollowerType) {
    if (!follower) follower = player->PopFollower(type);
  }
  if (!follower) return;
  lastFillFollowerTime = Now(*this);
  engine::Vector3 forward = selectionZoneTrigger ? selectionZoneTrigger->transform().up() : transform().forward();
  AppendFollower(freeIdx, *follower, forward);
  xCondition_PutPeople = true;
  if (human) ExperienceAward::PutPeople(follower->transform().position());
}

void Dorm::OnPlayerExitSelectionZone(ZonePayer&) {
  if (!xCondition_PutPeople) return;
  xCondition_PutPeople = false;
  if (LevelEntity::Instance && LevelEntity::Instance->BlocksManager()) {
    LevelEntity::Instance->BlocksManager()->CheckPointFromDorm();
  }
}

void Dorm::OnExitZoneStay(engine::Collider& other) {
  ZonePayer* payer = PayerAllowed(other, ExitTriggerInstanceId());
  PlayerEntity* player = payer ? PlayerOf(*payer) : nullptr;
  if (!player || !player->CanAppendFollower(convertFollowerType)) return;
  if (!player->IsAIPlayer()) {
    if (isShowFullAdsDialog) return;
    if (TryOfferCapacity(GetFreeCellIdx(exitZoneFollowerCells, Capacity()) < 0, false)) {
      ShowCapacityOffer("Dorm");
      return;
    }
  }
  if (Now(*this) - lastCollectFollowerTime < collectFollowerInterval) return;
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, &exitZoneFollowerCells, false);
  if (!follower) return;
  lastCollectFollowerTime = Now(*this);
  player->AppendExistFollower(*follower);
  RefreshFullMark();
}

bool Dorm::TryOfferCapacity(bool full, bool checkRefuses) { return full && CapacityOfferPossible(checkRefuses); }

// --- marks and doors ---

void Dorm::RefreshFullMark() {
  if (!fullExitZoneFx) return;
  bool full = Capacity() > 0 && ExitCellsIsFull();
  if (full && !fullExitZoneFx->isPlaying()) fullExitZoneFx->Play(true);
  if (!full && fullExitZoneFx->isPlaying()) fullExitZoneFx->Stop(true);
}

void Dorm::TurnDoors(float angle, float duration) {
  engine::Vector3 euler(0, angle, 0);
  if (enterDoor) {
    world().tweens().Kill(*enterDoor);
    world().tweens().LocalRotate(*enterDoor, euler, duration).SetTarget(*enterDoor);
  }
  if (exitDoor) {
    world().tweens().Kill(*exitDoor);
    world().tweens().LocalRotate(*exitDoor, euler, duration).SetDelay(kExitDoorDelay).SetTarget(*exitDoor);
  }
}

// Euler angles come back in [0, 360); a door turned to -120 reads 240.
static float DoorAngle(const engine::Transform* door) {
  if (!door) return 0;
  float y = door->localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

void Dorm::OpenDoors() {
  float d = openDoorDuration * std::fabs(openedAngle + DoorAngle(enterDoor.get())) / 360;
  TurnDoors(-openedAngle, d);
  doorCloseTime_ = Now(*this) + kDoorCloseDelay;
}

void Dorm::CloseDoor() {
  float d = openDoorDuration * std::fabs(DoorAngle(enterDoor.get())) / 360;
  TurnDoors(0, d);
}

// --- records ---

void Dorm::RestoreSavedDormCells() {
  // The dorm writes no cells; older records that kept them still bring their people back.
  const nlohmann::json* record = GetItemJsonData();
  if (!record || !record->is_object()) return;
  if (auto exits = record->find("ExitCells"); exits != record->end() && exits->is_object() && exitZoneTrigger) {
    engine::Vector3 forward = exitZoneTrigger->transform().up();
    for (auto& [key, value] : exits->items()) {
      if (value.is_string())
        CreateFollower(std::atoi(key.c_str()), exitZoneFollowerCells, value.get<std::string>(), forward);
    }
  }
  if (auto beds = record->find("RoomCells"); beds != record->end() && beds->is_object()) RestoreSavedBeds(*beds);
}

void Dorm::RestoreSavedBeds(const nlohmann::json& beds) {
  for (auto& [key, value] : beds.items()) {
    int idx = std::atoi(key.c_str());
    if (!value.is_string() || idx < 0 || idx >= static_cast<int>(roomFollowerCells.size())) continue;
    std::string text = value.get<std::string>();
    std::size_t split = text.find('_');
    int actId = std::atoi(text.substr(0, split).c_str());
    int colorId = split == std::string::npos ? 0 : std::atoi(text.substr(split + 1).c_str());
    const CharacterTable* row = CharacterRow(actId);
    if (!row) {
      engine::Log::Error("CharacterTable, Has not Id:{0}", actId);
      continue;
    }
    ShowBedCharacter(idx, *row, colorId);
    DormRoomCellInfo& bed = roomFollowerCells[idx];
    bed.Moving = false;
    // Homeless people saved in a bed start their change again; anyone else is already dressed.
    bool homeless = false;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, fillFollowerType.size()); ++i) {
      homeless = homeless || static_cast<int>(fillFollowerType[i]) == actId;
    }
    bed.IsChanged = !homeless;
  }
}

}  // namespace game
