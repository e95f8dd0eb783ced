/*
 * Drops a bundle of money onto a money table at a timed interval, up to a limit on bundles.
 * OnUpdate compares the world clock with the time the current interval began, restarts the
 * interval and calls AddMoney, which gives up when the table is full. Unlocking and unplayed
 * levels also restart the interval, so time spent waiting there never counts towards a drop.
 * Upgrade rows arrive through OnLevelChanged and change the settings that the next interval or the
 * next drop reads.
 */
#include "game/world/status.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/data/upgrade_shop_table.h"
#include "game/util/valuer.h"
#include "game/world/level_entity.h"

namespace game {

namespace {
// Interval levels are written in milliseconds.
constexpr float kSecondsPerLevelUnit = 0.001f;
}  // namespace

void Status::Reflect(engine::FieldVisitor& v) {
  MoneyTableFacility::Reflect(v);
  v.Field("spawnMoneyInterval", spawnMoneyInterval);
  v.Field("maxStackCount", maxStackCount);
  v.Field("moneyRichTextFormat", moneyRichTextFormat);
}

void Status::OnAwake() {
  MoneyTableFacility::OnAwake();
  // The upgrade panel reads the money of one bundle from ValueB.
  for (auto& [id, levels] : upgradeShopTable) {
    for (UpgradeData& level : levels) level.ValueB = addMoneyCount;
  }
}

void Status::InitCells() {
  MoneyTableFacility::InitCells();
  BuildMoneyStackCells();
}

void Status::OnStart() {
  MoneyTableFacility::OnStart();
  // The label text uses this icon name, so it has to be built before the refresh below.
  cashIconName2 = engine::Format("CashStack_{0}", moneyIconId);
  RefreshMoneyStackText();
}

void Status::OnUnlockTarget() {
  MoneyTableFacility::OnUnlockTarget();
  StartInterval();
}

void Status::StartInterval() {
  lastCreateMoneyTime = world().time().time;
  // A copy is taken so that an upgrade in the middle of an interval leaves the current wait alone:
  // going from 10 s to 5 s still finishes the 10 s wait.
  runningInterval_ = spawnMoneyInterval;
}

void Status::OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) {
  MoneyTableFacility::OnLevelChanged(row, levelRow);
  if (!row || !levelRow) return;
  if (row->ItemOPType == UpgradeOpType::SecondValue) {
    // A zero or negative interval would drop a bundle every frame.
    if (levelRow->ValueA <= 0) {
      engine::Log::Error("Status '{0}': upgrade row {1} gives the drop interval {2} ms; it stays {3} s.",
                         gameObject().name(), row->Id, levelRow->ValueA, spawnMoneyInterval);
      return;
    }
    // A ValueA of 2500 gives 2.5 s; runningInterval_ keeps its old length until StartInterval runs
    // again.
    spawnMoneyInterval = static_cast<float>(levelRow->ValueA) * kSecondsPerLevelUnit;
  } else if (row->ItemOPType == UpgradeOpType::StatueTableSize) {
    // Zero is accepted and stops all drops, since even an empty table then counts as full in
    // AddMoney.
    if (levelRow->ValueA < 0) {
      engine::Log::Error("Status '{0}': upgrade row {1} gives the table size {2}; it stays {3}.", gameObject().name(),
                         row->Id, levelRow->ValueA, maxStackCount);
      return;
    }
    maxStackCount = levelRow->ValueA;
    RefreshMoneyStackText();
  }
}

bool Status::LevelPlayed() { return !LevelEntity::Instance || LevelEntity::Instance->IsStart; }

void Status::OnUpdate() {
  MoneyTableFacility::OnUpdate();
  if (!IsUnlocked()) return;
  const float now = world().time().time;
  if (!LevelPlayed()) {
    // Restarted on every update while the level is not played, so the first drop comes a full
    // interval after play begins.
    StartInterval();
    return;
  }
  if (now - lastCreateMoneyTime < runningInterval_) return;
  // Restarted before AddMoney and whether or not a bundle fits, so a full table is tried again one
  // interval later, not every frame.
  StartInterval();
  AddMoney();
}

engine::Vector3 Status::GetMoneyPosition() const {
  const engine::Transform& from = moneyStackSpawnPoint ? *moneyStackSpawnPoint : transform();
  // The offset is in the anchor's local space, so it turns and scales with the anchor.
  return from.TransformPoint(popMoneyTextStartOffset);
}

void Status::AddMoney() {
  if (BundleCount() >= maxStackCount) return;
  const engine::Transform& from = moneyStackSpawnPoint ? *moneyStackSpawnPoint : transform();
  AppendMoneyStack(GetMoneyPosition(), from.rotation());
}

void Status::WriteMoneyStackLabelText(std::string& out) const {
  engine::FormatInto(out, moneyRichTextFormat, cashIconName2, Valuer::ToCoins(MoneyStackValue()));
}

}  // namespace game
