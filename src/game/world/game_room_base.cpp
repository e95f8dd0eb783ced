/*
 * Runs a room that takes followers from a player, lets them through a door into a grid of arena
 * cells, and pays money per seated VIP for each elimination. A follower goes from the player into
 * followerCells, the line, and from there OnUpdate moves it into arenaZoneFollowerCells; each step
 * takes one follower at a time and has its own interval. OnKillPlayer leads to AddMoney, whose
 * amounts depend on the VIP count and on the bonus and revenue multipliers. OnAwake sizes the VIP
 * list and InitCells builds the arena, so both come before the updates.
 */
#include "game/world/game_room_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scheduler.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/upgrade_shop_table.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/util/enum_names.h"
#include "game/util/valuer.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/facility_doors.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/ground_plane.h"
#include "game/world/level_entity.h"
#include "game/world/sample_entity.h"
#include "game/world/sound_extension.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

// Followers pass the door this far to its left, so they never walk through its leaf.
constexpr float kDoorSideOffset = 1.2f;
// Followers step into the room's line at once.
constexpr float kQueueStepSpeed = 0;
// Thrown bundles leave from a ball of this radius around the VIP's hands.
constexpr float kThrowRadius = 2;
constexpr float kVipFxLifeTime = 3;
constexpr float kPayoutFxLifeTime = 3;
// The VIPs sit closer together on screen than their pops are tall: every other one's pop floats a
// little to the side, so a row of them reads as separate numbers instead of one stack.
constexpr float kPopZigzag = 0.9f;

// Amounts round up to whole coins; the tolerance keeps 2 × 10 from becoming 21 through float error.
int CeilCoins(double value) { return static_cast<int>(std::ceil(value - 1e-6)); }

// The entity behind an id, when it is shown; null while loading or gone.
template <class T>
T* ShownLogic(int entityId) {
  // An id of 0 marks an empty cell or seat, so nothing is looked up for it.
  if (entityId <= 0) return nullptr;
  framework::Entity* entity = GF::Entity->GetEntity(entityId);
  return entity ? dynamic_cast<T*>(entity->logic()) : nullptr;
}

// Walks the running components until it meets a switcher, so the cost grows with the world.
// SetVipCount calls it only when a focus is due and copes with a null result.
CameraSwitcher* FindCameraSwitcher(engine::World& world) {
  for (engine::Component* c : world.runningComponents()) {
    if (auto* switcher = dynamic_cast<CameraSwitcher*>(c)) return switcher;
  }
  return nullptr;
}

}  // namespace

void GameRoomBase::Reflect(engine::FieldVisitor& v) {
  MoneyTableFacility::Reflect(v);
  v.Field("enterDoor", enterDoor);
  v.Field("openedAngle", openedAngle);
  v.Field("openDoorDuration", openDoorDuration);
  v.Field("fillFollowerTypes", fillFollowerTypes);
  v.Field("fillFollowerInterval", fillFollowerInterval);
  v.Field("followerEnterInterval", followerEnterInterval);
  v.Field("areanQueueNode", areanQueueNode);
  v.Field("arenaCellRowCol", arenaCellRowCol);
  v.Field("arenaCellSize", arenaCellSize);
  v.Field("randomCellOffset", randomCellOffset);
  v.Field("fixCellYToZero", fixCellYToZero);
  v.Field("showMoneyDelay", showMoneyDelay);
  v.Field("vipRoot", vipRoot);
  v.Field("vipSeatsRoot", vipSeatsRoot);
  v.Field("vipSpawnFxName", vipSpawnFxName);
  v.Field("addMoneyText", addMoneyText);
  v.Field("popMoneyTextFormat", popMoneyTextFormat);
  v.Field("popMoneyTextEndOffset", popMoneyTextEndOffset);
  v.Field("popMoneyAnimDuration", popMoneyAnimDuration);
  v.Field("popMoneyFontSize", popMoneyFontSize);
  v.Field("popMoneyFxOffset", popMoneyFxOffset);
  v.Field("vipSeatsActType", vipSeatsActType);
  v.Field("vipDefaultAnim", vipDefaultAnim);
  v.Field("showSplashFxDelay", showSplashFxDelay);
  v.Field("showBloodFxDelay", showBloodFxDelay);
  v.Field("hideDeadPlayerDelay", hideDeadPlayerDelay);
  v.Field("buffSign", buffSign);
  v.Field("isVipFocusEnable", isVipFocusEnable);
  v.Field("vipFocusPosition", vipFocusPosition);
  v.Field("vipFocusAngle", vipFocusAngle);
  v.Field("vipFocusTime", vipFocusTime);
  v.Field("moneyStackFormat", moneyStackFormat);
}

