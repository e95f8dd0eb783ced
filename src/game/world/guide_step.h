#pragma once
// GuideStep: one step of a level's tutorial guide, placed in the level under its GuideManager.
// Its type says what the player is asked to do with which facility: pick up homeless people,
// drop them at the dorm, collect participants at the dorm's exit, bring them to a room, hire a
// guard, unlock an item, collect money or buy an upgrade. Each frame of its turn it first waits
// for its condition (the moment the step makes sense: people to pick up, money to pay), then
// for its goal, counted from what the player had when the condition was reached.
//
// It does not draw the line, show the hint or restrict the zones: the manager does that when
// the step tells it the condition was reached, and moves on when the step tells it it is done.

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/data/enums.h"

namespace game {

class GuidePlayer;
class UnlockableItem;

class GuideStep : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GuideStep";
  using StepCallback = std::function<void(GuideStep&)>;

  // --- layout ---
  GuideType guideType = GuideType::CollectHomeless;
  // The dictionary key of the hint shown on the HUD.
  std::string guideDescription;
  // End of the guide line; filled by Init except for BuyGuard (the hire shop's object) and
  // UpgradeItem (the upgrade pad).
  engine::Ref<engine::Transform> destination;
  int amount = 1;
  engine::Ref<UnlockableItem> unlockableItem;
  // The employees-shop row (BuyGuard) or the upgrade row (UpgradeItem) the step is about.
  int buyItemId = 2;

  // --- state ---
  // BuyGuard: the kind of character the employees-shop row hires, filled by Init.
  ActType buyItemType = ActType::None;
  StepCallback mOnConditionsReached, mOnGuideStepFinished;
  // The only zone the player may use while the step guides; 0 for no restriction.
  int TargetTriggerId = 0;
  // The followers or money the player had when the condition was reached.
  int initOwnItemCount = 0;

  // Starts the step afresh and fills the destination and the target zone from the facility; a
  // missing reference is logged and leaves the step without a target.
  void Init(GuidePlayer& player);
  // One frame of the step's turn: condition first, then the goal; nothing once finished.
  void StepUpdate();

  bool Condition() const { return mCondition_; }
  // The first true runs OnConditionReached.
  void SetCondition(bool reached);
  bool IsFinished() const { return mIsFinished_; }
  // The first true runs OnGuideStepFinished.
  void SetIsFinished(bool finished);

  bool CheckConditions() const;
  bool CheckFinished() const;
  // Where the guide line ends: the target zone where the step has one under its destination
  // (a hire shop's counter zone rather than the middle of its building), else the destination.
  engine::Transform* LineEnd() const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void InitFromFacility();
  void InitBuyGuard();
  void OnConditionReached();
  // What the goal counts: followers of the step's kind, or money.
  int OwnItemCount() const;
  bool UnlockTargetReady() const;
  bool UpgradeAffordable() const;
  void LogMissing(std::string_view field) const;

  GuidePlayer* player_ = nullptr;
  // BuyGuard: the zone of the hire shop under the destination.
  engine::Ref<engine::Transform> targetZone_;
  bool mCondition_ = false;
  bool mIsFinished_ = false;
};

}  // namespace game
