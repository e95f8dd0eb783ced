/*
 * Takes payment from whoever stands in an item's zones and turns it into one remaining price, from
 * which the locked or bought state is derived. OnAwake wires the zone callbacks and subscribes to
 * prerequisites, and OnStart then loads the saved price and replays the state without animation.
 * Live, each stay callback passes a shared timer and goes to the money, follower or ad step. Money
 * and followers go through SetUnlockRemainCount and RefreshUnlockState, while an ad goes through
 * FinishAdUnlock. Both paths end in OnUnlockStateChanged, which hides the zones, wakes waiting
 * items and then swaps the revealed and replaced objects. unlockAnimOn must be set before that
 * call, because it decides whether these changes are animated.
 */
#include "game/world/unlockable_item.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/events/player_event_args.h"
#include "game/data/level_table.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/util/enum_names.h"
#include "game/util/valuer.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/ratings_prompt.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {

// Shared by the reading and the writing of the record, so a new name would lose touch with the
// counts already saved.
constexpr const char* kRemainKey = "UnlockRemainNum";
constexpr int kUnlockExpDots = 50;
// Real seconds between an ad paying for the item and the item opening, without and with the
// camera going to look first (after its own delay).
constexpr float kAdUnlockWait = 0.5f;
constexpr float kAdUnlockFocusWait = 2;
// A zone's price ring lies in the ground plane, turned as an unturned zone is.
const engine::Quaternion kRingOnTheGround = engine::Euler(90, 0, 0);
// Real seconds before the ratings dialog, without and with the camera looking at the item.
constexpr float kRatingsDelay = 0.5f;
constexpr float kRatingsFocusDelay = 2.5f;
// Set once the player went to rate the game: never ask again.
constexpr const char* kClickedRateUsKey = "CLICKED_RATE_US";

void SetCollidersEnabled(engine::GameObject& object, bool enabled) {
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(enabled);
}

// Prefers the running level's live counter and falls back to the stored one while no level or no
// blocks manager exists, so a zone can be judged during loading too.
int CurrentXUnlockTimes() {
  if (LevelEntity::Instance && LevelEntity::Instance->BlocksManager()) {
    return LevelEntity::Instance->BlocksManager()->GetCurrentXUnlockTimes();
  }
  return GameBlocksManager::StoredXUnlockTimes();
}

}  // namespace

// The remaining price and the bought flag are left out on purpose of this list: they come from the
// level record, not from the configuration.
void UnlockableItem::Reflect(engine::FieldVisitor& v) {
  GameLogicBase::Reflect(v);
  v.Field("preUnlockItems", preUnlockItems);
  v.Field("xUnlockTimes", xUnlockTimes);
  v.Field("unlockZoneTriggers", unlockZoneTriggers);
  v.Field("roleIconSize", roleIconSize);
  v.Field("unlockTextFormat", unlockTextFormat);
  v.Field("unlockZoneHideAnimSpeed", unlockZoneHideAnimSpeed);
  v.Field("unlockFollowerMoveSpeed", unlockFollowerMoveSpeed);
  v.Field("unlockFollowerRandomPosOffset", unlockFollowerRandomPosOffset);
  v.Field("showTargetsOnUnlock", showTargetsOnUnlock);
  v.Field("hideTargetsOnUnlock", hideTargetsOnUnlock);
  v.Field("unlockItemType", unlockItemType);
  v.Field("unlockNeedItemNum", unlockNeedItemNum);
  v.Field("unlockStepInterval", unlockStepInterval);
  v.Field("perMinusNum", perMinusNum);
  v.Field("popMoneyEase", popMoneyEase);
  v.Field("popMoneyFxDistanceY", popMoneyFxDistanceY);
  v.Field("popMoneyFxDuration", popMoneyFxDuration);
  v.Field("popRandomRadius", popRandomRadius);
  v.Field("focusWhenUIUnlock", focusWhenUIUnlock);
  v.Field("unlockFocusPoint", unlockFocusPoint);
  v.Field("focusDelay", focusDelay);
  v.Field("unlockSelectionShowEase", unlockSelectionShowEase);
  v.Field("unlockSelectionHideEase", unlockSelectionHideEase);
  v.Field("targetsShowEase", targetsShowEase);
}

