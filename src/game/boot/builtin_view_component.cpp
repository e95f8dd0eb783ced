#include "game/boot/builtin_view_component.h"

#include <cmath>

#include "engine/format.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace game {

void BuiltinViewComponent::Start() {
  ShowLoadingProgress();
  adLoadingMask_ = false;
  joystickAlpha_ = 0;
  firstIconShown_ = false;
  secondIconShown_ = true;
}

void BuiltinViewComponent::ShowLoadingProgress() {
  loadingShown_ = true;
  progressTween_.Kill();
  SetFill(0);
}

void BuiltinViewComponent::SetLoadingProgress(float progress) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  // The preload asks every frame; a bar already on its way there keeps going.
  if (progressTween_.IsActive() && progressTarget_ == progress) return;
  float distance = std::fabs(progress - progressFill_);
  progressTween_.Kill();
  progressTarget_ = progress;
  if (distance <= 0) return;
  progressTween_ = world()
                       .tweens()
                       .To([this] { return progressFill_; }, [this](float v) { SetFill(v); }, progress, distance)
                       .SetTarget(*this)
                       .SetUpdate(true);
}

void BuiltinViewComponent::HideLoadingProgress() {
  progressTween_.Kill();
  loadingShown_ = false;
}

void BuiltinViewComponent::SetFill(float fill) {
  progressFill_ = fill;
  progressText_ = engine::Format("{0:N0}%", fill * 100.0f);
}

void BuiltinViewComponent::SetJoystickEnable(bool enable) {
  joystickActive_ = enable;
  joystickAlpha_ = enable ? 1.0f : 0.0f;
  if (enable) {
    world().scheduler().CallAtEndOfFrame([this] { joystickRelayout_ = true; }, this);
  }
}

void BuiltinViewComponent::WaitAndShowVideoAd(float loadingOutTime, std::function<void()> onAdReady) {
  adLoadingMask_ = true;
  StopAdWait();
  onAdReady_ = std::move(onAdReady);
  adTimeout_ = loadingOutTime;
  PollAd(0);
}

void BuiltinViewComponent::PollAd(float waited) {
  if (adHooks_.isRewardedAdReady && adHooks_.isRewardedAdReady()) {
    auto ready = std::move(onAdReady_);
    StopAdWait();
    adLoadingMask_ = false;
    if (ready) ready();
    return;
  }
  if (waited >= adTimeout_) {
    StopAdWait();
    adLoadingMask_ = false;
    if (adHooks_.showToast) adHooks_.showToast(kLoadingFailedToast);
    return;
  }
  // Real time: the wait runs while a dialog has paused the game.
  adPoll_ = world().scheduler().DelayedCall(
      kAdPollInterval, [this, waited] { PollAd(waited + kAdPollInterval); }, this, true);
}

void BuiltinViewComponent::StopAdWait() {
  adPoll_.Cancel();
  onAdReady_ = nullptr;
}

}  // namespace game
