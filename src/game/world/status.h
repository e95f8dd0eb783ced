#pragma once
// Status: the money statue. Once bought it drops a bundle onto its money table every
// `spawnMoneyInterval` seconds until the table holds `maxStackCount` bundles, and the player
// collects them as at a game room's table (MoneyTableFacility). A full table skips the drop and
// the next interval after a collection drops again. Its upgrade lines set the interval (ValueA
// in milliseconds, from the interval after the one in progress) and the table size; the bundles
// on the table join its record.
//
// It takes no followers and plays no game; the bundle's worth is `addMoneyCount`, with no bonus.

#include <string>
#include <string_view>

#include "game/world/money_table_facility.h"

namespace game {

class Status : public MoneyTableFacility {
 public:
  Status() { maxStackCount = 10; }

  static constexpr std::string_view kTypeName = "Status";
  static constexpr std::string_view kMoneyStackKey = "StatusMoneyStack";

  // --- configuration ---
  float spawnMoneyInterval = 10;
  std::string moneyRichTextFormat = "<sprite name={0}>${1}";

  // --- state ---
  float lastCreateMoneyTime = 0;
  std::string cashIconName2;

  // Drops one bundle now when the table has room.
  void AddMoney();
  // Where a new bundle starts: above the pile's anchor.
  engine::Vector3 GetMoneyPosition() const;
  void WriteMoneyStackLabelText(std::string& out) const override;

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnUnlockTarget() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void InitCells() override;
  void OnLevelChanged(const UpgradeShopTable* row, const UpgradeData* levelRow) override;
  std::string_view MoneyStackKey() const override { return kMoneyStackKey; }
  // A saved table brings back no more than it holds.
  int SavedBundleLimit() const override { return maxStackCount; }

 private:
  // No money is made on a level shown but not played (the menu).
  static bool LevelPlayed();
  // The next drop comes one interval from now; an upgrade lands at the drop after it.
  void StartInterval();

  // The length of the interval in progress, fixed when it started.
  float runningInterval_ = 10;
};

}  // namespace game