// The first zone's id stands for the whole item: a payer in any of the zones is checked against
// this one id. It is 0 when the list is empty or its first entry is null.
int UnlockableItem::UnlockTriggerInstanceId() const {
  TriggerHelper* first = unlockZoneTriggers.empty() ? nullptr : unlockZoneTriggers.front().get();
  return first ? first->GetInstanceID() : 0;
}

engine::Transform* UnlockableItem::UnlockZone() const {
  TriggerHelper* first = unlockZoneTriggers.empty() ? nullptr : unlockZoneTriggers.front().get();
  return first ? &first->transform() : nullptr;
}

void UnlockableItem::OnAwake() {
  GameLogicBase::OnAwake();
  int style = GF::UserData->GetMoneyStyleId();
  cashIconName = engine::Format("USD_{0}", style);
  cashFxPfbName = engine::Format("Effect/Cash_{0}", style);
  lastUnlockStepTime = 0;
  zoneColors_.clear();
  for (auto& ref : unlockZoneTriggers) {
    auto* sprite = ref ? ref->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    // A zone without a sprite, or a null entry, still gets a colour, so that zoneColors_ keeps the
    // same indexes as unlockZoneTriggers. PulseZone relies on that.
    zoneColors_.push_back(sprite ? sprite->color() : engine::Color::White());
  }
  // Forced, because mUnlockUIVisible_ starts as false and a plain request to hide would return
  // early, leaving the zone objects as the level data had them. The colours above must be stored
  // first, since this call already starts the pulse.
  SetUnlockUIVisible(CheckAttachTargetsUnlocked(), false, true);
  // Only an item whose zones are still hidden has something to wait for. Each prerequisite's
  // unlock makes it check the whole condition again, so the order in which they are bought does
  // not matter.
  if (!mUnlockUIVisible_) {
    for (auto& pre : preUnlockItems) {
      if (!pre) continue;
      engine::Ref<UnlockableItem> self(this);
      pre->AddUnlockListener([self](UnlockableItem& item) {
        if (self) self->OnAttachedTargetUnlock(item);
      });
    }
  }
  for (auto& ref : unlockZoneTriggers) {
    TriggerHelper* zone = ref.get();
    if (!zone) continue;
    // Entering restarts the timer, so the first payment comes one unlockStepInterval after
    // stepping in and not at once.
    zone->onEnter = [this](TriggerHelper&, engine::Collider&) { lastUnlockStepTime = world().time().time; };
    zone->onStay = [this](TriggerHelper& z, engine::Collider& other) { OnZoneStay(z, other); };
    zone->onExit = [this](TriggerHelper& z, engine::Collider& other) { OnUnlockSelectionExit(z, other); };
  }
}

void UnlockableItem::OnStart() {
  GameLogicBase::OnStart();
  InitWithJsonData();
}

void UnlockableItem::ReloadFromRecord() {
  GameLogicBase::ReloadFromRecord();
  InitWithJsonData();
}

void UnlockableItem::InitWithJsonData() {
  // The last money step may take up to the whole price more than remained, so a bought item
  // may have kept a count below zero; a count above the price is damage (or a lowered price).
  const int lowest = std::min(0, 1 - unlockNeedItemNum);
  // Notification is forced because a locked item shows no change from the initial false, yet its
  // targets and zones must still be set up. With anim false, neither effects nor the experience
  // award are repeated on load.
  SetUnlockRemainCount(RecordReader().Int(kRemainKey, lowest, std::max(unlockNeedItemNum, 0), unlockNeedItemNum), true,
                       true, false);
}

nlohmann::json UnlockableItem::RecordJsonData() const {
  // A locked item at full price has nothing worth recording. A bought one is written even if its
  // count equals the price, as with a price of 0.
  if (!isUnlocked_ && mUnlockRemainNum_ == unlockNeedItemNum) return nullptr;
  return nlohmann::json{{kRemainKey, mUnlockRemainNum_}};
}

ZonePayer* UnlockableItem::PayerAllowed(engine::Collider& other, int triggerId) {
  ZonePayer* payer = ZonePayer::Of(other);
  return payer && payer->CanTrigger(triggerId) ? payer : nullptr;
}

