#include "game/world/upgradable_unlockable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/box_collider.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scheduler.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/resource_manager.h"
#include "framework/settings_store.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/data/level_table.h"
#include "game/data/ui_actions.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/util/enum_names.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/ground_plane.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

constexpr const char* kLevelsKey = "CurUpgradeLevels";
constexpr int kUpgradeExpDots = 40;

FollowerEntity* ShownFollower(int entityId) {
  framework::Entity* entity = entityId > 0 ? GF::Entity->GetEntity(entityId) : nullptr;
  return entity ? dynamic_cast<FollowerEntity*>(entity->logic()) : nullptr;
}

void AwardUpgradeExp(int itemId) {
  // The dots rise from the panel's first row for odd lines and its second for even ones.
  ExperienceAward::FromHudRow(LevelHud::Panel::Upgrade, itemId % 2 != 0 ? 0 : 1, kUpgradeExpDots,
                              GF::UserData->GetUpgradeRoomExp());
}

}  // namespace

void UpgradableUnlockable::Reflect(engine::FieldVisitor& v) {
  UnlockableItem::Reflect(v);
  v.Field("upgradeOnPreconditionItems", upgradeOnPreconditionItems);
  v.Field("upgradeShopTable", upgradeShopTable);
  v.Field("upgradeSelectionTrigger", upgradeSelectionTrigger);
  v.Field("upgradePriceRatio", upgradePriceRatio);
  v.Field("selectionZoneTrigger", selectionZoneTrigger);
  v.Field("triggerZoneExtendSize", triggerZoneExtendSize);
  v.Field("cellSize", cellSize);
  v.Field("cellRowCol", cellRowCol);
  v.Field("richTextIconOffsetSize", richTextIconOffsetSize);
  v.Field("followerRichTextFormat", followerRichTextFormat);
  v.Field("defaultRichTextColor", defaultRichTextColor);
  v.Field("fullRichTextColor", fullRichTextColor);
  v.Field("upgradeFx", upgradeFx);
  v.Field("CapacityItemId", CapacityItemId);
}

// Passed to PayerAllowed by the zone's stay and exit handlers. It is 0 when no zone is configured.
int UpgradableUnlockable::TriggerInstanceId() const {
  return selectionZoneTrigger ? selectionZoneTrigger->GetInstanceID() : 0;
}

int UpgradableUnlockable::UpgradeTriggerInstanceId() const {
  return upgradeSelectionTrigger ? upgradeSelectionTrigger->GetInstanceID() : 0;
}

engine::Vector3 UpgradableUnlockable::EnterZonePosition() const {
  return GroundPlane::Point(selectionZoneTrigger ? selectionZoneTrigger->transform().position()
                                                 : transform().position());
}

void UpgradableUnlockable::OnAwake() {
  UnlockableItem::OnAwake();
  if (selectionZoneTrigger) initSelectionZonePos = selectionZoneTrigger->transform().position();
  InitCells();
  if (upgradeFx) upgradeFx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  if (selectionZoneTrigger) {
    if (engine::GameObject* mark = selectionZoneTrigger->gameObject().Find("FullMark")) {
      fullSelectionZoneFx = mark->GetComponent<engine::ParticleSystem>();
    }
  }
  if (fullSelectionZoneFx) fullSelectionZoneFx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  UpgradeShopRows.clear();
  curUpgradeLevels.clear();
  auto* table = GF::DataTable->GetDataTable<UpgradeShopTable>();
  for (auto& [id, levels] : upgradeShopTable) {
    if (const UpgradeShopTable* row = table ? table->GetDataRow(id) : nullptr) {
      UpgradeShopRows.push_back(row);
    } else if (table) {
      engine::Log::Warning("UpgradeShopTable has no row {0} for '{1}'.", id, gameObject().name());
    }
    curUpgradeLevels[id] = 0;
  }
}

