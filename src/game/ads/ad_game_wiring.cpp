/*
 * Fills the ad component's hooks with lambdas that forward to the running game, and attaches the
 * overlay that draws the local network's ads. The lambdas capture nothing and look up GF's slots
 * or the level at each call, so the hooks can be built before those exist, but a slot must be
 * filled by the time its hook runs.
 */
#include "game/ads/ad_game_wiring.h"

#include "engine/game_object.h"
#include "framework/config_manager.h"
#include "framework/event_pool.h"
#include "game/ads/ad_component.h"
#include "game/ads/ad_overlay_view.h"
#include "game/ads/mediation_sdk_helper.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/data/events/player_event_args.h"
#include "game/ui/localization_extension.h"
#include "game/ui/ui_extension.h"
#include "game/ui/url_opener.h"
#include "game/world/level_entity.h"

namespace game {

AdGameHooks GameAdHooks() {
  AdGameHooks hooks;
  // With no level loaded the answer is false, so the guide holds no ad back.
  hooks.isDoingGuideStep = [] { return LevelEntity::Instance && LevelEntity::Instance->IsDoingGuideStep(); };
  hooks.waitAndShowVideoAd = [](float timeout, std::function<void()> onAdReady) {
    GF::BuiltinView->WaitAndShowVideoAd(timeout, std::move(onAdReady));
  };
  hooks.showAdBreak = [](bool show) { GF::BuiltinView->ShowAdBreak(show); };
  hooks.showToast = [](const std::string& text, float duration) { UIExtension::ShowToast(text, duration); };
  hooks.localize = [](std::string_view key) { return LocalizationExtension::GetLocalString(key); };
  hooks.interstitialAdClosed = [] {
    GF::Event->Fire(GF::AD, PlayerEventArgs::Fill(PlayerEventType::InterstitialAdClose));
  };
  hooks.configRows = [](std::string_view name) -> std::optional<std::string> {
    // A missing name must give nullopt, not an empty text, so that the field keeps its authored
    // value.
    if (!GF::Config->HasConfig(name)) return std::nullopt;
    return GF::Config->GetString(name);
  };
  hooks.openUrl = [](const std::string& url) { UrlOpener::Open(url); };
  hooks.quit = [] { GF::Shutdown(ShutdownType::Quit); };
  return hooks;
}

void AddAdOverlay(engine::GameObject& root, const ADComponent& ad) {
  auto* overlay = root.AddComponent<AdOverlayView>();
  // The cast gives null for another kind of helper and for no helper at all; the overlay is then
  // added but shows no network. Call this once the component has its helper.
  if (auto* helper = dynamic_cast<MediationSdkHelper*>(ad.helper())) overlay->Show(helper->network());
}

}  // namespace game