// --- derived values ---

int GameRoomBase::BundleValue() const { return CeilCoins(static_cast<double>(bonusMutli_) * addMoneyCount); }

// The first listed type stands for the room in its income label, while FillFromCollector accepts
// every type in the list.
ActType GameRoomBase::FillFollowerType() const {
  return fillFollowerTypes.empty() ? ActType::None : fillFollowerTypes.front();
}

// --- life cycle ---

void GameRoomBase::OnAwake() {
  MoneyTableFacility::OnAwake();
  // One entry per child of vipRoot, with 0 meaning that no VIP was asked for there. The size set
  // here is also the upper limit that SetVipCount clamps to.
  vipEntityIdList.assign(vipRoot ? static_cast<std::size_t>(vipRoot->childCount()) : 0, 0);
  vipSeats_.clear();
  if (vipSeatsRoot) {
    for (int i = 0; i < vipSeatsRoot->childCount(); ++i) {
      engine::Transform* seat = vipSeatsRoot->GetChild(i);
      seat->gameObject().SetActive(false);
      vipSeats_.emplace_back(seat);
    }
  }
  SetRevenueMulti(1);
}

void GameRoomBase::InitCells() {
  MoneyTableFacility::InitCells();
  std::vector<FollowerCellInfo> arena;
  if (areanQueueNode) {
    const int columns = arenaCellRowCol.x;
    const int rows = arenaCellRowCol.y;
    const float s = arenaCellSize;
    // The grid is laid out in the room's local space and turned into world positions cell by cell,
    // so it follows the room's rotation and scale.
    const engine::Vector3 anchor = transform().InverseTransformPoint(areanQueueNode->position());
    engine::Random& random = world().random();
    arena.resize(static_cast<std::size_t>(std::max(0, columns * rows)));
    for (int i = 0; i < static_cast<int>(arena.size()); ++i) {
      engine::Vector2 r = random.insideUnitCircle();
      // Index i fills a row of columns before the next row, and the subtraction centres the grid
      // on the anchor. With 4 columns, 3 rows and a cell size of 2, i = 5 is column 1, row 1,
      // which lies at x = 2 - 3 = -1 and z = 2 - 2 = 0 from the anchor before the random offset is
      // added.
      engine::Vector3 local =
          anchor + engine::Vector3(s * (i % columns) - (s * columns * 0.5f - s * 0.5f) + r.x * randomCellOffset, 0,
                                   s * (i / columns) - (s * rows * 0.5f - s * 0.5f) + r.y * randomCellOffset);
      engine::Vector3 position = transform().TransformPoint(local);
      if (fixCellYToZero) position.y = 0;
      arena[i].CellPosition = position;
      arena[i].Reset();
    }
  }
  // Read before the move below, because the vector may be empty once its contents are handed over.
  const int players = static_cast<int>(arena.size());
  arenaZoneFollowerCells = FollowerCells(std::move(arena), players);
  BuildMoneyStackCells();
  // The product of the three stack dimensions, so 4 by 5 by 3 gives 60; a room with no stack spawn
  // point gets 0.
  maxStackCount = moneyStackSpawnPoint ? moneyStackSize.x * moneyStackSize.y * moneyStackSize.z : 0;
}

void GameRoomBase::OnDestroy() {
  // Payouts still waiting in OnKillPlayer's delayed calls are registered under this room and are
  // dropped here.
  world().scheduler().CancelAll(*this);
  MoneyTableFacility::OnDestroy();
}

