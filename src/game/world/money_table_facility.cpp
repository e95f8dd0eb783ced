/*
 * Runs a table on which money piles up as bundles until the player stands at it and collects them
 * one by one. The first maxStackCount bundles are shown entities whose ids lie in moneyStack in
 * pile order; those beyond are merely counted in moneyStackOverflow. AppendMoneyStack adds to this
 * store, CollectMoney takes from its top, and the money is paid by ClaimMoneyStep at the end of a
 * bundle's flight. The record keeps the number of bundles, from which LoadMoneyStack rebuilds both
 * parts. Entities may show late, so the callbacks hold Refs and test them.
 */
#include "game/world/money_table_facility.h"

#include <algorithm>
#include <limits>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/world/entity_extension.h"
#include "game/world/sample_entity.h"
#include "game/world/sound_extension.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"

namespace game {

namespace {

// Collected bundles fly to a point this high above the player.
constexpr float kCollectHeight = 2;
constexpr int kCollectVibrateMs = 50;
// Pile places sit this far above the table.
constexpr float kPileLift = 0.2f;

// The bundle behind an id, when it is shown; null while loading or gone.
framework::EntityLogic* ShownBundle(int entityId) {
  // Id 0 is what CollectMoney passes for a bundle taken from the overflow, which has no entity.
  if (entityId <= 0) return nullptr;
  framework::Entity* entity = GF::Entity->GetEntity(entityId);
  return entity ? entity->logic() : nullptr;
}

}  // namespace

void MoneyTableFacility::Reflect(engine::FieldVisitor& v) {
  UpgradableUnlockable::Reflect(v);
  v.Field("addMoneyCount", addMoneyCount);
  v.Field("popMoneyTextStartOffset", popMoneyTextStartOffset);
  v.Field("moneyTableTrigger", moneyTableTrigger);
  v.Field("moneyStackSpawnPoint", moneyStackSpawnPoint);
  v.Field("moneyTableText", moneyTableText);
  v.Field("moneyStackSize", moneyStackSize);
  v.Field("moneyStackPadding", moneyStackPadding);
  v.Field("moneyJumpDuration", moneyJumpDuration);
  v.Field("moneyJumpEase", moneyJumpEase);
  v.Field("moneyJumpHeight", moneyJumpHeight);
  v.Field("collectMoneyInterval", collectMoneyInterval);
  v.Field("collectMoneyMoveEase", collectMoneyMoveEase);
}

// --- derived values ---

int MoneyTableFacility::MaxBundleCount() const { return std::numeric_limits<int>::max() / std::max(1, BundleValue()); }

int MoneyTableFacility::MoneyStackValue() const {
  // A bonus raised after the table filled may lift its value past what money counts.
  const long long value = static_cast<long long>(BundleCount()) * BundleValue();
  // The product is formed in 64 bits and then capped: 100,000 bundles of 30,000 would make
  // 3,000,000,000 and are reported as 2,147,483,647.
  return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

engine::Transform* MoneyTableFacility::MoneyTableNode() const {
  return moneyTableTrigger ? &moneyTableTrigger->transform() : nullptr;
}

int MoneyTableFacility::MoneyStackTriggerInstanceId() const {
  return moneyTableTrigger ? moneyTableTrigger->GetInstanceID() : 0;
}

// --- life cycle ---

void MoneyTableFacility::OnAwake() {
  UpgradableUnlockable::OnAwake();
  ClearMoneyTable();
  lastCollectMoneyTime = 0;
}

// Lays out one layer of the pile, centred on the spawn point. Without a spawn point the list stays
// empty, and PilePosition then answers with the table's own position.
void MoneyTableFacility::BuildMoneyStackCells() {
  moneyStackCells.clear();
  if (!moneyStackSpawnPoint) return;
  const int x = moneyStackSize.x;
  const int z = moneyStackSize.z;
  const float px = moneyStackPadding.x;
  const float pz = moneyStackPadding.z;
  // Columns run along x first, then rows along z. With x = 2, z = 3 and a padding of 1, the six
  // cells have x at -0.5 and 0.5 and z at -1, 0 and 1.
  for (int i = 0; i < x * z; ++i) {
    moneyStackCells.emplace_back(px * (i % x) - (px * x * 0.5f - px * 0.5f), kPileLift,
                                 pz * (i / x) - (pz * z * 0.5f - pz * 0.5f));
  }
}

void MoneyTableFacility::OnStart() {
  UpgradableUnlockable::OnStart();
  WireMoneyTable();
  // The prefab name must be set before LoadMoneyStack, which shows the saved bundles with it.
  moneyIconId = GF::UserData->GetMoneyStyleId();
  moneyStackPfbName = engine::Format("Effect/Cash_{0}", moneyIconId);
  RefreshMoneyStackText();
  LoadMoneyStack();
}

nlohmann::json MoneyTableFacility::RecordJsonData() const {
  nlohmann::json record = UpgradableUnlockable::RecordJsonData();
  if (!IsUnlocked()) return record;
  if (record.is_null()) record = nlohmann::json::object();
  // Bundles are saved, not money, so a restored bundle is worth whatever BundleValue gives when it
  // is collected.
  record[std::string(MoneyStackKey())] = BundleCount();
  return record;
}

void MoneyTableFacility::ReloadFromRecord() {
  // A pooled level shown again starts from its record, not from the table the last showing
  // left: the old bundles go before the saved ones come back.
  for (int id : moneyStack) {
    if (id != 0) EntityExtension::HideEntitySafe(id);
  }
  // Clearing merely forgets the ids and hides nothing, so it has to come after the loop above.
  ClearMoneyTable();
  UpgradableUnlockable::ReloadFromRecord();
  LoadMoneyStack();
}

void MoneyTableFacility::ClearMoneyTable() {
  moneyStack.clear();
  moneyStackOverflow = 0;
}

void MoneyTableFacility::LoadMoneyStack() {
  const int saved = RecordReader().Count(MoneyStackKey(), SavedBundleLimit()).value_or(0);
  if (saved <= 0) return;
  // The pile shows its bundles; the rest lie past it, as on a table that filled in play.
  const int shown = std::min(saved, maxStackCount);
  // The index serves as the pile place, so the table must be empty here. With 130 saved and a
  // maxStackCount of 100, 100 bundles are shown and 30 go to the overflow.
  for (int i = 0; i < shown; ++i) ShowRestoredBundle(i);
  moneyStackOverflow = saved - shown;
  RefreshMoneyStackText();
}

void MoneyTableFacility::ShowRestoredBundle(int n) {
  const engine::Vector3 rotation = moneyStackSpawnPoint ? moneyStackSpawnPoint->eulerAngles() : engine::Vector3(0);
  moneyStack.push_back(
      EntityExtension::ShowEntity(moneyStackPfbName, SampleEntity::kTypeName, Const::EntityGroup::Effect,
                                  {ShowParams::Position(PilePosition(n)), ShowParams::Rotation(rotation)}));
}

// --- the pile ---

engine::Vector3 MoneyTableFacility::PilePosition(int n) const {
  if (!moneyStackSpawnPoint || moneyStackCells.empty()) return transform().position();
  // The remainder picks the cell and the quotient the layer: with 6 cells, bundle 14 lies in cell
  // 2, two layers up. Layers rise along the world's up axis, even on a tilted spawn point.
  const int perLayer = static_cast<int>(moneyStackCells.size());
  return moneyStackSpawnPoint->TransformPoint(moneyStackCells[n % perLayer]) +
         engine::Vector3(0, 1, 0) * (moneyStackPadding.y * static_cast<float>(n / perLayer));
}

void MoneyTableFacility::AppendMoneyStack(const engine::Vector3& start, const engine::Quaternion& rotation) {
  const int n = static_cast<int>(moneyStack.size());
  if (n >= maxStackCount) {
    // The cap keeps the pile's worth within an int at the current value: at 5 a bundle, counting
    // stops at 429,496,729.
    if (BundleCount() < MaxBundleCount()) ++moneyStackOverflow;
    RefreshMoneyStackText();
    return;
  }
  // Taken before the id is pushed, so a bundle's place matches its index in moneyStack.
  const engine::Vector3 target = PilePosition(n);
  const int id =
      EntityExtension::ShowEntity(moneyStackPfbName, SampleEntity::kTypeName, Const::EntityGroup::Effect,
                                  {ShowParams::Position(start), ShowParams::Rotation(engine::EulerAngles(rotation))});
  moneyStack.push_back(id);
  engine::Ref<MoneyTableFacility> self(this);
  EntityExtension::WhenShown(id, [self, target](framework::EntityLogic& bundle) {
    if (!self) return;
    engine::Transform& at = bundle.gameObject().transform();
    engine::TweenManager& tweens = bundle.world().tweens();
    tweens.Kill(at);
    const engine::Quaternion tableRotation =
        self->MoneyTableNode() ? self->MoneyTableNode()->rotation() : at.rotation();
    // Turning takes half the jump's time, so the bundle is already aligned with the table when it
    // lands.
    tweens.Rotate(at, tableRotation, self->moneyJumpDuration * 0.5f).SetTarget(at);
    tweens.Jump(at, target, self->moneyJumpHeight, 1, self->moneyJumpDuration)
        .SetEase(self->moneyJumpEase)
        .SetTarget(at);
  });
  RefreshMoneyStackText();
}

// --- collecting ---

void MoneyTableFacility::WireMoneyTable() {
  if (!moneyTableTrigger) return;
  moneyTableTrigger->onEnter = [this](TriggerHelper&, engine::Collider& other) {
    if (MayCollect(other)) OnMoneyTableEnter();
  };
  moneyTableTrigger->onStay = [this](TriggerHelper&, engine::Collider& other) { OnMoneyTableStay(other); };
}

bool MoneyTableFacility::MayCollect(engine::Collider& other) const {
  if (!other.gameObject().CompareTag("Player")) return false;
  auto* player = other.gameObject().GetComponent<PlayerEntity>();
  // An object tagged "Player" without a PlayerEntity may collect too; one that has it must be
  // allowed this trigger.
  return !player || player->CanTrigger(MoneyStackTriggerInstanceId());
}

void MoneyTableFacility::OnMoneyTableStay(engine::Collider& other) {
  if (!MayCollect(other)) return;
  const float now = world().time().time;
  // A lastCollectMoneyTime of 0 means nothing was collected yet, so the first bundle needs no
  // wait. With an interval of 0.1, a bundle taken at 10.00 blocks the call at 10.05 but not the
  // one at 10.12.
  if (now - lastCollectMoneyTime <= collectMoneyInterval && lastCollectMoneyTime > 0) return;
  // Leaves before the time is stamped, so standing at an empty table doesn't delay the next
  // bundle.
  if (BundleCount() == 0) return;
  lastCollectMoneyTime = now;
  CollectMoney(other.gameObject().transform());
}

void MoneyTableFacility::CollectMoney(engine::Transform& playerNode) {
  if (BundleCount() == 0) return;
  // The overflow lies on top of the pile.
  int id = 0;
  if (moneyStackOverflow > 0) {
    --moneyStackOverflow;
  } else {
    // The count isn't zero and the overflow is, so the pile holds at least one id.
    id = moneyStack.back();
    moneyStack.pop_back();
  }
  if (framework::EntityLogic* bundle = ShownBundle(id)) {
    FlyBundleToPlayer(*bundle, playerNode);
    return;
  }
  // A bundle that never showed (past a full pile) or is still landing is swapped for a fresh one
  // from the top of the pile, so every popped bundle pays exactly once.
  if (id != 0) EntityExtension::HideEntitySafe(id);
  // Without a spawn point there is nowhere to show a fresh bundle, so its money is paid at once,
  // without a flight.
  if (!moneyStackSpawnPoint) {
    ClaimMoneyStep();
    return;
  }
  const engine::Vector3 top =
      moneyStackSpawnPoint->position() + engine::Vector3(0, 1, 0) * (moneyStackPadding.y * moneyStackSize.y);
  const int fresh = EntityExtension::ShowEntity(
      moneyStackPfbName, SampleEntity::kTypeName, Const::EntityGroup::Effect,
      {ShowParams::Position(top), ShowParams::Rotation(moneyStackSpawnPoint->eulerAngles())});
  engine::Ref<MoneyTableFacility> self(this);
  engine::Ref<engine::Transform> target(&playerNode);
  EntityExtension::WhenShown(fresh, [self, target](framework::EntityLogic& bundle) {
    if (!self) return;
    // The bundle has already left the count, so it is still paid when the player's node is gone.
    if (!target) {
      EntityExtension::HideEntitySafe(bundle.Id());
      self->ClaimMoneyStep();
      return;
    }
    self->FlyBundleToPlayer(bundle, *target);
  });
}

void MoneyTableFacility::FlyBundleToPlayer(framework::EntityLogic& bundle, engine::Transform& playerNode) {
  engine::Transform& at = bundle.gameObject().transform();
  engine::TweenManager& tweens = bundle.world().tweens();
  tweens.Kill(at);
  // The goal is fixed at the start and doesn't follow a moving player. The flight takes a tenth of
  // a second per unit, so 5 units take 0.5 seconds.
  const engine::Vector3 to = playerNode.position() + playerNode.up() * kCollectHeight;
  const float duration = glm::distance(at.position(), to) * 0.1f;
  const int id = bundle.Id();
  engine::Ref<MoneyTableFacility> self(this);
  // The bundle is hidden by id even when the table is gone by then; only the payment needs the
  // table.
  tweens.Move(at, to, duration).SetEase(collectMoneyMoveEase).SetTarget(at).OnComplete([self, id] {
    EntityExtension::HideEntitySafe(id);
    if (self) self->ClaimMoneyStep();
  });
}

void MoneyTableFacility::ClaimMoneyStep() {
  GF::UserData->AddMONEY(BundleValue());
  RefreshMoneyStackText();
  const float now = world().time().time;
  // Limits just the sound and vibration: bundles arriving close together are each paid but are
  // heard and felt once per interval.
  if (now - lastViberTime > collectMoneyInterval) {
    lastViberTime = now;
    SoundExtension::PlayEffect(kCollectSound);
    SoundExtension::PlayVibrate(kCollectVibrateMs);
  }
}

std::string MoneyTableFacility::MoneyStackLabelText() const {
  std::string text;
  WriteMoneyStackLabelText(text);
  return text;
}

void MoneyTableFacility::RefreshMoneyStackText() {
  engine::TextMesh* label = moneyTableText.get();
  // Falls back to a label found from the trigger's object when none is assigned; with neither, the
  // text is simply not shown.
  if (!label && moneyTableTrigger) label = ZoneLabel::Find(moneyTableTrigger->gameObject());
  if (label) WriteMoneyStackLabelText(label->text);
}

}  // namespace game
