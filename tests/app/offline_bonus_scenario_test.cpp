/*
 * Follows the offline bonus from launch to payment in one headless run. SetUp plants an exit time
 * two hours back in the settings and answers the consent screen; the test then finds the dialog
 * among the open forms, compares it with the amounts the user data computes, and clicks the ad
 * button. Money is sampled while the ad plays, after it ends and once more later, to show that the
 * multiplied amount is paid a single time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/log_capture.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/ui/offline_bonus_dialog.h"
#include "game/util/exit_time_text.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A player back after two hours: the whole game headless from an empty save folder that holds
// only the exit time, the consent screen answered as a player answers it, and the local ad
// network serving the rewarded ad (nobody watches, so it ends by itself and pays).
class OfflineBonusScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    auto twoHoursAgo = std::chrono::system_clock::now() - std::chrono::hours(2);
    // The exit time has to be in the options before the host is built, since the absence is worked
    // out during the launch.
    options.settings.push_back(
        {std::string(game::Const::UserData::EXIT_TIME), game::ExitTimeText::Format(twoHoursAgo)});
    host = std::make_unique<app::GameHost>(options);
    ASSERT_TRUE(game_test::AnswerConsent(*host));
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame: 2 s gives 120 frames even if the float
    // division lands just below 120.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) host->Frame(kFrame);
  }
  game::OfflineBonusDialog* OpenDialog() const {
    for (framework::UIForm* form : game::GF::UI->GetAllLoadedUIForms()) {
      // The cast gives null for other kinds of form. A match must also still be known to the UI by
      // its serial id, so a closed dialog gives null here.
      auto* dialog = dynamic_cast<game::OfflineBonusDialog*>(form->logic());
      if (dialog && game::GF::UI->HasUIForm(form->serialId())) return dialog;
    }
    return nullptr;
  }

  LogCapture log;
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(OfflineBonusScenarioTest, TheLaunchOffersTheStoredBonusAndTheAdPaysTheMultipliedAmountOnce) {
  Seconds(2);
  game::OfflineBonusDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the menu offers the bonus of two hours away";
  auto [base, withAd] = game::GF::UserData->GetOfflineBonus();
  EXPECT_GT(base, 0);
  EXPECT_EQ(dialog->bonusData, engine::Vector2Int(base, withAd));
  EXPECT_EQ(dialog->multiBtText->text, "+" + std::to_string(withAd));
  // Read before the click, so both later checks measure what the ad alone added.
  const int money = game::GF::UserData->MONEY();

  ASSERT_TRUE(host->inputDriver().Click("AD"));
  Seconds(1);
  EXPECT_EQ(game::GF::UserData->MONEY(), money) << "nothing while the ad plays";
  // Seven seconds after the click in all, enough for the ad to end by itself and the dialog to
  // close.
  Seconds(6);
  EXPECT_EQ(game::GF::UserData->MONEY(), money + withAd);
  EXPECT_EQ(OpenDialog(), nullptr);

  Seconds(2);
  EXPECT_EQ(game::GF::UserData->MONEY(), money + withAd) << "paid once";
  EXPECT_FALSE(game::GF::UserData->OfflineBonusTrigger) << "once per launch";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
