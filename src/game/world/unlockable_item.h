#pragma once
// UnlockableItem: a level object the player buys by standing in its zone — with money taken
// step by step, with followers of one kind taken one by one, or with one rewarded ad. When the
// price is paid the zone shrinks away, the objects it reveals grow in, the objects it replaces
// shrink out, and items that waited for it show their own zones. The remaining price is the
// item's part of the level record.
//
// It does not move the player or its followers (the ZonePayer in the zone does), and it does not
// save the record (the level assembles it from RecordJsonData).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/world/game_logic_base.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TriggerHelper;
class ZonePayer;

class UnlockableItem : public GameLogicBase {
 public:
  static constexpr std::string_view kTypeName = "UnlockableItem";
  using UnlockCallback = std::function<void(UnlockableItem&)>;

  // --- configuration ---
  std::vector<engine::Ref<UnlockableItem>> preUnlockItems;
  int xUnlockTimes = -1;
  std::vector<engine::Ref<TriggerHelper>> unlockZoneTriggers;
  int roleIconSize = 50;
  std::string unlockTextFormat = "<size={0}><sprite name={1}></size>{2}";
  float unlockZoneHideAnimSpeed = 2;
  float unlockFollowerMoveSpeed = 15;
  float unlockFollowerRandomPosOffset = 2;
  std::vector<engine::Ref<engine::GameObject>> showTargetsOnUnlock;
  std::vector<engine::Ref<engine::GameObject>> hideTargetsOnUnlock;
  ActType unlockItemType = ActType::HomelessCharacter;
  int unlockNeedItemNum = 2;
  float unlockStepInterval = 0.1f;
  int perMinusNum = 10;
  engine::Ease popMoneyEase = engine::Ease::InCubic;
  float popMoneyFxDistanceY = 3;
  float popMoneyFxDuration = 0.5f;
  float popRandomRadius = 2;
  bool focusWhenUIUnlock = false;
  engine::Ref<engine::Transform> unlockFocusPoint;
  float focusDelay = 0;
  engine::Ease unlockSelectionShowEase = engine::Ease::OutElastic;
  engine::Ease unlockSelectionHideEase = engine::Ease::InElastic;
  engine::Ease targetsShowEase = engine::Ease::OutElastic;

  // --- state ---
  std::string cashIconName;
  std::string cashFxPfbName;
  float lastUnlockStepTime = 0;
  bool unlockAnimOn = false;
  bool isLoadingAds = false;
  // A ratings prompt from this item is waiting or open.
  bool isLoadingRatings = false;

  bool IsUnlocked() const { return isUnlocked_; }
  void SetIsUnlocked(bool unlocked) { isUnlocked_ = unlocked; }
  bool UnlockUIVisible() const { return mUnlockUIVisible_; }
  int UnlockRemainNum() const { return mUnlockRemainNum_; }
  int UnlockTriggerInstanceId() const;
  engine::Transform* UnlockZone() const;
  int TriggerInstanceId() const override { return 0; }

  // Items whose zone waits for this one add themselves here.
  void AddUnlockListener(UnlockCallback callback) { mAttachedTargetOnUnlock_.push_back(std::move(callback)); }

  void SetUnlockRemainCount(int value, bool refreshStateImmediate, bool forceNotify, bool anim);
  void RefreshUnlockState(bool forceNotify);
  void SetUnlockState(bool unlocked, bool forceNotify);
  void RefreshRemainText();
  bool CheckAttachTargetsUnlocked() const;
  // The text the price label of every zone shows now (empty for ad items, which keep theirs).
  std::string RemainText() const;
  // How much of the price has been paid, 0 to 1: what the ring round each zone's label shows,
  // so a player who walks across a zone sees what it took.
  float UnlockProgress() const;
  // Offers the ratings dialog as the zone hides: not within the blocks manager's cool-down of
  // the last offer, not before the first guide is done or after the player went to rate, not
  // beyond the level's number of offers, one at a time.
  void CheckRatings(bool active);

  nlohmann::json RecordJsonData() const override;
  void InitWithJsonData();

  virtual void OnUnlockStateChanged(bool unlocked);
  virtual void OnAttachedTargetUnlock(UnlockableItem& item);
  virtual void OnUnlockTarget();
  virtual void OnLockTarget();
  virtual void OnUnlockSelectionExit(TriggerHelper& zone, engine::Collider& other);
  virtual void SetUnlockUIVisible(bool active, bool anim, bool forceRefresh);
  virtual void CheckXUnlock(int times);

  void OnAwake() override;
  void OnStart() override;
  void ReloadFromRecord() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The payer in `other` when it may use `triggerId`, else null.
  static ZonePayer* PayerAllowed(engine::Collider& other, int triggerId);

 private:
  void OnZoneStay(TriggerHelper& zone, engine::Collider& other);
  void MoneyStep(TriggerHelper& zone);
  void FollowerStep(TriggerHelper& zone, ZonePayer& payer);
  void AdStep(TriggerHelper& zone);
  // Hiring buildings stand under an object whose name ends with "Hire".
  bool IsHireBuilding() const;
  void OnAdUnlockRewarded(bool hire);
  void FinishAdUnlock();
  void SendUnlockEvent();
  void FireUnlocked();
  void ShowTargets(bool anim);
  void HideTargets(bool anim);
  void CountDownUnlockAnim();
  // Locked zones breathe gently so the eye finds them; the pulse is on the sprite's colour, so
  // it never fights the zone's own scale animations.
  void PulseZone(TriggerHelper& zone, std::size_t index, bool on);
  // A zone that appears mid-game may ask the camera to show it.
  void FocusOnShownZone();
  void FocusCamera();

  bool isUnlocked_ = false;
  bool mUnlockUIVisible_ = false;
  int mUnlockRemainNum_ = 0;
  int unlockAnimCountdown_ = 0;
  std::vector<UnlockCallback> mAttachedTargetOnUnlock_;
  std::vector<engine::Color> zoneColors_;
};

}  // namespace game
