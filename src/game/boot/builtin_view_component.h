#pragma once
// BuiltinViewComponent: the view that exists from the first frame, before any form can load:
// the loading bar of the boot and of a level being prepared, the on-screen joystick and its
// visibility, the waiting mask shown while a rewarded ad loads, and the ad-break notice.
// This class holds the view's state and runs its timing; once a frame it brings its objects
// (BuiltinViewLayout) in line with that state, touching only what changed.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/scheduler.h"
#include "engine/tween_handle.h"
#include "engine/ui/virtual_joystick.h"
#include "game/boot/builtin_view_layout.h"

namespace game {

class BuiltinViewComponent : public engine::Component {
 public:
  // Answers whether a rewarded ad can be shown now, and shows a toast; the ad component
  // provides both once it exists.
  struct AdHooks {
    std::function<bool()> isRewardedAdReady;
    std::function<void(const std::string&)> showToast;
  };

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void ShowLoadingProgress();
  // Animates the bar from its value to `progress` over |progress - value| seconds: a full bar
  // takes one second. The text follows the bar as a whole percentage.
  void SetLoadingProgress(float progress);
  // Hides the bar; one still on its way to a value gets there first.
  void HideLoadingProgress();

  bool JoystickEnable() const { return joystickActive_ && Joystick().gameObject().activeSelf(); }
  void SetJoystickEnable(bool enable);
  // The stick the player steers with; it exists from the moment the view is added.
  engine::ui::VirtualJoystick& Joystick() const { return *layout_.mJoystick; }
  const BuiltinViewLayout& layout() const { return layout_; }
  // Asked by the joystick at the end of the frame it was enabled in, to place itself anew.
  bool joystickNeedsRelayout() const { return joystickRelayout_; }

  // Shows the waiting mask and polls every 0.2 s whether a rewarded ad is ready: then runs
  // `onAdReady`; after `loadingOutTime` seconds without one, shows the loading-failed toast.
  void WaitAndShowVideoAd(float loadingOutTime, std::function<void()> onAdReady);
  bool IsAdLoading() const { return adLoadingMask_; }
  void ShowAdBreak(bool show) { adBreakShown_ = show; }

  void SetAdHooks(AdHooks hooks) { adHooks_ = std::move(hooks); }

  // --- the state the objects show ---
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
  // What the objects show, to write only what changed since the last frame.
  struct Shown {
    bool applied = false;
    bool loading = false;
    float fill = 0;
    std::string text;
    bool icons[2] = {false, false};
    bool adMask = false;
    bool adBreak = false;
    float screenAspect = -1;
  };

  void SetFill(float fill);
  void ApplyState();
  void FitCanvases();
  void PollAd(float waited);
  void StopAdWait();

  bool loadingShown_ = true;
  bool hidePending_ = false;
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
  BuiltinViewLayout layout_;
  Shown shown_;
};

}  // namespace game