void GameRoomBase::OnUpdate() {
  MoneyTableFacility::OnUpdate();
  // VIPs are kept on their seats as soon as the room is unlocked, even before the level starts;
  // letting followers in and running the game wait for IsStart.
  if (IsUnlocked()) KeepVipsOnSeats();
  if (!IsUnlocked() || !LevelEntity::Instance || !LevelEntity::Instance->IsStart) return;
  LetFollowerIn();
  ControllerUpdate();
}

// While the room is locked, SetVipCount only stores the count. This is where the stored number of
// VIPs gets shown.
void GameRoomBase::OnUnlockTarget() {
  MoneyTableFacility::OnUnlockTarget();
  RefreshVips(mVipCount_);
}

// --- upgrades ---

void GameRoomBase::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  MoneyTableFacility::OnLevelChanged(row, levelRow);
  // Only the SecondValue upgrade changes the number of VIPs, which it carries in ValueA.
  if (row && levelRow && row->ItemOPType == UpgradeOpType::SecondValue) SetVipCount(levelRow->ValueA);
}

// Clamps the count to the seats, so asking for 7 with 5 seats stores 5. The camera focus needs the
// old count for its comparison, so mVipCount_ is overwritten only after it. A rise from 0 moves no
// camera, which keeps the first VIPs from triggering a focus.
void GameRoomBase::SetVipCount(int count) {
  const int seats = static_cast<int>(vipEntityIdList.size());
  const int next = std::clamp(count, 0, seats);
  if (isVipFocusEnable && mVipCount_ > 0 && next > mVipCount_ && !vipFocusPosition.empty()) {
    CameraSwitcher* cameras = FindCameraSwitcher(world());
    // Offsets are listed by count: reaching 3 VIPs uses entry 2, and a count beyond the list
    // reuses the last entry.
    const engine::Vector3 pos =
        transform().position() + vipFocusPosition[std::min<std::size_t>(next - 1, vipFocusPosition.size() - 1)];
    if (cameras) cameras->FocusUnlockPoint(transform(), pos, vipFocusAngle, vipFocusTime, false);
  }
  mVipCount_ = next;
  if (IsUnlocked()) RefreshVips(mVipCount_);
}

// Brings every seat in line with count: seats below it get a VIP, the rest lose theirs. A seat
// whose id is already set keeps its VIP, so repeating the call with the same count spawns nobody
// twice. Without a character row no VIP is spawned, but the seat objects are still switched.
void GameRoomBase::RefreshVips(int count) {
  const CharacterTable* row = nullptr;
  if (auto* table = GF::DataTable->GetDataTable<CharacterTable>())
    row = table->GetDataRow(static_cast<int>(vipSeatsActType));
  for (int i = 0; i < static_cast<int>(vipEntityIdList.size()); ++i) {
    engine::Transform* point = vipRoot->GetChild(i);
    engine::GameObject* seat =
        i < static_cast<int>(vipSeats_.size()) && vipSeats_[i] ? &vipSeats_[i]->gameObject() : nullptr;
    if (i < count) {
      if (vipEntityIdList[i] == 0 && row) {
        vipEntityIdList[i] = EntityExtension::ShowEntity(
            row->SkinPfb, row->EntityLogic, Const::EntityGroup::Item,
            {ShowParams::Position(point->position()), ShowParams::Rotation(point->eulerAngles()),
             ShowParams::LocalScale(point->localScale()), ShowParams::DefaultAnim(static_cast<int>(vipDefaultAnim)),
             ShowParams::ActData(row)});
        EntityExtension::ShowParticle(vipSpawnFxName, point->position(), kVipFxLifeTime);
        // No real placement has an all-zero matrix, so this makes KeepVipsOnSeats run again and
        // correct the new VIP if the room moved while it was loading.
        vipSeatsPlacedAt_ = engine::Matrix4x4(0);
      }
      if (seat) seat->SetActive(true);
    } else {
      if (vipEntityIdList[i] != 0) EntityExtension::HideEntitySafe(vipEntityIdList[i]);
      vipEntityIdList[i] = 0;
      if (seat) seat->SetActive(false);
    }
  }
  RefreshAddMoneyText();
}

