/*
 * Moves followers through three sets of cells: the queue in front, the beds, and the exit zone.
 * Players fill the queue and empty the exit through zone callbacks, while the frame update sends
 * queued followers to beds, runs each bed's change and passes dressed characters on. A follower is
 * taken out of one set only once the next has a free cell, so a full exit backs up into the beds
 * and then into the queue. Both walks share the doors, and lastFollowerInfo decides when these may
 * close.
 */
#include "game/world/dorm.h"

#include <algorithm>
#include <cmath>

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
#include "game/data/param_map.h"
#include "game/data/ui_actions.h"
#include "game/data/upgrade_shop_table.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/facility_doors.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/ground_plane.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

constexpr std::string_view kProgressBarAsset = "Effect/CircleProgressBar";

// Gives null for an id of zero or less, for an entity that cannot be found and for logic of
// another type, so callers need just one check.
template <class T>
T* EntityLogicOf(int entityId) {
  framework::Entity* entity = entityId > 0 ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? dynamic_cast<T*>(entity->logic()) : nullptr;
}

const CharacterTable* CharacterRow(int actId) {
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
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
  return GroundPlane::Point(exitZoneTrigger ? exitZoneTrigger->transform().position() : transform().position());
}

// --- life cycle ---

void Dorm::InitCells() {
  UpgradableUnlockable::InitCells();
  // The exit zone is laid out with the same rows, columns and cell size as the queue, while the
  // beds have a grid of their own.
  if (exitZoneTrigger) exitZoneFollowerCells.Assign(BuildCells(exitZoneTrigger->transform(), cellRowCol, cellSize));
  std::vector<DormRoomCellInfo> beds;
  for (const FollowerCellInfo& cell : BuildCells(transform(), roomCellRowCol, roomCellSize)) {
    DormRoomCellInfo bed;
    bed.CellPosition = cell.CellPosition;
    bed.Reset();
    beds.push_back(bed);
  }
  const int bedCount = static_cast<int>(beds.size());
  roomFollowerCells = DormBeds(std::move(beds), bedCount);
  // The pointer refers to a cell inside the sets just rebuilt, so it must be dropped with them.
  lastFollowerInfo = nullptr;
}

void Dorm::OnAwake() {
  UpgradableUnlockable::OnAwake();
  if (!exitZoneTrigger) return;
  // Growth offsets are added to this first position and not to the current one, so repeated
  // capacity changes do not add up.
  initExitZonePos = exitZoneTrigger->transform().position();
  if (engine::GameObject* mark = exitZoneTrigger->gameObject().Find("FullMark")) {
    fullExitZoneFx = mark->GetComponent<engine::ParticleSystem>();
  }
  if (fullExitZoneFx) fullExitZoneFx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void Dorm::OnStart() {
  UpgradableUnlockable::OnStart();
  collectFollowerInterval = GF::Config->GetFloat("CollectFollowerInterval", 0.5f);
  if (exitZoneTrigger) {
    exitZoneTrigger->onStay = [this](TriggerHelper&, engine::Collider& other) { OnExitZoneStay(other); };
  }
  RefreshFullMark();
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
    // The children of the clothes node must stand in the order of the DormClothType values, as the
    // index alone picks the one shown.
    clothes->GetChild(i)->SetActive(i == static_cast<int>(clothColorType));
  }
}

// --- levels ---

void Dorm::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  UpgradableUnlockable::OnLevelChanged(row, levelRow);
  // ValueA is in thousandths of a second: 2500 gives a change of 2.5 seconds. Rows of another
  // operation type leave the duration as it was.
  if (row && levelRow && row->ItemOPType == UpgradeOpType::SecondValue)
    convertDuration = static_cast<float>(levelRow->ValueA) * 0.001f;
}

void Dorm::OnCellsCapacityChanged() {
  UpgradableUnlockable::OnCellsCapacityChanged();
  exitZoneFollowerCells.SetCapacity(Capacity());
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
}