void UpgradableUnlockable::InitCells() {
  if (selectionZoneTrigger) followerCells.Assign(BuildCells(selectionZoneTrigger->transform(), cellRowCol, cellSize));
}

std::vector<FollowerCellInfo> UpgradableUnlockable::BuildCells(const engine::Transform& anchor, engine::Vector2Int grid,
                                                               engine::Vector2 spacing) const {
  std::vector<FollowerCellInfo> cells(static_cast<std::size_t>(std::max(0, grid.x * grid.y)));
  engine::Quaternion rotation = transform().rotation();
  engine::Vector3 origin = anchor.position();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    int column = i % grid.x;
    int row = i / grid.x;
    engine::Vector3 offset(spacing.x * column - (spacing.x * grid.x * 0.5f - spacing.x * 0.5f), 0,
                           spacing.y * row - (spacing.y * grid.y * 0.5f - spacing.y * 0.5f));
    cells[i].CellPosition = origin + rotation * offset;
    cells[i].Reset();
  }
  return cells;
}

void UpgradableUnlockable::OnStart() {
  UnlockableItem::OnStart();
  playerEvents_ = GF::Event->Subscribe<PlayerEventArgs>(
      [this](const void* sender, const PlayerEventArgs& e) { OnPlayerEvent(sender, e); });
  userDataEvents_ =
      GF::Event->Subscribe<UserDataChangedEventArgs>([this](const void*, const UserDataChangedEventArgs& e) {
        if (e.Is(UserDataType::MONEY)) RefreshUpgradableState();
      });
  if (selectionZoneTrigger) {
    selectionZoneTrigger->onStay = [this](TriggerHelper&, engine::Collider& other) {
      if (ZonePayer* payer = PayerAllowed(other, TriggerInstanceId())) OnPlayerStaySelectionZone(*payer);
    };
    selectionZoneTrigger->onExit = [this](TriggerHelper&, engine::Collider& other) {
      if (ZonePayer* payer = PayerAllowed(other, TriggerInstanceId())) OnPlayerExitSelectionZone(*payer);
    };
  }
  if (upgradeSelectionTrigger) {
    // Offered on the stay, not only on stepping in: a player saved on the pad stands there when
    // play starts, and one standing on it while the guide forbade it gets it once allowed.
    const auto offer = [this](TriggerHelper&, engine::Collider& other) { OfferUpgradePanel(other); };
    upgradeSelectionTrigger->onEnter = offer;
    upgradeSelectionTrigger->onStay = offer;
    upgradeSelectionTrigger->onExit = [this](TriggerHelper&, engine::Collider& other) {
      if (other.gameObject().CompareTag("Player")) {
        upgradePanelOffered_ = false;
        GF::Event->Fire(this, PlayerEventArgs::Fill(PlayerEventType::TriggerUpgradePanel, false));
      }
    };
  }
  for (auto& ref : upgradeOnPreconditionItems) {
    if (!ref || ref->IsUnlocked()) continue;
    engine::Ref<UpgradableUnlockable> self(this);
    ref->AddUnlockListener([self](UnlockableItem&) {
      if (self) self->RefreshUpgradeSystemState();
    });
  }
}

void UpgradableUnlockable::OfferUpgradePanel(engine::Collider& other) {
  // Once a visit: a player who closed the panel on the pad keeps it closed until he steps off.
  if (upgradePanelOffered_ || !other.gameObject().CompareTag("Player")) return;
  if (!PayerAllowed(other, UpgradeTriggerInstanceId())) return;
  upgradePanelOffered_ = true;
  GF::Event->Fire(this, PlayerEventArgs::Fill(PlayerEventType::TriggerUpgradePanel, true));
}

void UpgradableUnlockable::ReloadFromRecord() {
  upgradePanelOffered_ = false;
  InitCells();
  UnlockableItem::ReloadFromRecord();
  if (!IsUnlocked()) ResetLevels(0);
}

