/*
 * Opens and closes a door to a mini-game according to a countdown heard from elsewhere or a
 * rewarded ad. Counts arrive through SubwayTimeListeners while the component is enabled, and
 * ShowSubwayTime opens the door at zero; standing on the ad pad fills stayTime until an ad is
 * requested, whose callback opens it too. isAvailable is the shared gate: it stops the pad and a
 * second opening, and it lets the player in. Walking in clears it and hands the HUD a return
 * action, which ends in SubwayReturn and Close.
 */
#include "game/world/subway_entrance.h"

#include <algorithm>
#include <cstdio>

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"
#include "game/world/mini_game_entry.h"
#include "game/world/subway_time_listeners.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_payer.h"

namespace game {

namespace {
constexpr int kSubwaySecondsPerMinute = 60;
}  // namespace

void SubwayEntrance::Reflect(engine::FieldVisitor& v) {
  v.Field("timeText", timeText);
  v.Field("isAvailable", isAvailable);
  v.Field("timeBarrier", timeBarrier);
  v.Field("adsZone", adsZone);
  v.Field("availableStuff", availableStuff);
  v.Field("spriteProgress", spriteProgress);
  v.Field("adsZoneTrigger", adsZoneTrigger);
  v.Field("entranceTrigger", entranceTrigger);
  v.Field("exitPoint", exitPoint);
}

std::string SubwayEntrance::TimeText(int seconds) {
  const int left = std::max(0, seconds);
  char text[16];
  // 300 gives "05:00" and 75 gives "01:15". Minutes are not capped at two digits, but the largest
  // int needs only eight, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%02d:%02d", left / kSubwaySecondsPerMinute, left % kSubwaySecondsPerMinute);
  return text;
}

void SubwayEntrance::Start() {
  Instance = this;
  // Must come before HearLatestCount: closing resets isAvailable and the label, and would undo an
  // opening caused by a count that is already at zero.
  Close();
  HearLatestCount();
  if (TriggerHelper* pad = adsZoneTrigger.get()) {
    // The handlers hold a bare this pointer, so OnDestroy has to clear them before the entrance
    // goes away.
    pad->onStay = [this](TriggerHelper&, engine::Collider& other) { OnAdPadStay(other); };
    pad->onExit = [this](TriggerHelper&, engine::Collider& other) { OnAdPadExit(other); };
  }
  if (TriggerHelper* door = entranceTrigger.get()) {
    door->onEnter = [this](TriggerHelper&, engine::Collider& other) { OnEntranceEnter(other); };
  }
}

void SubwayEntrance::OnEnable() {
  SubwayTimeListeners::Add(this, [this](int seconds) { ShowSubwayTime(seconds); });
  HearLatestCount();
}

// An entrance bought or shown again after the countdown ran out opens at once.
void SubwayEntrance::HearLatestCount() {
  if (std::optional<int> seconds = SubwayTimeListeners::Latest()) ShowSubwayTime(*seconds);
}

void SubwayEntrance::OnDisable() { SubwayTimeListeners::Remove(this); }

void SubwayEntrance::OnDestroy() {
  // Removing twice is harmless, as an owner that is no longer listed simply matches nothing.
  SubwayTimeListeners::Remove(this);
  if (TriggerHelper* pad = adsZoneTrigger.get()) pad->onStay = pad->onExit = nullptr;
  if (TriggerHelper* door = entranceTrigger.get()) door->onEnter = nullptr;
  // Cleared only while it still points here, so an entrance that has since started and taken over
  // the pointer keeps it.
  if (Instance == this) Instance = nullptr;
}

void SubwayEntrance::Close() {
  isAvailable = false;
  if (engine::GameObject* barrier = timeBarrier.get()) barrier->SetActive(true);
  if (engine::GameObject* pad = adsZone.get()) pad->SetActive(true);
  if (engine::GameObject* open = availableStuff.get()) open->SetActive(false);
  // Shows the full "05:00" until the next count is told.
  if (engine::TextMesh* label = timeText.get()) label->SetText(TimeText(kCountdownSeconds));
  draining_ = false;
  SetStayTime(0);
  SetAdPadEnabled(true);
}

void SubwayEntrance::Open(std::string_view from) {
  if (engine::GameObject* barrier = timeBarrier.get()) barrier->SetActive(false);
  if (engine::GameObject* pad = adsZone.get()) pad->SetActive(false);
  if (engine::GameObject* open = availableStuff.get()) open->SetActive(true);
  draining_ = false;
  isAvailable = true;
  // Stored in the settings because StartSubwayGame reads it back later to report how the door was
  // opened.
  GF::Setting->SetString(kEnterFromKey, from);
}

void SubwayEntrance::ShowSubwayTime(int seconds) {
  if (engine::TextMesh* label = timeText.get()) label->SetText(TimeText(seconds));
  // The isAvailable test keeps a repeated zero from opening again and overwriting "Ad" with
  // "Normal" as the recorded way in.
  if (seconds <= 0 && !isAvailable) Open(kEnterFromNormal);
}

bool SubwayEntrance::IsPlayer(engine::Collider& other, const TriggerHelper* zone) const {
  if (!other.gameObject().CompareTag(Const::Tags::Player)) return false;
  ZonePayer* payer = ZonePayer::Of(other);
  // A missing trigger is passed as id 0; a player without a ZonePayer is refused.
  return payer && payer->CanTrigger(zone ? zone->GetInstanceID() : 0);
}

void SubwayEntrance::SetStayTime(float seconds) {
  // The clamp keeps the time within 0 to 2 s, so filling cannot overshoot and draining cannot go
  // negative; 1 s shows as a half-filled ring.
  stayTime = std::clamp(seconds, 0.0f, kAdPadSeconds);
  if (CircleProgressBar* ring = spriteProgress.get()) ring->SetFillAmount(std::min(1.0f, stayTime / kAdPadSeconds));
}

void SubwayEntrance::SetAdPadEnabled(bool enabled) {
  if (TriggerHelper* pad = adsZoneTrigger.get()) pad->SetTriggerEnable(enabled);
}

void SubwayEntrance::OnAdPadStay(engine::Collider& other) {
  if (isAvailable || !IsPlayer(other, adsZoneTrigger.get())) return;
  // Coming back onto the pad stops the drain and goes on from what is left.
  draining_ = false;
  // Each stay call adds one fixed step, so with a step of 0.02 s the pad fills after about 100
  // calls.
  SetStayTime(stayTime + world().time().fixedDeltaTime);
  if (stayTime < kAdPadSeconds) return;
  SetStayTime(0);
  // The pad asks once; a refused ad leaves it off until the player comes back from the runner,
  // and the countdown still opens the entrance.
  SetAdPadEnabled(false);
  engine::Ref<SubwayEntrance> self(this);
  HudAds::ShowRewardedAd(ADTriggerPoint::MiniGame_Runner, [self] {
    SubwayEntrance* entrance = self.get();
    // The ad can end after the entrance is gone or after the countdown has opened it; either way
    // nothing is left to do, and the recorded way in stays as it was.
    if (!entrance || entrance->isAvailable) return;
    entrance->Open(kEnterFromAd);
    if (LevelHud* hud = LevelHud::Open()) hud->StopSubwayTimer();
  });
}

void SubwayEntrance::OnAdPadExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(Const::Tags::Player)) return;
  // Only a partly filled pad drains. A stay of 1 s takes 2 s to empty at half speed, and Update
  // does the work.
  draining_ = stayTime > 0;
}

