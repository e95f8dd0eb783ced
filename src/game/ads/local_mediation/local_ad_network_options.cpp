/*
 * Offers each setting to the visitor under its own name, so a reader built with kPrefix looks up
 * "AdNetwork.fillRate" for fillRate.
 */
#include "game/ads/local_mediation/local_ad_network_options.h"

#include "engine/field_visitor.h"

namespace game {

void LocalAdNetworkOptions::Reflect(engine::FieldVisitor& v) {
  v.Field("loadLatency", loadLatency);
  v.Field("fillRate", fillRate);
  v.Field("rewardedCountdown", rewardedCountdown);
  v.Field("interstitialCountdown", interstitialCountdown);
  v.Field("rewardedEarlyClose", rewardedEarlyClose);
  v.Field("closesItself", closesItself);
}

}  // namespace game
