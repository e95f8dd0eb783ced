/*
 * Runs a one-second countdown as a chain of single delayed calls, where each Step books the next
 * one until the count is used up. Bind must come first, since Begin and Stop do nothing without a
 * world. The count goes to the label and to SubwayTimeListeners as it changes, and the settings
 * hold it so that a later Begin can resume.
 */
#include "game/ui/subway_timer.h"

#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/world/subway_entrance.h"
#include "game/world/subway_time_listeners.h"

namespace game {

namespace {
constexpr float kSubwayTickSeconds = 1;
constexpr float kSubwayReadyScale = 0.85f;
constexpr float kSubwayPulseScale = 1.35f;
constexpr float kSubwayPulseSeconds = 1.2f;
const engine::Color kSubwayCountColor{1, 1, 1, 1};
const engine::Color kSubwayReadyColor{1, 0.25f, 0.25f, 1};
}  // namespace

void SubwayTimer::Bind(engine::World& world, const engine::Object& owner, engine::ui::Text* label) {
  world_ = &world;
  owner_ = &owner;
  label_ = label;
  SubwayTimeListeners::Forget();
}

void SubwayTimer::Begin() {
  if (!world_) return;
  if (!isSubwayTimerInit_) {
    isSubwayTimerInit_ = true;
    GF::Setting->SetInt(kPrefsKey, kFullSeconds);
  }
  count_ = GF::Setting->GetInt(kPrefsKey, kFullSeconds);
  // Cancels a step still pending from an earlier Begin; otherwise two chains would run and the
  // count would drop twice a second.
  Halt();
  ShowCount();
  SubwayTimeListeners::Tell(count_);
  step_ = world_->scheduler().DelayedCall(
      kSubwayTickSeconds, [this] { Step(); }, owner_);
}

void SubwayTimer::Step() {
  if (count_ > 0) {
    --count_;
    SubwayTimeListeners::Tell(count_);
    ShowCount();
    GF::Setting->SetInt(kPrefsKey, count_);
    step_ = world_->scheduler().DelayedCall(
        kSubwayTickSeconds, [this] { Step(); }, owner_);
    return;
  }
  // Reached one tick after the count hits 0: from 2, two ticks leave 1 and 0, and the third shows
  // the ready text and reports 0 again.
  ShowReady();
  SubwayTimeListeners::Tell(count_);
}

void SubwayTimer::Stop() {
  if (!world_) return;
  GF::Setting->SetInt(kPrefsKey, 0);
  count_ = 0;
  SubwayTimeListeners::Remember(count_);
  // Must precede ShowReady, which starts a new pulse that Halt would kill.
  Halt();
  ShowReady();
}

void SubwayTimer::Restart() {
  // Clearing the flag makes Begin write the full 300 seconds over whatever is stored.
  isSubwayTimerInit_ = false;
  Begin();
}

void SubwayTimer::Halt() {
  step_.Cancel();
  pulse_.Kill();
}

void SubwayTimer::ShowCount() {
  engine::ui::Text* label = label_.get();
  if (!label) return;
  label->SetText(SubwayEntrance::TimeText(count_));
  label->color = kSubwayCountColor;
  label->transform().SetLocalScale(engine::Vector3(1));
}

void SubwayTimer::ShowReady() {
  engine::ui::Text* label = label_.get();
  if (!label) return;
  label->SetText(std::string(kReadyText));
  label->color = kSubwayReadyColor;
  engine::Transform& t = label->transform();
  // The pulse runs from this scale to 1.35 and back, 1.2 seconds each way.
  t.SetLocalScale(engine::Vector3(kSubwayReadyScale));
  pulse_ = world_->tweens()
               .Scale(t, kSubwayPulseScale, kSubwayPulseSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetUpdate(true)
               .SetTarget(*label);
}

}  // namespace game