void UpgradableUnlockable::OnDestroy() {
  // At quit the root has cleared the slots before the level's objects go.
  if (!GF::Event) return;
  GF::Event->Unsubscribe(playerEvents_);
  GF::Event->Unsubscribe(userDataEvents_);
}

// UpgradeByAd is accepted from any sender because it only refreshes the pad. The other events
// change levels, so they count only when sent in this object's name and carrying an item id;
// otherwise every upgradable place would react to one purchase.
void UpgradableUnlockable::OnPlayerEvent(const void* sender, const PlayerEventArgs& e) {
  if (e.Is(PlayerEventType::UpgradeByAd)) {
    RefreshUpgradableState();
    return;
  }
  if (sender != this) return;
  const int* itemId = e.Data<int>();
  if (!itemId) return;
  if (e.Is(PlayerEventType::UpgradeItem)) {
    RequestUpgrade(*itemId);
  } else if (e.Is(PlayerEventType::UpgradeByDiamond)) {
    GF::Setting->RemoveSetting(UpgradeByAdKey(*itemId));
    RefreshUpgradableState();
    UpgradeLevel(*itemId, true);
  }
}

nlohmann::json UpgradableUnlockable::RecordJsonData() const {
  nlohmann::json record = UnlockableItem::RecordJsonData();
  if (!IsUnlocked() || curUpgradeLevels.empty()) return record;
  if (record.is_null()) record = nlohmann::json::object();
  nlohmann::json levels = nlohmann::json::object();
  for (auto [id, level] : curUpgradeLevels) levels[std::to_string(id)] = level;
  record[kLevelsKey] = std::move(levels);
  return record;
}

void UpgradableUnlockable::OnUnlockTarget() {
  UnlockableItem::OnUnlockTarget();
  // The pad is switched on before the levels are loaded, because loading them runs
  // RefreshUpgradableState, which may switch it off again when everything is at its maximum. In
  // the reverse order a fully upgraded place would show an empty pad.
  if (upgradeSelectionTrigger) upgradeSelectionTrigger->gameObject().SetActive(true);
  if (selectionZoneTrigger) selectionZoneTrigger->gameObject().SetActive(true);
  InitUpgradeLevel();
  RefreshFollowerCountText();
  RefreshUpgradeSystemState();
}

void UpgradableUnlockable::OnLockTarget() {
  UnlockableItem::OnLockTarget();
  if (upgradeSelectionTrigger) upgradeSelectionTrigger->gameObject().SetActive(false);
  if (selectionZoneTrigger) selectionZoneTrigger->gameObject().SetActive(false);
  RefreshUpgradeSystemState();
}

// --- levels ---

int UpgradableUnlockable::GetLevel(int itemId) const {
  auto it = curUpgradeLevels.find(itemId);
  return it == curUpgradeLevels.end() ? 0 : it->second;
}

const std::vector<UpgradeData>* UpgradableUnlockable::GetLevelRows(int itemId) const {
  auto it = upgradeShopTable.find(itemId);
  return it == upgradeShopTable.end() ? nullptr : &it->second;
}

// Clamps the level into the item's rows, so with 4 rows level 7 gives row 3 and level -1 gives row
// 0. Null means the item is unknown or has no rows, not that the level is too high.
const UpgradeData* UpgradableUnlockable::GetLevelRow(int itemId, int level) const {
  const std::vector<UpgradeData>* rows = GetLevelRows(itemId);
  if (!rows || rows->empty()) return nullptr;
  return &(*rows)[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), 0, rows->size() - 1)];
}

// Row 0 is the starting level, so an item with 4 rows is finished at level 3. An unknown item or
// an empty row list also counts as finished, which keeps it from being offered for sale.
bool UpgradableUnlockable::IsMaxLevel(int itemId) const {
  const std::vector<UpgradeData>* rows = GetLevelRows(itemId);
  return !rows || GetLevel(itemId) >= static_cast<int>(rows->size()) - 1;
}