void Dorm::EnterBeds() {
  // The interval runs from the last follower that really went in. When no bed is free or nobody is
  // ready, the time is not touched and the next frame tries again.
  if (Now(*this) - lastFollowerEnterTime < followerEnterInterval) return;
  // The bed is looked for before the queue is popped, so a follower taken out has a place to go.
  const int bed = roomFollowerCells.FreeCell();
  if (bed < 0) return;
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, followerCells);
  if (!follower) return;
  lastFollowerEnterTime = Now(*this);
  AppendFollowerToRoom(bed, *follower);
}

void Dorm::UpdateBeds(float dt) {
  for (int i = 0; i < static_cast<int>(roomFollowerCells.size()); ++i) {
    const DormRoomCellInfo& bed = roomFollowerCells[static_cast<std::size_t>(i)];
    // A follower still walking to its bed is passed over, so its change does not begin before it
    // lies in its cell.
    if (bed.EntityId > 0 && !bed.Moving) UpdateBed(i, dt);
  }
}

// A bed goes through two phases. While IsChanged is false the timer runs; the update that
// completes it swaps the character, and later updates try to send the new one to the exit.
void Dorm::UpdateBed(int idx, float dt) {
  DormRoomCellInfo& bed = roomFollowerCells[static_cast<std::size_t>(idx)];
  if (bed.IsChanged) {
    HideProgressBar(bed);
    int exitIdx = exitZoneFollowerCells.FreeCell();
    auto* character = EntityLogicOf<FollowerEntity>(bed.EntityId);
    // A full exit keeps the dressed character waiting in its bed.
    if (exitIdx < 0 || !character) return;
    // The exit cell and the character are looked up before the reset, since the entity id is read
    // from this very cell.
    bed.Reset();
    AppendFollowerToExitZone(exitIdx, *character);
    return;
  }
  // An id of zero means no bar yet. Creating one also starts the follower's dressing animation,
  // and if no follower is found the id stays zero, so the next update tries again.
  if (bed.CDUIEntityId == 0) bed.CDUIEntityId = SpawnProgressBarEntity(bed);
  bed.CDTimer += dt;
  bed.IsChanged = bed.CDTimer >= convertDuration;
  if (CircleProgressBar* bar = ProgressBar(bed.CDUIEntityId)) {
    // With a duration of 4 and 1 second passed, the ring shows 0.25 and the label 3.0. A duration
    // of zero skips the division, shows a full ring and completes on the first update.
    bar->SetFillAmount(convertDuration > 0 ? std::min(1.0f, bed.CDTimer / convertDuration) : 1.0f);
    bar->SetSecondsText(std::max(0.0f, convertDuration - bed.CDTimer), progressTextFormat);
  }
  // The swap keeps the same bed and leaves IsChanged set, which is what leads the next update into
  // the exit branch.
  if (bed.IsChanged) ChangeCellFollower(idx, roomFollowerCells, convertFollowerType);
}

// --- the way through the dorm ---

engine::Vector3 Dorm::BesideDoor(const engine::Transform* door, const engine::Vector3& fallback) const {
  // Without a door the passing point is the target cell itself, so the walk is a straight line.
  if (!door) return fallback;
  // The step goes against the dorm's own right axis, not the door's, so a door leaf that has
  // turned does not move the point. With right along x, a door at x 5 gives 3.8.
  return GroundPlane::Point(door->position() - transform().right() * kDoorSideStep);
}

void Dorm::AppendFollowerToRoom(int freeIdx, FollowerEntity& follower) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(roomFollowerCells.size())) return;
  const DormRoomCellInfo& bed = roomFollowerCells[static_cast<std::size_t>(freeIdx)];
  // Recorded before the walk begins: if an earlier follower arrives meanwhile, its callback looks
  // at this newer one and does not close the doors on it.
  lastFollowerInfo = &bed;
  const engine::Vector3 via[] = {follower.transform().position(), BesideDoor(enterDoor.get(), bed.CellPosition)};
  AppendFollower(freeIdx, roomFollowerCells, follower, GetDormFollowerForward(freeIdx), via,
                 [this] { CheckAndCloseDoor(); });
  OpenDoors();
}

