#include "game/boot/builtin_view_component.h"

#include <cmath>

#include "engine/format.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/screen_size_fitter.h"

namespace game {

void BuiltinViewComponent::Awake() { layout_ = BuiltinViewLayout::Build(gameObject()); }

void BuiltinViewComponent::Start() {
  ShowLoadingProgress();
  adLoadingMask_ = false;
  joystickAlpha_ = 0;
  Joystick().Show(false);
  firstIconShown_ = false;
  secondIconShown_ = true;
  ApplyState();
}

// Late, so the bar shows the value this frame's tweens gave it.
void BuiltinViewComponent::LateUpdate() {
  if (hidePending_ && !progressTween_.IsActive()) {
    hidePending_ = false;
    loadingShown_ = false;
  }
  ApplyState();
}

void BuiltinViewComponent::ApplyState() {
  FitCanvases();
  // The first pass writes everything: the objects were built all active.
  bool all = !shown_.applied;
  shown_.applied = true;
  auto sync = [all](auto& shown, const auto& value, auto&& write) {
    if (!all && shown == value) return;
    shown = value;
    write(value);
  };
  sync(shown_.loading, loadingShown_, [this](bool on) {
    layout_.loadingProgressNode->SetActive(on);
    // The splash covers the boot and a level being prepared, as long as the bar runs.
    layout_.bootBackdrop->SetActive(on);
  });
  sync(shown_.fill, progressFill_, [this](float fill) { layout_.progressImg->fillAmount = fill; });
  sync(shown_.text, progressText_, [this](const std::string& text) { layout_.progressText->SetText(text); });
  sync(shown_.icons[0], firstIconShown_, [this](bool on) { layout_.loadingIcons[0]->SetActive(on); });
  sync(shown_.icons[1], secondIconShown_, [this](bool on) { layout_.loadingIcons[1]->SetActive(on); });
  sync(shown_.adMask, adLoadingMask_, [this](bool on) { layout_.adLoadingMask->SetActive(on); });
  sync(shown_.adBreak, adBreakShown_, [this](bool on) { layout_.adBreakObj->SetActive(on); });
}

// The view's canvases match the screen the way the forms' canvas does.
void BuiltinViewComponent::FitCanvases() {
  engine::Vector2 screen = world().input().screenSize;
  if (screen.y <= 0) return;
  float aspect = screen.x / screen.y;
  if (aspect == shown_.screenAspect) return;
  shown_.screenAspect = aspect;
  ScreenFitMode mode = aspect > BuiltinViewLayout::kDesignSize.x / BuiltinViewLayout::kDesignSize.y
                           ? ScreenFitMode::Height
                           : ScreenFitMode::Width;
  float match = ScreenSizeFitter::MatchFactor(mode);
  layout_.overlayScaler->matchWidthOrHeight = match;
  layout_.joystickScaler->matchWidthOrHeight = match;
}

void BuiltinViewComponent::ShowLoadingProgress() {
  loadingShown_ = true;
  hidePending_ = false;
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
  // A boot faster than the bar would flash it; the bar finishes its last step first.
  if (progressTween_.IsActive()) {
    hidePending_ = true;
    return;
  }
  loadingShown_ = false;
}

void BuiltinViewComponent::SetFill(float fill) {
  progressFill_ = fill;
  progressText_ = engine::Format("{0:N0}%", fill * 100.0f);
}

void BuiltinViewComponent::SetJoystickEnable(bool enable) {
  joystickActive_ = enable;
  joystickAlpha_ = enable ? 1.0f : 0.0f;
  Joystick().SetEnabled(enable);
  Joystick().Show(enable);
  if (enable) {
    // The canvas has its final size only after this frame's layout pass.
    world().scheduler().CallAtEndOfFrame(
        [this] {
          joystickRelayout_ = true;
          Joystick().Relayout();
        },
        this);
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
