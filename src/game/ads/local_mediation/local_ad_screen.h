#pragma once
// LocalAdScreen: what the local ad network has on screen at one moment, as a copy the overlay
// draws from: the full-screen ad (kind, countdown, whether and how it may be closed) and the
// banner strip. It is a snapshot; changing it changes nothing on the network.

#include <algorithm>
#include <cmath>

namespace game {

enum class LocalAdKind { None, Rewarded, Interstitial };

struct LocalAdScreen {
  LocalAdKind kind = LocalAdKind::None;
  // Seconds of the countdown, and what is left of it.
  float countdown = 0;
  float remaining = 0;
  // The countdown has ended: the close button shows in full (and a rewarded ad has paid).
  bool finished = false;
  // A rewarded ad past its early-close time: the close button shows small, for nothing.
  bool closableEarly = false;
  bool bannerShown = false;

  bool adShown() const { return kind != LocalAdKind::None; }
  // The whole seconds the countdown reads: the full count until its first second has gone.
  int secondsLeft() const { return finished ? 0 : static_cast<int>(std::ceil(remaining)); }
  // How full the countdown's bar is: a step for each second gone, so the bar and the number
  // always say the same (a fifth full exactly while a five-second count reads 4).
  float progress() const {
    if (finished || countdown <= 0) return 1;
    return std::clamp(1 - static_cast<float>(secondsLeft()) / countdown, 0.0f, 1.0f);
  }
  bool closable() const { return finished || closableEarly; }
};

}  // namespace game