void Dorm::AppendFollowerToExitZone(int freeIdx, FollowerEntity& follower) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(exitZoneFollowerCells.size())) return;
  const FollowerCellInfo& cell = exitZoneFollowerCells[static_cast<std::size_t>(freeIdx)];
  lastFollowerInfo = &cell;
  // The follower carries the dorm's colour out with it, matching the clothes shown by
  // InitClothColor.
  follower.skinColorType = static_cast<int>(clothColorType);
  engine::Vector3 forward = exitZoneTrigger ? exitZoneTrigger->transform().up() : transform().forward();
  const engine::Vector3 via[] = {follower.transform().position(), BesideDoor(exitDoor.get(), cell.CellPosition)};
  AppendFollower(freeIdx, exitZoneFollowerCells, follower, forward, via, [this] { CheckAndCloseDoor(); });
  OpenDoors();
  // Refreshed after the append, as this follower may have taken the last exit cell.
  RefreshFullMark();
}

engine::Vector3 Dorm::GetDormFollowerForward(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(roomFollowerCells.size())) return transform().right();
  engine::Vector3 d = GroundPlane::Direction(
      roomFollowerCells[static_cast<std::size_t>(idx)].CellPosition - transform().position(), engine::Vector3(0));
  engine::Vector3 right = transform().right();
  // Beds face away from the dorm's middle line. With right at (1,0,0), a bed offset of (-1,0,1)
  // gives a negative product and faces (-1,0,0); a bed exactly on the line faces left too.
  return glm::dot(d, right) > 0 ? right : -right;
}

int Dorm::SpawnProgressBarEntity(DormRoomCellInfo& cell) {
  auto* follower = EntityLogicOf<FollowerEntity>(cell.EntityId);
  if (!follower) return 0;
  follower->SetMove(ActControllerBase::kOtherAnimMove);
  follower->SetOtherAnimType(static_cast<float>(ActAnimType::Dressing));
  return EntityExtension::ShowEntity(kProgressBarAsset, EntityExtension::kBillboardLogic, Const::EntityGroup::Default,
                                     {ShowParams::Position(follower->GetHeadTopPosition(progressUIOffsetY))});
}

// May be null for an id that was already handed out, so UpdateBed keeps its timer going whether or
// not there is a bar to draw on.
CircleProgressBar* Dorm::ProgressBar(int entityId) const {
  framework::Entity* entity = entityId > 0 ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? entity->gameObject().GetComponent<CircleProgressBar>() : nullptr;
}

void Dorm::HideProgressBar(DormRoomCellInfo& cell) {
  if (cell.CDUIEntityId == 0) return;
  EntityExtension::HideEntitySafe(cell.CDUIEntityId);
  // Clearing the id makes repeated calls harmless, which matters because a bed waiting for a full
  // exit comes here on every update.
  cell.CDUIEntityId = 0;
}

void Dorm::ShowBedCharacter(int idx, const CharacterTable& row, int colorId) {
  DormRoomCellInfo& bed = roomFollowerCells[static_cast<std::size_t>(idx)];
  engine::Vector3 forward = GetDormFollowerForward(idx);
  ParamMap params{ShowParams::Position(bed.CellPosition),
                  ShowParams::Rotation(engine::EulerAngles(engine::LookRotation(forward))), ShowParams::ActData(&row),
                  FollowerEntity::Params::ClothType(colorId)};
  // The bed takes the new id at once. Until an entity with follower logic is found under it,
  // UpdateBed gets null and leaves the bed as it is.
  bed.EntityId = EntityExtension::ShowEntity(row.SkinPfb, row.EntityLogic, Const::EntityGroup::Item, std::move(params));
  bed.ActorId = row.Id;
  bed.ColorId = colorId;
}

void Dorm::ChangeCellFollower(int idx, DormBeds& cells, ActType actType) {
  if (idx < 0 || idx >= static_cast<int>(cells.size())) return;
  const CharacterTable* row = CharacterRow(static_cast<int>(actType));
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", static_cast<int>(actType));
    return;
  }
  // The old entity is hidden first, because its id is lost once the cell is overwritten or reset.
  EntityExtension::HideEntitySafe(cells[static_cast<std::size_t>(idx)].EntityId);
  // The sets are compared by address: the dorm's own beds get a replacement character, while a
  // cell of any other set is only emptied.
  if (&cells == &roomFollowerCells) {
    ShowBedCharacter(idx, *row, static_cast<int>(clothColorType));
    return;
  }
  cells[static_cast<std::size_t>(idx)].Reset();
}