void UnlockableItem::OnZoneStay(TriggerHelper& zone, engine::Collider& other) {
  ZonePayer* payer = PayerAllowed(other, UnlockTriggerInstanceId());
  // The count is tested rather than the bought flag, because it reaches 0 earlier: an item paid by
  // ad or followers may still be waiting to open and must not take more.
  if (!payer || mUnlockRemainNum_ <= 0) return;
  float now = world().time().time;
  // One timestamp serves all zones and payers of the item, so several payers standing in them do
  // not speed up the payment.
  if (now - lastUnlockStepTime < unlockStepInterval) return;
  lastUnlockStepTime = now;
  if (unlockItemType == ActType::Ads) {
    AdStep(zone);
  } else if (unlockItemType == ActType::None) {
    MoneyStep(zone);
  } else {
    FollowerStep(zone, *payer);
  }
}

void UnlockableItem::MoneyStep(TriggerHelper& zone) {
  int money = GF::UserData->MONEY();
  // The step is limited by the full price, not by what remains. With a price of 25 and steps of 10
  // the count runs 25, 15, 5, -5, so 30 is taken. A player holding only 7 pays 7, and one with
  // nothing stops at the next line.
  int amount = std::min({perMinusNum, unlockNeedItemNum, money});
  if (amount <= 0 || money < amount) return;
  GF::UserData->SetMONEY(money - amount);
  // The last step may take more than what remained; the surplus is the price of a smooth
  // drain and is not given back.
  SetUnlockRemainCount(mUnlockRemainNum_ - amount, true, false, true);
  EntityExtension::ShowParticle("CashBurst",
                                zone.transform().position() + engine::Vector3(0, popMoneyFxDistanceY * 0.3f, 0),
                                popMoneyFxDuration + 0.5f);
  if (mUnlockRemainNum_ <= 0) SendUnlockEvent();
}

void UnlockableItem::FollowerStep(TriggerHelper& zone, ZonePayer& payer) {
  engine::Vector2 r = world().random().insideUnitCircle();
  engine::Vector3 point = zone.transform().position() +
                          engine::Vector3(r.x * unlockFollowerRandomPosOffset, 0, r.y * unlockFollowerRandomPosOffset);
  engine::Ref<UnlockableItem> self(this);
  // On arrival the count is read afresh, not as it was at departure, since other followers may
  // have left meanwhile. The label, the ring and the bought state are refreshed here, so an
  // arrival that finds the count at 0 opens the item.
  bool given = payer.GiveFollower(unlockItemType, point, unlockFollowerMoveSpeed, [self] {
    if (self) self->SetUnlockRemainCount(self->mUnlockRemainNum_, true, false, true);
  });
  // No follower of the wanted kind was handed over, so the price must stay as it is.
  if (!given) return;
  // The count drops as the follower sets off; the item opens when the last one arrives.
  SetUnlockRemainCount(mUnlockRemainNum_ - 1, false, false, true);
  if (mUnlockRemainNum_ <= 0) SendUnlockEvent();
}

void UnlockableItem::AdStep(TriggerHelper&) {
  // The stay callback keeps coming while the player stands here, and this flag stops it from
  // asking for another ad. It is cleared by the reward or by leaving the zone, so after an ad
  // without reward the player steps out and in again to retry.
  if (isLoadingAds) return;
  isLoadingAds = true;
  // The ad path does not pass through SetUnlockRemainCount, so it has to ask for the animated
  // opening itself.
  unlockAnimOn = true;
  const bool hire = IsHireBuilding();
  engine::Ref<UnlockableItem> self(this);
  HudAds::ShowRewardedAd(hire ? ADTriggerPoint::BuyAdsHireBld : ADTriggerPoint::BuyAdsBusStop, [self, hire] {
    if (self) self->OnAdUnlockRewarded(hire);
  });
  HudAds::SendEvent("Ads", {{"Videos", hire ? "HireTap" : "StopTap"}});
}

bool UnlockableItem::IsHireBuilding() const {
  const engine::GameObject* parent = gameObject().parent();
  return parent && parent->name().ends_with("Hire");
}