// True for an empty table too, so a place with nothing to upgrade has its pad hidden by
// RefreshUpgradableState.
bool UpgradableUnlockable::MaxLevelAll() const {
  return std::all_of(upgradeShopTable.begin(), upgradeShopTable.end(),
                     [this](const auto& entry) { return IsMaxLevel(entry.first); });
}

// Rounds up to a whole amount: a ratio of 0.5 turns a price of 25 into 13. RequestUpgrade and
// HasUpgradableItem both go through here, so the panel lights up at exactly the price that is
// charged.
int UpgradableUnlockable::GetUpgradePrice(int price) const {
  return static_cast<int>(std::ceil(upgradePriceRatio * static_cast<float>(price)));
}

// Row 1 holds the cost of the first step up from level 0. The value is the table price without
// upgradePriceRatio, and an item with a single row falls back to row 0 through the clamp.
int UpgradableUnlockable::GetItemFristUpgradePrice(int itemId) const {
  const UpgradeData* row = GetLevelRow(itemId, 1);
  return row ? row->Price : 0;
}

// The level is stored first because the refresh at the end reads it back through IsMaxLevel. The
// stored number is not clamped; only the row lookup is.
void UpgradableUnlockable::SetLevel(int itemId, int level) {
  curUpgradeLevels[itemId] = level;
  const UpgradeShopTable* row = nullptr;
  for (const UpgradeShopTable* r : UpgradeShopRows) {
    if (r->Id == itemId) row = r;
  }
  OnLevelChanged(row, GetLevelRow(itemId, level));
  RefreshUpgradableState();
}

void UpgradableUnlockable::ResetLevels(int level) {
  for (auto& [id, levels] : upgradeShopTable) SetLevel(id, level);
}

void UpgradableUnlockable::InitUpgradeLevel() {
  JsonRead record = RecordReader();
  JsonRead saved = record.Nested(record.Find(kLevelsKey), engine::Format("{0}.", kLevelsKey));
  if (!saved.object()) {
    ResetLevels(0);
    return;
  }
  // A level past a line's ladder (a shortened ladder, or damage) stands at its top.
  for (auto& [id, levels] : upgradeShopTable) {
    SetLevel(id, saved.Count(std::to_string(id), std::max(0, static_cast<int>(levels.size()) - 1)).value_or(0));
  }
}

void UpgradableUnlockable::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  if (!row || !levelRow || row->ItemOPType != UpgradeOpType::Capacity) return;
  SetCapacity(std::min(levelRow->ValueA, MaxCapacity()));
}

void UpgradableUnlockable::SetCapacity(int capacity) {
  followerCells.SetCapacity(capacity);
  OnCellsCapacityChanged();
}

void UpgradableUnlockable::GrowZoneSprite(engine::SpriteRenderer& sprite) {
  // A zone still growing from the last change grows from where it is now.
  world().tweens().Kill(sprite);
  engine::Ref<engine::SpriteRenderer> target(&sprite);
  // The time follows the distance to cover at 0.1 seconds per unit, so growing from (5, 3) to (5,
  // 6) takes 0.3 seconds. ZoneSize must already hold the new size when this runs.
  float duration = glm::distance(sprite.size(), ZoneSize) * 0.1f;
  world()
      .tweens()
      .To([target] { return target ? target->size() : engine::Vector2(0); },
          [target](engine::Vector2 size) {
            if (target) target->SetSize(size);
          },
          ZoneSize, duration)
      .SetTarget(sprite);
}