// --- zones ---

void Dorm::OnPlayerStaySelectionZone(ZonePayer& payer) {
  PlayerEntity* player = PlayerOf(payer);
  if (!player) return;
  bool human = !player->IsAIPlayer();
  if (human) {
    if (isShowFullAdsDialog) return;
    // A full queue that may offer more capacity ends the call here for a human player, but the
    // offer is shown only if he carries a follower the dorm accepts.
    if (TryOfferCapacity(FollowerCellsIsFull(), true)) {
      bool carries = std::any_of(fillFollowerType.begin(), fillFollowerType.end(),
                                 [player](ActType type) { return player->GetFollowerCount(type) > 0; });
      if (carries) ShowCapacityOffer("Dorm");
      return;
    }
  }
  if (Now(*this) - lastFillFollowerTime < fillFollowerInterval) return;
  // A free cell is found before the player is asked for a follower, so nobody is popped without a
  // place to stand.
  int freeIdx = followerCells.FreeCell();
  if (freeIdx < 0) return;
  FollowerEntity* follower = nullptr;
  for (ActType type : fillFollowerType) {
    // The order of the list is the priority: by default a HomelessBeggar is taken only when no
    // HomelessCharacter could be popped.
    if (!follower) follower = player->PopFollower(type);
  }
  if (!follower) return;
  lastFillFollowerTime = Now(*this);
  engine::Vector3 forward = selectionZoneTrigger ? selectionZoneTrigger->transform().up() : transform().forward();
  AppendFollower(freeIdx, followerCells, *follower, forward);
  // Remembers that something was dropped, so that leaving the zone reports to the blocks manager;
  // walking through without a drop reports nothing.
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
  // Whether the player can take one more of the output kind is asked before anything is popped, so
  // a character is not removed from the exit with no one to follow.
  if (!player || !player->CanAppendFollower(convertFollowerType)) return;
  if (!player->IsAIPlayer()) {
    if (isShowFullAdsDialog) return;
    if (TryOfferCapacity(ExitCellsIsFull(), false)) {
      ShowCapacityOffer("Dorm");
      return;
    }
  }
  if (Now(*this) - lastCollectFollowerTime < collectFollowerInterval) return;
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, exitZoneFollowerCells);
  if (!follower) return;
  lastCollectFollowerTime = Now(*this);
  player->AppendExistFollower(*follower);
  // Taking a character frees an exit cell, so a mark showing a full exit has to be checked again.
  RefreshFullMark();
}

bool Dorm::TryOfferCapacity(bool full, bool checkRefuses) { return full && CapacityOfferPossible(checkRefuses); }

// --- marks and doors ---

void Dorm::RefreshFullMark() {
  if (!fullExitZoneFx) return;
  // With a capacity of zero the mark stays off, whatever the cells report.
  bool full = Capacity() > 0 && ExitCellsIsFull();
  // The playing state is checked first, so the many callers can refresh at will without restarting
  // the effect.
  if (full && !fullExitZoneFx->isPlaying()) fullExitZoneFx->Play(true);
  if (!full && fullExitZoneFx->isPlaying()) fullExitZoneFx->Stop(true);
}

void Dorm::OpenDoors() {
  FacilityDoors::Turn(*this, enterDoor.get(), exitDoor.get(), -openedAngle, openDoorDuration, kExitDoorDelay);
}

void Dorm::CloseDoor() {
  // An angle of zero is the closed position for both doors; opening turns them to minus
  // openedAngle with the same duration and delay.
  FacilityDoors::Turn(*this, enterDoor.get(), exitDoor.get(), 0, openDoorDuration, kExitDoorDelay);
}

void Dorm::CheckAndCloseDoor() {
  engine::Ref<Dorm> self(this);
  FacilityDoors::CloseUnlessPassing(
      *this,
      [self] {
        // The test is true when no cell is recorded or when the recorded one holds a follower
        // still walking. A cell emptied since, or one whose follower has arrived, gives false.
        const FollowerCellInfo* last = self->lastFollowerInfo;
        return !last || (last->EntityId > 0 && last->Moving);
      },
      [self] { self->CloseDoor(); });
}

}  // namespace game