void UnlockableItem::OnAdUnlockRewarded(bool hire) {
  isLoadingAds = false;
  // Set at once, while the item opens only after the wait: it blocks further steps, and a record
  // taken in between already holds the paid price.
  mUnlockRemainNum_ = 0;
  // The camera goes to look before the item opens, so the player sees it grow.
  float wait = kAdUnlockWait;
  if (focusWhenUIUnlock) {
    FocusCamera();
    // The wait covers the camera's own delay as well. With a focusDelay of 1 the item opens after
    // 1 + 2 = 3 seconds.
    wait = focusDelay + kAdUnlockFocusWait;
  }
  HudAds::SendEvent("Ads", {{"Videos", hire ? "HireSuccess" : "StopSuccess"}});
  engine::Ref<UnlockableItem> self(this);
  world().scheduler().DelayedCall(
      wait,
      [self] {
        if (self) self->FinishAdUnlock();
      },
      this, true);
}

// Updates the label first and then notifies without comparing with the old state. The experience
// award belongs to SetUnlockRemainCount, so this path does not give it.
void UnlockableItem::FinishAdUnlock() {
  RefreshRemainText();
  isUnlocked_ = mUnlockRemainNum_ <= 0;
  OnUnlockStateChanged(isUnlocked_);
  SendUnlockEvent();
}

void UnlockableItem::OnUnlockSelectionExit(TriggerHelper&, engine::Collider& other) {
  if (PayerAllowed(other, UnlockTriggerInstanceId())) isLoadingAds = false;
}

void UnlockableItem::SendUnlockEvent() {
  const LevelTable* row = LevelEntity::Instance ? LevelEntity::Instance->LvData : nullptr;
  // Without a level row the level part is empty and the value is just a dash and the object's
  // name.
  GF::AD->SendEvent("Unlock",
                    {{"Value", engine::Format("{0}-{1}", row ? row->LvPfbName : std::string(), gameObject().name())}});
}

void UnlockableItem::SetUnlockRemainCount(int value, bool refreshStateImmediate, bool forceNotify, bool anim) {
  // Must come before the refresh, whose handlers read it to choose between animating and snapping.
  unlockAnimOn = anim;
  mUnlockRemainNum_ = value;
  if (refreshStateImmediate) RefreshUnlockState(forceNotify);
  // A money step has already marked the item bought by now and earns nothing here; a follower
  // step earns the award as the last follower sets off.
  if (anim && mUnlockRemainNum_ <= 0 && !isUnlocked_) {
    ExperienceAward::FromWorld(transform().position(), kUnlockExpDots, GF::UserData->GetUnlockRoomExp());
  }
}

void UnlockableItem::RefreshUnlockState(bool forceNotify) {
  RefreshRemainText();
  bool unlocked = mUnlockRemainNum_ <= 0;
  bool changed = unlocked != isUnlocked_;
  // Stored before notifying, because waiting items call IsUnlocked on this one from inside the
  // notification and would otherwise still find it locked.
  isUnlocked_ = unlocked;
  if (changed || forceNotify) OnUnlockStateChanged(unlocked);
}

// Changes the flag alone and leaves the remaining price untouched. A later RefreshUnlockState
// derives the flag from the price again and can overrule what was set here.
void UnlockableItem::SetUnlockState(bool unlocked, bool forceNotify) {
  bool changed = unlocked != isUnlocked_;
  isUnlocked_ = unlocked;
  if (changed || forceNotify) OnUnlockStateChanged(unlocked);
}

std::string UnlockableItem::RemainText() const {
  if (unlockItemType == ActType::Ads) return {};
  // Money uses the icon of the player's money style chosen in OnAwake, while followers use the
  // name of their enum value, so a sprite of that name is expected.
  std::string icon = unlockItemType == ActType::None ? cashIconName : std::string(engine::EnumName(unlockItemType));
  return engine::Format(unlockTextFormat, roleIconSize, icon, Valuer::ToCoins(mUnlockRemainNum_));
}

float UnlockableItem::UnlockProgress() const {
  // A free item counts as fully paid, which also avoids dividing by zero. For a price of 25, 5
  // remaining gives 0.8, and an overpaid -5 gives 1.2, clamped to 1.
  if (unlockNeedItemNum <= 0) return 1;
  return std::clamp(1 - static_cast<float>(mUnlockRemainNum_) / static_cast<float>(unlockNeedItemNum), 0.0f, 1.0f);
}