void UpgradableUnlockable::OnCellsCapacityChanged() {
  int rows = (Capacity() + cellRowCol.x - 1) / std::max(cellRowCol.x, 1);
  ZoneSize = engine::Vector2(cellSize.x * cellRowCol.x + 1, cellSize.y * rows + 1);
  float c = (cellSize.y * cellRowCol.y + 1) * 0.5f - ZoneSize.y * 0.5f;
  ZonePosOffset = -transform().forward() * c;
  if (selectionZoneTrigger) {
    engine::Transform& zone = selectionZoneTrigger->transform();
    zone.SetPosition(initSelectionZonePos + ZonePosOffset);
    if (auto* sprite = selectionZoneTrigger->gameObject().GetComponent<engine::SpriteRenderer>())
      GrowZoneSprite(*sprite);
    if (auto* box = selectionZoneTrigger->gameObject().GetComponent<engine::BoxCollider>()) {
      box->SetSize(
          engine::Vector3(ZoneSize.x + triggerZoneExtendSize.x, ZoneSize.y + triggerZoneExtendSize.y, box->size().z));
    }
  }
  RefreshFollowerCountText();
}

void UpgradableUnlockable::UpgradeLevel(int itemId, bool useAd) {
  GF::Setting->RemoveSetting(UpgradeByAdKey(itemId));
  int before = GetLevel(itemId);
  SetLevel(itemId, before + 1);
  if (upgradeFx) upgradeFx->Play(true);
  GF::Event->Fire(this, PlayerEventArgs::Fill(PlayerEventType::NotifyFreshUpgradeView, useAd));
  AwardUpgradeExp(itemId);
  const LevelTable* row = LevelEntity::Instance ? LevelEntity::Instance->LvData : nullptr;
  std::string level = row ? row->LvPfbName : std::string();
  if (before == 0) {
    GF::AD->SendEvent("Upgrade", {{"Summary", engine::Format("{0}_{1}_{2}", level, gameObject().name(), itemId)}});
  }
  if (gameObject().CompareTag("LogRoom")) {
    GF::AD->SendEvent("Upgrade",
                      {{"Details", engine::Format("{0}_{1}_{2}_{3}", level, gameObject().name(), itemId, before + 1)}});
  }
}

void UpgradableUnlockable::RequestUpgrade(int itemId) {
  if (IsMaxLevel(itemId)) return;
  const UpgradeData* next = GetNextLevelRow(itemId);
  int price = GetUpgradePrice(next ? next->Price : 0);
  int money = GF::UserData->MONEY();
  const bool byAd = GF::Setting->GetBool(UpgradeByAdKey(itemId), false) && HudAds::IsRewardedAdReady();
  if (money < price && byAd) {
    UpgradeForAd(itemId);
    return;
  }
  if (money < price) {
    ShowOutOfMoney();
    return;
  }
  GF::UserData->SetMONEY(money - price);
  UpgradeLevel(itemId, false);
}

void UpgradableUnlockable::UpgradeForAd(int itemId) {
  engine::Ref<UpgradableUnlockable> self(this);
  HudAds::ShowRewardedAd(ADTriggerPoint::Upgrade, [self, itemId] {
    if (!self) return;
    // The level arrives a moment after the ad has closed, so the player sees it happen.
    self->world().scheduler().DelayedCall(
        kAdRewardDelay,
        [self, itemId] {
          if (!self) return;
          GF::Setting->RemoveSetting(self->UpgradeByAdKey(itemId));
          self->RefreshUpgradableState();
          self->UpgradeLevel(itemId, true);
        },
        self.get(), true);
  });
}

void UpgradableUnlockable::ShowOutOfMoney() const {
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  if (!player) return;
  float offsetY = GF::Config->GetFloat("PopTextOffsetY", 0);
  float distance = GF::Config->GetFloat("PopTextDistance", 1);
  float duration = GF::Config->GetFloat("PopTextDuration", 1);
  EntityExtension::PopScreenText("Out of Money", player->GetHeadTopPosition(offsetY), distance, duration);
}

bool UpgradableUnlockable::HasUpgradableItem() const {
  int money = GF::UserData->MONEY();
  bool adReady = HudAds::IsRewardedAdReady();
  for (auto& [id, levels] : upgradeShopTable) {
    if (IsMaxLevel(id)) continue;
    const UpgradeData* next = GetNextLevelRow(id);
    if (next && GetUpgradePrice(next->Price) <= money) return true;
    if (adReady && GF::Setting->GetBool(UpgradeByAdKey(id), false)) return true;
  }
  return false;
}

