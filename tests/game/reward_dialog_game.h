#pragma once
// Test support for the reward dialogs: the game booted to the menu (ui_game.h) with a stand-in
// rewarded-ad network the test answers by hand. Every request is noted with its trigger point
// and keeps its reward until the test grants it; a network that is not ready keeps nothing, as
// an ad that never showed pays nothing. Dialogs open by their id and their buttons are tapped
// by id, on the screen, as a player would.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "framework/ui_manager.h"
#include "game/ads/analytics_event_log.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/ui/ui_extension.h"
#include "ui_game.h"

namespace reward_test {

class RewardDialogGame : public ui_test::UiGame {
 protected:
  void SetUp() override {
    UiGame::SetUp();
    game::HudAds::SetNetwork({[this] { return adReady; },
                              [this](game::ADTriggerPoint point, std::function<void()> onRewarded) {
                                adRequests.push_back(point);
                                if (adReady) pendingRewards.push_back(std::move(onRewarded));
                              },
                              {}});
  }
  void TearDown() override {
    game::HudAds::SetNetwork({});
    UiGame::TearDown();
  }

  template <class Dialog>
  Dialog* Open(game::UIViews view, game::ParamMap parms = {}) {
    dialogId = game::UIExtension::ShowDialog(view, std::move(parms));
    Run(0.5f);  // opened and faded in: it takes taps
    return Logic<Dialog>(dialogId);
  }
  // Whether the dialog is still open once a closing fade would have ended.
  bool StaysOpen() {
    Run(0.3f);
    return game::GF::UI->HasUIForm(dialogId);
  }

  engine::GameObject* ButtonOf(std::string_view id) {
    framework::UIForm* form = Form(dialogId);
    if (!form || !form->logic()) return nullptr;
    for (engine::ui::Button* button : form->logic()->gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
      if (button->id == id) return &button->gameObject();
    }
    return nullptr;
  }
  void TapButton(std::string_view id) {
    engine::GameObject* button = ButtonOf(id);
    ASSERT_NE(button, nullptr) << "no button \"" << id << "\"";
    Tap(*button);
  }

  // Runs every reward kept so far, as the network would when each ad was watched to the end.
  void GrantRewards() {
    std::vector<std::function<void()>> rewards = std::move(pendingRewards);
    pendingRewards.clear();
    for (auto& reward : rewards) reward();
  }

  // The "Videos" values of the "Ads" events sent so far, in order.
  std::vector<std::string> VideoEvents() const {
    std::vector<std::string> videos;
    for (const auto& e : game::AnalyticsEventLog(folder.path() / "save").ReadEvents()) {
      if (e.name != "Ads") continue;
      nlohmann::json parms = nlohmann::json::parse(e.parameters);
      if (parms.contains("Videos")) videos.push_back(parms["Videos"].get<std::string>());
    }
    return videos;
  }

  int dialogId = -1;
  bool adReady = true;
  std::vector<game::ADTriggerPoint> adRequests;
  std::vector<std::function<void()>> pendingRewards;
};

}  // namespace reward_test