void GameRoomBase::KeepVipsOnSeats() {
  // Comparing a single matrix lets frames in which the room stands still end here. Only vipRoot is
  // compared, so a move of one seat beneath it does not count as a change.
  if (!vipRoot || vipRoot->localToWorldMatrix() == vipSeatsPlacedAt_) return;
  bool allPlaced = true;
  for (int i = 0; i < static_cast<int>(vipEntityIdList.size()) && i < vipRoot->childCount(); ++i) {
    if (vipEntityIdList[i] == 0) continue;
    framework::Entity* vip = GF::Entity->GetEntity(vipEntityIdList[i]);
    if (!vip) {
      allPlaced = false;  // still loading: it was asked for at where the seat stood then
      continue;
    }
    const engine::Transform* seat = vipRoot->GetChild(i);
    vip->transform().SetPositionAndRotation(seat->position(), seat->rotation());
  }
  // The placement is stored only once every requested VIP has an entity. Until then the comparison
  // above keeps failing and the seats are gone through again on the next update.
  if (allPlaced) vipSeatsPlacedAt_ = vipRoot->localToWorldMatrix();
}

// --- money ---

void GameRoomBase::SetRevenueMulti(int n) {
  // Values below 1 count as 1, which means no buff and hides the sign. AddMoney also uses this
  // number as its count of bundles per VIP, so it has to stay a whole number of at least 1.
  mRevenueMultiNum_ = std::max(1, n);
  if (buffSign) buffSign->SetActive(mRevenueMultiNum_ > 1);
  RefreshAddMoneyText();
}

void GameRoomBase::SetBonusMulti(float v) {
  // A bonus can raise the payout but not lower it: 0.5 is stored as 1.
  bonusMutli_ = std::max(1.0f, v);
  RefreshAddMoneyText();
  // The table shows what collecting it pays now, and a bundle pays the bonus in force as it lands.
  RefreshMoneyStackText();
}

std::string_view GameRoomBase::ModeLetter() const { return engine::EnumName(GameType()); }

// The elimination is counted at once, while the money may wait for showMoneyDelay. AddMoney reads
// the multipliers and VIP count when it runs, so a buff that ends during the delay no longer
// counts.
void GameRoomBase::OnKillPlayer() {
  ++eliminations;
  if (showMoneyDelay <= 0) {
    AddMoney();
    return;
  }
  engine::Ref<GameRoomBase> self(this);
  world().scheduler().DelayedCall(
      showMoneyDelay,
      [self] {
        if (self) self->AddMoney();
      },
      this);
}

void GameRoomBase::AddMoney() {
  if (!vipRoot) return;
  // With a bonus of 1.5, addMoneyCount 10 and a revenue multiplier of 2, each VIP's pop shows 30.
  // The loop below then throws two bundles, for each of which BundleValue gives 15, so the revenue
  // multiplier shows up as more bundles and the bonus as richer ones.
  const int perVip = CeilCoins(static_cast<double>(bonusMutli_) * addMoneyCount * mRevenueMultiNum_);
  const int seats = std::min(mVipCount_, vipRoot->childCount());
  for (int i = 0; i < seats; ++i) {
    engine::Transform& seat = *vipRoot->GetChild(i);
    const engine::Vector3 start = seat.TransformPoint(popMoneyTextStartOffset);
    const engine::Vector3 end = seat.TransformPoint(popMoneyTextEndOffset);
    const engine::Vector3 aside(i % 2 == 0 ? -kPopZigzag : kPopZigzag, 0, 0);
    EntityExtension::ShowPopText(start + aside, end + aside,
                                 engine::Format(popMoneyTextFormat, Valuer::ToCoins(perVip)), popMoneyAnimDuration,
                                 popMoneyFontSize);
    EntityExtension::ShowParticle("MoneyDirectional", seat.TransformPoint(popMoneyFxOffset), kPayoutFxLifeTime);
    for (int k = 0; k < mRevenueMultiNum_; ++k) {
      AppendMoneyStack(start + world().random().insideUnitSphere() * kThrowRadius, seat.rotation());
    }
  }
}