bool UpgradableUnlockable::OfferNextLevelForAd(int itemId) {
  const UpgradeData* next = GetNextLevelRow(itemId);
  if (IsMaxLevel(itemId) || !next) return false;
  if (GF::UserData->MONEY() >= GetUpgradePrice(next->Price)) return false;
  const bool otherOffer = std::any_of(UpgradeShopRows.begin(), UpgradeShopRows.end(), [&](const UpgradeShopTable* r) {
    return r->Id != itemId && GF::Setting->GetBool(UpgradeByAdKey(r->Id), false);
  });
  if (otherOffer) return false;
  GF::Setting->SetBool(UpgradeByAdKey(itemId), true);
  GF::Event->Fire(this, PlayerEventArgs::Fill(PlayerEventType::UpgradeByAd));
  return true;
}

std::string UpgradableUnlockable::UpgradeByAdKey(int itemId) const {
  return Const::Setting::UpgradeByAd(GF::UserData->GetCurrentLevelId(), Id(), itemId);
}

// --- cells ---

PlayerEntity* UpgradableUnlockable::PlayerOf(ZonePayer& payer) {
  auto* component = dynamic_cast<engine::Component*>(&payer);
  return component ? component->gameObject().GetComponent<PlayerEntity>() : nullptr;
}

template <class Cell>
void UpgradableUnlockable::AppendFollower(int freeIdx, FollowerCellsOf<Cell>& cells, FollowerEntity& follower,
                                          const engine::Vector3& lookForward, std::vector<engine::Vector3> path,
                                          std::function<void()> onArrived, float walkSpeed) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(cells.size())) return;
  const Cell& cell =
      cells.Occupy(freeIdx, follower.Id(), static_cast<int>(follower.RoleType()), follower.skinColorType);
  bool own = false;
  if constexpr (std::is_same_v<Cell, FollowerCellInfo>) own = &cells == &followerCells;
  if (own) RefreshFollowerCountText();
  const engine::Vector3 look = GroundPlane::Direction(lookForward, transform().forward());
  engine::Ref<UpgradableUnlockable> self(this);
  const int entityId = cell.EntityId;
  auto arrive = [self, &cells, freeIdx, entityId, onArrived = std::move(onArrived)] {
    if (self && cells.Settle(freeIdx, entityId) && onArrived) onArrived();
  };
  if (path.empty()) {
    follower.MoveTo(cell.CellPosition, look, std::move(arrive), walkSpeed);
    return;
  }
  path.push_back(cell.CellPosition);
  follower.MoveTo(path, look, std::move(arrive), walkSpeed);
}

template void UpgradableUnlockable::AppendFollower<FollowerCellInfo>(int, FollowerCells&, FollowerEntity&,
                                                                     const engine::Vector3&,
                                                                     std::vector<engine::Vector3>,
                                                                     std::function<void()>, float);
template void UpgradableUnlockable::AppendFollower<DormRoomCellInfo>(int, DormBeds&, FollowerEntity&,
                                                                     const engine::Vector3&,
                                                                     std::vector<engine::Vector3>,
                                                                     std::function<void()>, float);

FollowerEntity* UpgradableUnlockable::PopFollower(int& cellIdx, FollowerCells& cells) {
  cellIdx = cells.LastSettled([](const FollowerCellInfo& cell) { return ShownFollower(cell.EntityId) != nullptr; });
  if (cellIdx < 0) return nullptr;
  FollowerEntity* follower = ShownFollower(cells[static_cast<std::size_t>(cellIdx)].EntityId);
  cells[static_cast<std::size_t>(cellIdx)].Reset();
  if (&cells == &followerCells) RefreshFollowerCountText();
  return follower;
}

