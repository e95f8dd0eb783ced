#pragma once
// LocalAdNetworkOptions: how the local ad network behaves, read from the configuration rows and
// `--setting` values named "AdNetwork.<field>" ("AdNetwork.fillRate=0" makes every load fail).
// The network reads them afresh at each load and each show, so a value changed while the game
// runs applies to the next ad. It holds no state of any ad.

#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace game {

struct LocalAdNetworkOptions {
  static constexpr std::string_view kPrefix = "AdNetwork.";

  // Seconds from a load request to its answer.
  float loadLatency = 0.5f;
  // Share of loads that get an ad, 0 … 1.
  float fillRate = 1;
  // Seconds an ad runs before its close button appears (and, for a rewarded ad, it pays).
  float rewardedCountdown = 5;
  float interstitialCountdown = 3;
  // Seconds after which a rewarded ad may be closed early, for nothing.
  float rewardedEarlyClose = 1;
  // Nobody watches (headless runs): an ad closes itself once its countdown ends.
  bool closesItself = false;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace game
