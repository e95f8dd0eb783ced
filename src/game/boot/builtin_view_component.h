#pragma once
// BuiltinViewComponent: the view that exists from the first frame, before any form can load:
// the loading bar of the boot and of a level being prepared, the on-screen joystick's
// visibility, the waiting mask shown while a rewarded ad loads, and the ad-break notice. This
// class holds the view's state and runs its timing; the window layer draws it from that state.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/scheduler.h"
#include "engine/tween_handle.h"

namespace game {

class BuiltinViewComponent : public engine::Component {
 public:
  // Answers whether a rewarded ad can be shown now, and shows a toast; the ad component
  // provides both once it exists.
  struct AdHooks {
    std::function<bool()> isRewardedAdReady;
    std::function<void(const std::string&)> showToast;
  };

  void Start() override;

  void ShowLoadingProgress();
  // Animates the bar from its value to `progress` over |progress - value| seconds: a full bar
  // takes one second. The text follows the bar as a whole percentage.
  void SetLoadingProgress(float progress);
  void HideLoadingProgress();

  bool JoystickEnable() const { return joystickActive_; }
  void SetJoystickEnable(bool enable);
  // Asked by the joystick at the end of the frame it was enabled in, to place itself anew.
  bool joystickNeedsRelayout() const { return joystickRelayout_; }
  void ClearJoystickRelayout() { joystickRelayout_ = false; }

  // Shows the waiting mask and polls every 0.2 s whether a rewarded ad is ready: then runs
  // `onAdReady`; after `loadingOutTime` seconds without one, shows the loading-failed toast.
  void WaitAndShowVideoAd(float loadingOutTime, std::function<void()> onAdReady);
  bool IsAdLoading() const { return adLoadingMask_; }
  void ShowAdBreak(bool show) { adBreakShown_ = show; }

  void SetAdHooks(AdHooks hooks) { adHooks_ = std::move(hooks); }

  // --- the state the window layer draws ---
  bool loadingProgressShown() const { return loadingShown_; }
  float progressFill() const { return progressFill_; }
  const std::string& progressText() const { return progressText_; }
  float joystickAlpha() const { return joystickAlpha_; }
  bool adBreakShown() const { return adBreakShown_; }
  bool firstLoadingIconShown() const { return firstIconShown_; }
  bool secondLoadingIconShown() const { return secondIconShown_; }

  static constexpr float kAdPollInterval = 0.2f;
  static constexpr const char* kLoadingFailedToast = "Loading failed! Please try again later.";

 private:
  void SetFill(float fill);
  void PollAd(float waited);
  void StopAdWait();

  bool loadingShown_ = true;
  float progressFill_ = 0;
  float progressTarget_ = 0;
  std::string progressText_ = "0%";
  bool joystickActive_ = true;
  float joystickAlpha_ = 0;
  bool joystickRelayout_ = false;
  bool adLoadingMask_ = false;
  bool adBreakShown_ = false;
  bool firstIconShown_ = true;
  bool secondIconShown_ = true;
  engine::TweenHandle progressTween_;
  engine::DelayedCallHandle adPoll_;
  std::function<void()> onAdReady_;
  float adTimeout_ = 0;
  AdHooks adHooks_;
};

}  // namespace game