void UnlockableItem::RefreshRemainText() {
  // An ad item keeps its own label and pays no price to show the filling of.
  const bool ads = unlockItemType == ActType::Ads;
  const std::string text = ads ? std::string() : RemainText();
  const float progress = UnlockProgress();
  for (auto& zone : unlockZoneTriggers) {
    if (!zone) continue;
    if (!ads) ZoneLabel::SetText(zone->gameObject(), text);
    if (auto* ring = zone->gameObject().GetComponentInChildren<CircleProgressBar>(true)) {
      ring->gameObject().SetActive(!ads);
      // Flat on the ground with twelve o'clock up the screen, whichever way the facility faces,
      // so every ring fills like a watch seen from the camera.
      ring->transform().SetRotation(kRingOnTheGround);
      ring->SetFillAmount(progress);
    }
  }
}

bool UnlockableItem::CheckAttachTargetsUnlocked() const {
  // An item with a trip threshold ignores its prerequisites and its own bought flag here, so
  // CheckXUnlock tests that flag before asking.
  if (xUnlockTimes != -1) return CurrentXUnlockTimes() >= xUnlockTimes;
  if (isUnlocked_) return false;
  // A null entry counts as met and an empty list is met at once, so an item without prerequisites
  // shows its zone from the start.
  return std::all_of(preUnlockItems.begin(), preUnlockItems.end(),
                     [](const engine::Ref<UnlockableItem>& item) { return !item || item->IsUnlocked(); });
}

void UnlockableItem::OnUnlockStateChanged(bool unlocked) {
  // At load the item replays its state without animation; zones only shrink or grow live.
  if (unlocked) {
    // The zones go first, then the waiting items are told, and the item's own targets change last,
    // through the virtual OnUnlockTarget.
    SetUnlockUIVisible(false, unlockAnimOn, false);
    // Copied: a listener may add listeners of its own.
    std::vector<UnlockCallback> listeners = mAttachedTargetOnUnlock_;
    for (auto& listener : listeners) listener(*this);
    OnUnlockTarget();
  } else {
    SetUnlockUIVisible(CheckAttachTargetsUnlocked(), unlockAnimOn, false);
    OnLockTarget();
    RefreshRemainText();
  }
}

void UnlockableItem::OnAttachedTargetUnlock(UnlockableItem& item) {
  // At load every item replays its state without animation; only a live unlock animates the
  // zones that waited for it.
  SetUnlockUIVisible(CheckAttachTargetsUnlocked(), item.unlockAnimOn, false);
}

void UnlockableItem::CheckXUnlock(int times) {
  // With the default threshold of -1 any count from 0 up passes, and the prerequisites then decide
  // whether the zones show.
  if (!isUnlocked_ && times >= xUnlockTimes) SetUnlockUIVisible(CheckAttachTargetsUnlocked(), true, false);
}

void UnlockableItem::SetUnlockUIVisible(bool active, bool anim, bool forceRefresh) {
  if (!forceRefresh && mUnlockUIVisible_ == active) return;
  mUnlockUIVisible_ = active;
  engine::TweenManager& tweens = world().tweens();
  for (std::size_t i = 0; i < unlockZoneTriggers.size(); ++i) {
    TriggerHelper* zone = unlockZoneTriggers[i].get();
    if (!zone) continue;
    PulseZone(*zone, i, active);
    engine::GameObject& object = zone->gameObject();
    engine::Transform& t = zone->transform();
    // A hide still under way would otherwise switch the zone off at its end, even though it is now
    // being shown.
    tweens.Kill(t);
    if (!anim) {
      object.SetActive(active);
      // Scale 1 is set for hidden zones too. A later animated show then has no distance to cover
      // and appears at once, while a zone hidden by animation grows back from 0.
      t.SetLocalScale(engine::Vector3(1));
      continue;
    }
    if (active) {
      object.SetActive(true);
      SetCollidersEnabled(object, true);
      // Time follows the distance left: at the default speed of 2, growing from 0 takes 0.5
      // seconds and from a half-finished 0.5 takes 0.25.
      float duration = std::abs(t.localScale().x - 1) / unlockZoneHideAnimSpeed;
      tweens.Scale(t, 1.0f, duration).SetEase(unlockSelectionShowEase);
    } else {
      // Switched off before the shrinking starts, so that the closing zone no longer reacts. The
      // object itself stays active until the tween ends, or the animation would not be seen.
      SetCollidersEnabled(object, false);
      float duration = std::abs(t.localScale().x) / unlockZoneHideAnimSpeed;
      engine::Ref<engine::GameObject> zoneObject(&object);
      tweens.Scale(t, 0.0f, duration).SetEase(unlockSelectionHideEase).OnComplete([zoneObject] {
        if (zoneObject) zoneObject->SetActive(false);
      });
    }
  }
  if (active) {
    FocusOnShownZone();
  } else if (LevelEntity::Instance) {
    CheckRatings(true);
  }
}