void SubwayEntrance::Update() {
  if (!draining_) return;
  SetStayTime(stayTime - world().time().deltaTime * kDrainRate);
  // SetStayTime stops exactly at 0, so this test is sure to end the drain.
  if (stayTime <= 0) draining_ = false;
}

void SubwayEntrance::OnEntranceEnter(engine::Collider& other) {
  if (!isAvailable || !IsPlayer(other, entranceTrigger.get())) return;
  StartSubwayGame();
}

void SubwayEntrance::StartSubwayGame() {
  // Cleared first, so another entry into the trigger cannot start the game twice.
  isAvailable = false;
  engine::Ref<SubwayEntrance> self(this);
  if (LevelHud* hud = LevelHud::Open()) {
    // The HUD may keep this action longer than the entrance lives, so it holds a Ref and does
    // nothing once the entrance is gone.
    hud->SetSubwayReturnAction([self] {
      if (self) self->SubwayReturn();
    });
  }
  std::string from = GF::Setting->GetString(kEnterFromKey);
  // The stored value becomes the event's parameter name, so only the two known values are sent.
  if (from == kEnterFromNormal || from == kEnterFromAd) GF::AD->SendEvent("Runner_Enter", {{from, "1"}});
  placing_ = MiniGameEntry::HoldPlayer(world(), *this, exitPoint);
  MiniGameEntry::SwitchToMiniGame(kMiniGameName);
}

void SubwayEntrance::SubwayReturn() {
  // Cancels what HoldPlayer left pending before the player is released, so that a late placement
  // cannot act on a player who is already back.
  placing_.Cancel();
  Close();
  MiniGameEntry::ReleasePlayer(world(), *this, exitPoint);
}

}  // namespace game