void GameRoomBase::OnMoneyTableEnter() { HudAds::TryTriggerInterAd(ADTriggerPoint::CollectMoneyStack); }

// --- labels ---

std::string GameRoomBase::AddMoneyLabelText() const {
  const int fontSize = addMoneyText ? static_cast<int>(addMoneyText->fontSize) : 0;
  // The income of one elimination over all VIPs: with a bonus of 1.5, addMoneyCount 10, 3 VIPs and
  // a revenue multiplier of 2 it reads 90. The label's font size is passed on so that both sprites
  // match the text.
  const int income = CeilCoins(static_cast<double>(bonusMutli_) * addMoneyCount * mVipCount_ * mRevenueMultiNum_);
  return engine::Format("<size={2}><sprite name=CashStack_{0}></size>{1}/<size={2}><sprite name={3}></size>",
                        moneyIconId, Valuer::ToCoins(income), fontSize,
                        std::string(engine::EnumName(FillFollowerType())));
}

std::string GameRoomBase::MoneyStackLabelText() const {
  return engine::Format(moneyStackFormat, moneyIconId, Valuer::ToCoins(MoneyStackValue()));
}

void GameRoomBase::RefreshAddMoneyText() {
  if (!addMoneyText) return;
  addMoneyText->SetText(AddMoneyLabelText());
}

// --- followers ---

void GameRoomBase::OnPlayerStaySelectionZone(ZonePayer& payer) {
  PlayerEntity* player = PlayerOf(payer);
  if (!player) return;
  // A true result means the offer has taken over this visit and no follower is moved. AI workers
  // skip that step and go straight to filling.
  if (!player->IsAIPlayer() && OfferCapacityUpgrade(*player)) return;
  FillFromCollector(*player);
}

// Returns true when the visit should stop here: a dialog is already open, or the line is full and
// an offer is possible. In the second case it returns true even if the player carries nobody the
// room accepts, and merely shows no offer.
bool GameRoomBase::OfferCapacityUpgrade(PlayerEntity& player) {
  if (isShowFullAdsDialog) return true;
  if (!FollowerCellsIsFull() || !CapacityOfferPossible()) return false;
  const bool carries = std::any_of(fillFollowerTypes.begin(), fillFollowerTypes.end(),
                                   [&player](ActType type) { return player.GetFollowerCount(type) > 0; });
  if (carries) ShowCapacityOffer("GameRoomBase");
  return true;
}

// Moves at most one follower per interval. The free cell is found first because PopFollower takes
// the follower off the player, who would then have nowhere to put it. The timer restarts only
// after a successful pop, so a try with a full line or empty hands costs no waiting time.
void GameRoomBase::FillFromCollector(PlayerEntity& player) {
  const float now = world().time().time;
  if (now - lastFillFollowerTime < fillFollowerInterval) return;
  const int freeIdx = followerCells.FreeCell();
  if (freeIdx < 0) return;
  FollowerEntity* follower = nullptr;
  // The order of the list is the order of preference: a later type is taken only when the player
  // has none of the earlier ones.
  for (ActType type : fillFollowerTypes) {
    if ((follower = player.PopFollower(type))) break;
  }
  if (!follower) return;
  lastFillFollowerTime = now;
  const engine::Vector3 look = selectionZoneTrigger ? selectionZoneTrigger->transform().up() : transform().forward();
  // The follower takes its place in the line at once rather than walking there: the rooms'
  // pace (how soon participants play and pay) is balanced on it.
  AppendFollower(freeIdx, followerCells, *follower, look, {}, nullptr, kQueueStepSpeed);
  // Deliveries by AI workers earn no experience.
  if (!player.IsAIPlayer()) ExperienceAward::PutPeople(follower->transform().position());
}

