#include "game/ui/privacy_dialog.h"

#include <gtest/gtest.h>

#include "framework/settings_store.h"
#include "game/ui/menu_ui_form.h"
#include "ui_game.h"

namespace {

class PrivacyDialogTest : public ui_test::UiGame {
 protected:
  // The boot answered the first launch's consent; these tests start from a player without it.
  void SetUp() override {
    UiGame::SetUp();
    framework->settings().RemoveSetting(game::PrivacyDialog::kAcceptKey);
  }
};

TEST_F(PrivacyDialogTest, ContinueAcceptsTheTermsAndCloses) {
  auto* dialog = OpenForm<game::PrivacyDialog>(game::UIViews::PrivacyDialog);
  ASSERT_NE(dialog, nullptr);
  int serial = dialog->serialId();
  PressBack();
  Run(0.3f);
  ASSERT_NE(Form(serial), nullptr) << "the notice wants an answer";
  Click(*dialog, "CONTINUE");
  EXPECT_TRUE(framework->settings().GetBool(game::PrivacyDialog::kAcceptKey));
  Run(0.5f);
  EXPECT_EQ(Form(serial), nullptr);
}

TEST_F(PrivacyDialogTest, TheLinkOpensTheConfiguredPolicy) {
  auto* dialog = OpenForm<game::PrivacyDialog>(game::UIViews::PrivacyDialog);
  ASSERT_NE(dialog, nullptr);
  Click(*dialog, "URL_PRIVACY");
  EXPECT_EQ(urls, std::vector<std::string>{"https://arena-idle.example/privacy"});
  EXPECT_FALSE(framework->settings().HasSetting(game::PrivacyDialog::kAcceptKey)) << "reading is no answer";
}

// The menu's "Privacy" link is there for good: after the terms are accepted it still shows the
// notice, and a second tap while it is open opens no second one.
TEST_F(PrivacyDialogTest, TheMenusLinkShowsTheNoticeBeforeAndAfterTheTermsAreAccepted) {
  auto* menu = game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>()->menuUIForm();
  ASSERT_NE(menu, nullptr);
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "accepted" : "not accepted yet");
    menu->OnButtonClick(nullptr, "PRIVACY");
    menu->OnButtonClick(nullptr, "PRIVACY");
    Run(0.5f);
    ASSERT_TRUE(game::UIExtension::HasUIForm(game::UIViews::PrivacyDialog));
    const int serial = game::UIExtension::GetTopUIFormId();
    auto* dialog = Logic<game::PrivacyDialog>(serial);
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, "CONTINUE");
    Run(0.5f);
    EXPECT_FALSE(game::UIExtension::HasUIForm(game::UIViews::PrivacyDialog)) << "one notice, closed by one answer";
    EXPECT_TRUE(framework->settings().GetBool(game::PrivacyDialog::kAcceptKey));
  }
}

}  // namespace
