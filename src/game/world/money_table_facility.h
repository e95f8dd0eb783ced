#pragma once
// MoneyTableFacility: an upgradable facility with a money table in front of it. Bundles jump
// from where they are made onto a pile on the table, layer by layer; the player standing on the
// table collects them one at a time, each flying to the player and paying as it lands. The
// bundles on the table join the facility's part of the level record, under the key the facility
// names.
//
// It makes no money itself: when a bundle is made, and what one is worth, is the subclass's
// (GameRoomBase pays per elimination, Status drops bundles on a timer). Past `maxStackCount`
// the pile shows nothing more and the extra bundles are only counted.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/world/upgradable_unlockable.h"

namespace engine {
class Collider;
class TextMesh;
class Transform;
}  // namespace engine

namespace framework {
class EntityLogic;
}

namespace game {

class TriggerHelper;

class MoneyTableFacility : public UpgradableUnlockable {
 public:
  // The sound of a bundle landing on the player.
  static constexpr std::string_view kCollectSound = "Collect_Gem_2.wav";

  // --- configuration ---
  int addMoneyCount = 10;
  // Where a new bundle starts, from the point that makes it.
  engine::Vector3 popMoneyTextStartOffset{0, 2, 0};
  engine::Ref<TriggerHelper> moneyTableTrigger;
  engine::Ref<engine::Transform> moneyStackSpawnPoint;
  engine::Ref<engine::TextMesh> moneyTableText;
  engine::Vector3Int moneyStackSize{6, 5, 3};
  engine::Vector3 moneyStackPadding{2, 0.4f, 1};
  float moneyJumpDuration = 1;
  engine::Ease moneyJumpEase = engine::Ease::InOutCubic;
  float moneyJumpHeight = 5;
  float collectMoneyInterval = 0.2f;
  engine::Ease collectMoneyMoveEase = engine::Ease::InCubic;

  // --- state ---
  float lastCollectMoneyTime = 0;
  // Entity ids of the bundles of the pile, bottom first, at most maxStackCount.
  std::vector<int> moneyStack;
  int maxStackCount = 0;
  // Bundles past a full pile: they count in the table's value and pay in full, but show no
  // entity, so they are a number rather than entries.
  int moneyStackOverflow = 0;
  // One layer of pile places, local to moneyStackSpawnPoint.
  std::vector<engine::Vector3> moneyStackCells;
  int moneyIconId = 1;
  std::string moneyStackPfbName;
  float lastViberTime = 0;

  // The value of one bundle as it lands on the player.
  virtual int BundleValue() const { return addMoneyCount; }
  // Every bundle on the table, the pile and its overflow.
  int BundleCount() const { return static_cast<int>(moneyStack.size()) + moneyStackOverflow; }
  // The most bundles a table holds: as many as the value money can count, at today's bundle value.
  int MaxBundleCount() const;
  int MoneyStackValue() const;
  engine::Transform* MoneyTableNode() const;
  int MoneyStackTriggerInstanceId() const;

  // One bundle jumps from `start` onto the next pile place; past a full pile it only counts.
  void AppendMoneyStack(const engine::Vector3& start, const engine::Quaternion& rotation);
  // Where bundle number `n` (0-based) of the pile lies, in world space.
  engine::Vector3 PilePosition(int n) const;
  // The top bundle flies to `playerNode`; it pays when it lands.
  void CollectMoney(engine::Transform& playerNode);
  void ClaimMoneyStep();

  // The pile's label, written into `out` so that the label's own string is rewritten in place
  // as the pile grows.
  virtual void WriteMoneyStackLabelText(std::string& out) const = 0;
  std::string MoneyStackLabelText() const;
  void RefreshMoneyStackText();

  nlohmann::json RecordJsonData() const override;
  void ReloadFromRecord() override;
  void OnAwake() override;
  void OnStart() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The record key of the bundle count.
  virtual std::string_view MoneyStackKey() const = 0;
  // The most bundles a saved table may bring back.
  virtual int SavedBundleLimit() const { return MaxBundleCount(); }
  // A character allowed to collect has stepped onto the table.
  virtual void OnMoneyTableEnter() {}
  // Lays out one layer of the pile from moneyStackSize and moneyStackPadding.
  void BuildMoneyStackCells();

 private:
  void WireMoneyTable();
  // Only the user's character collects, and only where the guide lets it.
  bool MayCollect(engine::Collider& other) const;
  void OnMoneyTableStay(engine::Collider& other);
  void LoadMoneyStack();
  void FlyBundleToPlayer(framework::EntityLogic& bundle, engine::Transform& playerNode);
  void ShowRestoredBundle(int n);
  void ClearMoneyTable();
};

}  // namespace game