// Moves one follower from the line to the arena, looking for the arena cell before anyone is
// popped from the line. With followerEnterInterval at 0.5, entries are at least half a second
// apart.
void GameRoomBase::LetFollowerIn() {
  const float now = world().time().time;
  if (now - lastFollowerEnterTime < followerEnterInterval) return;
  const int freeIdx = arenaZoneFollowerCells.FreeCell();
  if (freeIdx < 0) return;
  int cellIdx = -1;
  FollowerEntity* follower = PopFollower(cellIdx, followerCells);
  if (!follower) return;
  lastFollowerEnterTime = now;
  AppendFollowerToArena(freeIdx, *follower);
}

// Picks the lowest usable cell whose follower has stopped moving and whose entity is shown. A null
// result always comes with cellIdx set to -1, so a caller cannot pick up an index from an earlier
// search.
FollowerEntity* GameRoomBase::GetAvailableFollower(const FollowerCells& cells, int& cellIdx) const {
  for (int i = 0; i < cells.Usable(); ++i) {
    const FollowerCellInfo& cell = cells[static_cast<std::size_t>(i)];
    if (cell.EntityId <= 0 || cell.Moving) continue;
    if (auto* follower = ShownLogic<FollowerEntity>(cell.EntityId)) {
      cellIdx = i;
      return follower;
    }
  }
  cellIdx = -1;
  return nullptr;
}

// --- the arena ---

void GameRoomBase::AppendFollowerToArena(int freeIdx, FollowerEntity& follower) {
  // The plain way in has no extra points after the door and no callback; WalkIntoArena takes both
  // for games that need them.
  WalkIntoArena(freeIdx, follower, {}, nullptr);
}

engine::Vector3 GameRoomBase::ArenaForward() const {
  return GroundPlane::Direction(areanQueueNode ? areanQueueNode->forward() : transform().forward(),
                                transform().forward());
}

// Leads the follower past the door and through the via points to its cell. lastFollowerInfo is set
// first, since CheckAndCloseDoor uses it to find the latest follower sent in. On arrival the door
// check comes first, then onArrived, then OnFollowerArrivedArena, which is skipped if the follower
// is gone.
void GameRoomBase::WalkIntoArena(int freeIdx, FollowerEntity& follower, std::vector<engine::Vector3> via,
                                 std::function<void()> onArrived) {
  lastFollowerInfo = freeIdx;
  std::vector<engine::Vector3> path{follower.transform().position()};
  if (enterDoor) path.push_back(GroundPlane::Point(enterDoor->position() - transform().right() * kDoorSideOffset));
  path.insert(path.end(), via.begin(), via.end());
  engine::Ref<GameRoomBase> self(this);
  engine::Ref<FollowerEntity> walker(&follower);
  AppendFollower(
      freeIdx, arenaZoneFollowerCells, follower, ArenaForward(), std::move(path),
      [self, walker, freeIdx, onArrived = std::move(onArrived)] {
        if (!self) return;
        self->CheckAndCloseDoor();
        if (onArrived) onArrived();
        if (walker) self->OnFollowerArrivedArena(freeIdx, *walker);
      },
      kArenaWalkSpeed);
  OpenDoors();
}