void UnlockableItem::FocusOnShownZone() {
  // Zones that appear while the level is still being set up do not move the camera; only those
  // shown after the start do.
  if (!focusWhenUIUnlock || !LevelEntity::Instance || !LevelEntity::Instance->IsStart) return;
  engine::Transform* point = unlockFocusPoint.get();
  // The glass bridge's pieces show one after another; looking at each would never end.
  if (point && point->gameObject().parent() && point->gameObject().parent()->name() == "WholeBridge") return;
  FocusCamera();
}

void UnlockableItem::FocusCamera() {
  engine::Transform* point = unlockFocusPoint.get();
  CameraSwitcher* switcher =
      CameraFollower::Instance ? CameraFollower::Instance->gameObject().GetComponent<CameraSwitcher>() : nullptr;
  // Looks at the item itself when no focus point is set, and does nothing when there is no camera
  // follower or it has no switcher.
  if (switcher) switcher->FocusUnlockPoint(point ? *point : transform(), focusDelay);
}

void UnlockableItem::CheckRatings(bool active) {
  GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  if (!blocks) return;
  const int now = RatingsPrompt::Now(world());
  // The time of the last offer is shared by all items, so one item's offer holds back the others
  // as well.
  if (static_cast<float>(now) < static_cast<float>(RatingsPrompt::lastShowTime) + blocks->rateColddownTime) return;
  // Even a prompt stopped below waits out the next cool-down.
  RatingsPrompt::lastShowTime = now;
  if (!LevelEntity::FirstGuideFinished() || GF::Setting->GetBool(kClickedRateUsKey, false)) return;
  if (RatingsPrompt::ShowTimes() >= blocks->rateShowTimes || isLoadingRatings) return;
  // Items tied to the trip counter do not ask for a rating, nor do zones hidden before the level
  // has started.
  if (!active || xUnlockTimes != -1 || !LevelEntity::Instance->IsStart) return;
  isLoadingRatings = true;
  // With the camera move the delay grows by focusDelay: a value of 1 gives 1 + 2.5 = 3.5 seconds,
  // so the dialog does not cover the view.
  const float delay = focusWhenUIUnlock ? focusDelay + kRatingsFocusDelay : kRatingsDelay;
  engine::Ref<UnlockableItem> self(this);
  RatingsPrompt::Offer(world(), delay, [self] {
    if (self) self->isLoadingRatings = false;
  });
  RatingsPrompt::CountShow();
}

void UnlockableItem::PulseZone(TriggerHelper& zone, std::size_t index, bool on) {
  auto* sprite = zone.gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite || index >= zoneColors_.size()) return;
  // The pulse is registered on the sprite and the scaling on the transform, so stopping one leaves
  // the other running.
  world().tweens().Kill(*sprite);
  engine::Color base = zoneColors_[index];
  // Back to the stored colour first. Starting from the current, half-faded one would make the zone
  // dimmer with each restart, and a zone being hidden keeps its full colour.
  sprite->SetColor(base);
  if (!on) return;
  engine::Color dim = base;
  // A zone with alpha 1 swings between 1 and 0.6, taking 0.9 seconds each way, until it is
  // stopped.
  dim.a *= 0.6f;
  engine::Ref<engine::SpriteRenderer> target(sprite);
  world()
      .tweens()
      .To([target] { return target ? target->color() : engine::Color::White(); },
          [target](engine::Color c) {
            if (target) target->SetColor(c);
          },
          dim, 0.9f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(*sprite);
}