void UpgradableUnlockable::CreateFollower(int freeIdx, FollowerCells& cells, const std::string& actIdColorId,
                                          const engine::Vector3& followerForward,
                                          std::function<void(framework::EntityLogic&)> onShowEntity) {
  if (freeIdx < 0 || freeIdx >= static_cast<int>(cells.size())) return;
  const std::optional<FollowerCellInfo::Occupant> occupant = FollowerCellInfo::ParseActIdColorId(actIdColorId);
  if (!occupant) {
    engine::Log::Error("A follower written as '{0}' is not actId_colorId", actIdColorId);
    return;
  }
  const int actId = occupant->ActorId;
  const int colorId = occupant->ColorId;
  auto* table = GF::DataTable->GetDataTable<CharacterTable>();
  const CharacterTable* row = table ? table->GetDataRow(actId) : nullptr;
  if (!row) {
    engine::Log::Error("CharacterTable, Has not Id:{0}", actId);
    return;
  }
  std::string asset = row->SkinPfb;
  if (actId == static_cast<int>(ActType::HomelessCharacter)) {
    asset = engine::Format("HomelessMultiColour/Homeless_{0}",
                           std::string(engine::EnumName(static_cast<CarColorType>(colorId))));
  }
  FollowerCellInfo& cell = cells[static_cast<std::size_t>(freeIdx)];
  const engine::Vector3 forward = GroundPlane::Direction(followerForward, transform().forward());
  ParamMap params{ShowParams::Position(cell.CellPosition),
                  ShowParams::Rotation(engine::EulerAngles(engine::LookRotation(forward))), ShowParams::ActData(row),
                  FollowerEntity::Params::ClothType(colorId)};
  cell.EntityId =
      EntityExtension::ShowEntity(asset, FollowerEntity::kTypeName, Const::EntityGroup::Item, std::move(params));
  if (onShowEntity) EntityExtension::WhenShown(cell.EntityId, std::move(onShowEntity));
  cell.ActorId = actId;
  cell.ColorId = colorId;
  cell.Moving = false;
}

// --- capacity offer ---

std::string UpgradableUnlockable::RefuseTimesKey() {
  int level = GF::UserData->GetCurrentLevelId();
  return engine::Format("UpgradeCapacityDialog_Refuse_Times_Level_{0}", level);
}

bool UpgradableUnlockable::Check_UpgradeCapacityDialog_RefuseTimes() const {
  int limit = 5;
  if (LevelEntity::Instance && LevelEntity::Instance->BlocksManager()) {
    limit = LevelEntity::Instance->BlocksManager()->closeUpgradeAdsTimes;
  }
  return GF::Setting->GetInt(RefuseTimesKey(), 0) < limit;
}

bool UpgradableUnlockable::CapacityOfferPossible(bool checkRefuses) const {
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  if (!blocks || IsMaxLevel(CapacityItemId) || Capacity() >= MaxCapacity()) return false;
  if (!blocks->CouldShowRoomCapacityDialog()) return false;
  if (checkRefuses && !Check_UpgradeCapacityDialog_RefuseTimes()) return false;
  const LevelHud* hud = LevelHud::Open();
  return hud && hud->HasDialog(UIViews::RoomUpgradeAdsDialog);
}

void UpgradableUnlockable::ShowCapacityOffer(std::string_view roomFrom) {
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  LevelHud* hud = LevelHud::Open();
  if (!blocks || !hud) return;
  const UpgradeData* next = GetNextLevelRow(CapacityItemId);
  const int nextCapacity = next ? std::min(next->ValueA, MaxCapacity()) : Capacity();
  isShowFullAdsDialog = true;
  blocks->RefreshCapacityFullAdsTime();
  engine::Ref<UpgradableUnlockable> self(this);
  UIAction onHide = [self] {
    if (!self) return;
    self->isShowFullAdsDialog = false;
    if (LevelEntity::Instance && LevelEntity::Instance->BlocksManager()) {
      LevelEntity::Instance->BlocksManager()->RefreshCapacityFullAdsTime();
    }
  };
  hud->ShowDialog(UIViews::RoomUpgradeAdsDialog,
                  {CapacityOfferParams::RoomFrom(std::string(roomFrom)), CapacityOfferParams::CurCapcity(Capacity()),
                   CapacityOfferParams::NextCapcity(nextCapacity), CapacityOfferParams::Facility(this),
                   Const::UIParmKey::OnHide(std::move(onHide))});
}