// Enters the arena in three legs: a walk to the last via point, a climb to climbTop, and a walk to
// the cell. The cell is occupied before the first leg, so no other follower is given it during the
// climb. The callbacks are built from last to first because each leg captures the one that follows
// it.
void GameRoomBase::ClimbIntoArena(int freeIdx, FollowerEntity& follower, std::vector<engine::Vector3> via,
                                  const engine::Vector3& climbTop, float climbSpeed, std::function<void()> onArrived) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(arenaZoneFollowerCells.size())) return;
  lastFollowerInfo = freeIdx;
  const int entityId =
      arenaZoneFollowerCells
          .Occupy(freeIdx, follower.Id(), static_cast<int>(follower.RoleType()), follower.skinColorType)
          .EntityId;
  std::vector<engine::Vector3> path{follower.transform().position()};
  if (enterDoor) path.push_back(GroundPlane::Point(enterDoor->position() - transform().right() * kDoorSideOffset));
  path.insert(path.end(), via.begin(), via.end());
  engine::Ref<GameRoomBase> self(this);
  engine::Ref<FollowerEntity> walker(&follower);
  // Each leg goes on only while the cell still waits for this follower: one the game has
  // emptied meanwhile is somebody else's now.
  auto stillComing = [self, walker, freeIdx, entityId] {
    return self && walker && walker->Id() == entityId &&
           self->arenaZoneFollowerCells[static_cast<std::size_t>(freeIdx)].EntityId == entityId;
  };
  auto reachCell = [self, walker, freeIdx, entityId, stillComing, onArrived = std::move(onArrived)] {
    if (!stillComing()) return;
    walker->MoveTo(
        self->arenaZoneFollowerCells[static_cast<std::size_t>(freeIdx)].CellPosition, self->ArenaForward(),
        [self, walker, freeIdx, entityId, onArrived] {
          // If Settle returns false the arrival ends here, with no door check and no callbacks.
          if (!self || !self->arenaZoneFollowerCells.Settle(freeIdx, entityId)) return;
          self->CheckAndCloseDoor();
          if (onArrived) onArrived();
          if (walker) self->OnFollowerArrivedArena(freeIdx, *walker);
        },
        kArenaWalkSpeed);
  };
  auto climb = [self, walker, climbTop, climbSpeed, stillComing, reachCell] {
    if (!stillComing()) return;
    engine::Transform& body = walker->transform();
    // A climb of 6 units at speed 3 takes 2 seconds. A speed of 0 or less gives a duration of 0
    // instead of a division by zero.
    const float seconds = climbSpeed > 0 ? glm::distance(body.position(), climbTop) / climbSpeed : 0;
    // The tween moves only the transform, so the climbing animation has to be chosen here; the
    // MoveTo in reachCell begins the next walk.
    walker->SetMove(ActControllerBase::kOtherAnimMove);
    walker->SetOtherAnimType(static_cast<float>(ActAnimType::Climb));
    self->world()
        .tweens()
        .Move(body, climbTop, seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(walker->gameObject())
        .OnComplete(reachCell);
  };
  follower.MoveTo(path, ArenaForward(), climb, kArenaWalkSpeed);
  OpenDoors();
}

// The id guards against late calls: if follower 41 held the cell and 57 has it now, freeing it for
// 41 changes nothing. Indexes outside the arena are ignored.
void GameRoomBase::FreeArenaCell(int cellIdx, int entityId) {
  if (cellIdx < 0 || cellIdx >= static_cast<int>(arenaZoneFollowerCells.size())) return;
  FollowerCellInfo& cell = arenaZoneFollowerCells[static_cast<std::size_t>(cellIdx)];
  if (cell.EntityId == entityId) cell.Reset();
}

// --- the door ---

void GameRoomBase::OpenDoors() { FacilityDoors::Turn(*this, enterDoor.get(), nullptr, -openedAngle, openDoorDuration); }

// Angle 0 is the shut position, and OpenDoors turns the leaf to -openedAngle from it.
void GameRoomBase::CloseDoor() { FacilityDoors::Turn(*this, enterDoor.get(), nullptr, 0, openDoorDuration); }

// Runs at each arrival but looks only at the follower sent in last. If one follower arrives while
// a later one is still walking, the door counts as in use, and the later arrival makes the check
// again.
void GameRoomBase::CheckAndCloseDoor() {
  engine::Ref<GameRoomBase> self(this);
  FacilityDoors::CloseUnlessPassing(
      *this,
      [self] {
        // Nobody sent in yet, or the one sent in last still on its way; a cell the game has
        // emptied again holds nobody on the way in.
        if (self->lastFollowerInfo < 0) return true;
        const FollowerCellInfo& last = self->arenaZoneFollowerCells[static_cast<std::size_t>(self->lastFollowerInfo)];
        return last.EntityId > 0 && last.Moving;
      },
      [self] { self->CloseDoor(); });
}

}  // namespace game
