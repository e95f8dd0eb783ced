#pragma once
// AdGameHooks: what the ad component needs from the rest of the game, given by the root when it
// makes the component (and by tests in its place): the level's guide, the built-in view's ad
// waiting mask and ad-break notice, the toast, the dictionary, the player event an interstitial's
// close fires, the config file's rows, the address opener and the quit. A hook left empty is a
// game without that part: the guide never runs, no mask or notice shows, texts stay as written,
// nothing is fired, opened or quit.

#include <functional>
#include <string>
#include <string_view>

#include "game/ads/text_field_reader.h"

namespace game {

struct AdGameHooks {
  std::function<bool()> isDoingGuideStep;
  // The built-in view's waiting mask: polls rewarded readiness up to `timeout` seconds.
  std::function<void(float timeout, std::function<void()> onAdReady)> waitAndShowVideoAd;
  std::function<void(bool show)> showAdBreak;
  std::function<void(const std::string& text, float duration)> showToast;
  std::function<std::string(std::string_view key)> localize;
  // Fires the player event InterstitialAdClose, the component as its sender.
  std::function<void()> interstitialAdClosed;
  // The config file's value of a name, once the file is read.
  TextLookup configRows;
  std::function<void(const std::string& url)> openUrl;
  // Ends the game as a player's quit does; the desktop has no background to send it to.
  std::function<void()> quit;
};

}  // namespace game