void UpgradableUnlockable::CaculateCloseTime_CapacityAdsDialog() {
  GF::Setting->SetInt(RefuseTimesKey(), GF::Setting->GetInt(RefuseTimesKey(), 0) + 1);
}

void UpgradableUnlockable::UpgradeCapacityByAdsDialog() {
  if (!IsMaxLevel(CapacityItemId)) UpgradeLevel(CapacityItemId, false);
  GF::Setting->SetInt(RefuseTimesKey(), 0);
}

// --- views ---

void UpgradableUnlockable::WriteFollowerCountText(std::string& out) const {
  int fontSize = selectionZoneTrigger ? ZoneLabel::FontSize(selectionZoneTrigger->gameObject()) : 0;
  engine::FormatInto(out, followerRichTextFormat, fontSize + richTextIconOffsetSize,
                     engine::EnumName(FillFollowerType()), FollowerCount(), Capacity());
}

engine::Color UpgradableUnlockable::FollowerCountColor() const {
  return followerCells.IsFull() ? fullRichTextColor : defaultRichTextColor;
}

void UpgradableUnlockable::RefreshFollowerCountText() {
  if (!selectionZoneTrigger) return;
  engine::GameObject& zone = selectionZoneTrigger->gameObject();
  // Rewritten in place: workers walking in and out refresh it many times a second.
  if (engine::TextMesh* label = ZoneLabel::Find(zone)) WriteFollowerCountText(label->text);
  ZoneLabel::SetColor(zone, FollowerCountColor());
  if (!fullSelectionZoneFx) return;
  bool full = followerCells.IsFull();
  if (full && !fullSelectionZoneFx->isPlaying()) fullSelectionZoneFx->Play(true);
  if (!full && fullSelectionZoneFx->isPlaying()) fullSelectionZoneFx->Stop(true);
}

// Upgrading needs this item unlocked and every precondition met; empty references and an empty
// list count as met. The flag is updated even when there is no pad to switch.
void UpgradableUnlockable::RefreshUpgradeSystemState() {
  bool preconditions = std::all_of(upgradeOnPreconditionItems.begin(), upgradeOnPreconditionItems.end(),
                                   [](const engine::Ref<UnlockableItem>& item) { return !item || item->IsUnlocked(); });
  mUpgradeSystemEnable_ = preconditions && IsUnlocked();
  if (!upgradeSelectionTrigger) return;
  upgradeSelectionTrigger->SetTriggerEnable(mUpgradeSystemEnable_);
  if (engine::GameObject* panel = upgradeSelectionTrigger->gameObject().Find("Upgrade")) {
    panel->SetActive(mUpgradeSystemEnable_);
  }
}

void UpgradableUnlockable::RefreshUpgradableState() {
  if (!upgradeSelectionTrigger) return;
  engine::GameObject& pad = upgradeSelectionTrigger->gameObject();
  // A pad without this panel is left entirely alone, so it is not hidden at maximum level either.
  if (!pad.Find("Upgrade/BGPanel")) return;
  // The pad stays for as long as something is left to buy; its panel lights up when a level is
  // affordable now.
  pad.SetActive(!MaxLevelAll() && IsUnlocked());
  if (engine::GameObject* panel = pad.Find("Upgrade/BGPanel")) panel->SetActive(HasUpgradableItem());
}

}  // namespace game