void UnlockableItem::OnUnlockTarget() {
  if (unlockAnimOn) {
    EntityExtension::ShowParticle("UnlockSparkle", transform().position(), 2.0f);
    // Set before the two calls below, which may already count down for null entries. With two
    // objects to show and one to hide it starts at 3, and the unlocked event waits for the slowest
    // of them.
    unlockAnimCountdown_ = static_cast<int>(showTargetsOnUnlock.size() + hideTargetsOnUnlock.size());
    ShowTargets(true);
    HideTargets(true);
    if (unlockAnimCountdown_ == 0) FireUnlocked();
  } else {
    ShowTargets(false);
    HideTargets(false);
    FireUnlocked();
  }
  // Characters are spawned right away and do not wait for the growing objects or for the unlocked
  // event.
  SpawnCharacters();
}

void UnlockableItem::ShowTargets(bool anim) {
  for (auto& ref : showTargetsOnUnlock) {
    engine::GameObject* target = ref.get();
    if (!target) {
      // Null entries were included in the total, so they must be counted off here or the event
      // would never come.
      if (anim) CountDownUnlockAnim();
      continue;
    }
    target->SetActive(true);
    engine::Transform& t = target->transform();
    world().tweens().Kill(t);
    if (!anim) {
      t.SetLocalScale(engine::Vector3(1));
      continue;
    }
    // Starts flat on the ground with full width and depth, so the object rises upwards instead of
    // swelling from a point.
    t.SetLocalScale(engine::Vector3(1, 0, 1));
    engine::Ref<UnlockableItem> self(this);
    world().tweens().ScaleY(t, 1.0f, 1.0f).SetEase(targetsShowEase).OnComplete([self] {
      if (self) self->CountDownUnlockAnim();
    });
  }
}

void UnlockableItem::HideTargets(bool anim) {
  for (auto& ref : hideTargetsOnUnlock) {
    engine::GameObject* target = ref.get();
    if (!target) {
      if (anim) CountDownUnlockAnim();
      continue;
    }
    if (!anim) {
      target->SetActive(false);
      continue;
    }
    // The replaced object stops blocking as soon as it begins to shrink, not when it is gone.
    // OnLockTarget switches its colliders on again.
    SetCollidersEnabled(*target, false);
    engine::Transform& t = target->transform();
    world().tweens().Kill(t);
    // Shrinking takes as many seconds as the object's height scale, but at most 1: a scale of 0.4
    // takes 0.4 seconds and a scale of 3 takes 1.
    float duration = std::min(1.0f, std::abs(t.localScale().y));
    engine::Ref<UnlockableItem> self(this);
    // The object and the item are checked separately at the end, as either may be gone by then
    // without the other.
    engine::Ref<engine::GameObject> hidden(target);
    world().tweens().ScaleY(t, 0.0f, duration).SetEase(targetsShowEase).OnComplete([self, hidden] {
      if (hidden) hidden->SetActive(false);
      if (self) self->CountDownUnlockAnim();
    });
  }
}

void UnlockableItem::CountDownUnlockAnim() {
  if (--unlockAnimCountdown_ == 0) FireUnlocked();
}

void UnlockableItem::FireUnlocked() { GF::Event->Fire(this, PlayerEventArgs::Fill(PlayerEventType::OnUnlocked)); }

// Undoes everything a purchase changed, so a reload can take a bought item back to locked. Height
// and colliders are restored because an animated hide leaves the object flat and without
// collision.
void UnlockableItem::OnLockTarget() {
  for (auto& ref : showTargetsOnUnlock) {
    if (ref) ref->SetActive(false);
  }
  for (auto& ref : hideTargetsOnUnlock) {
    engine::GameObject* target = ref.get();
    if (!target) continue;
    target->transform().SetLocalScale(engine::Vector3(1));
    target->SetActive(true);
    SetCollidersEnabled(*target, true);
  }
  HideAllCharacters();
}

}  // namespace game
