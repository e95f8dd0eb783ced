#pragma once
// LocalAdScreen: what the local ad network has on screen at one moment, as a copy the overlay
// draws from: the full-screen ad (kind, countdown, whether and how it may be closed) and the
// banner strip. It is a snapshot; changing it changes nothing on the network.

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
  bool closable() const { return finished || closableEarly; }
};

}  // namespace game
