/*
 * Drives a UIManager through opening, covering, pausing, refocusing, closing and reusing forms,
 * and checks the order of the form callbacks. The fixture registers prefabs whose logic is a
 * JournalForm, adds two groups and records the open, failure and close events. Opening only hands
 * out a serial id; the form itself appears during the next Frame(), so tests alternate the two and
 * then compare the shared journal with the recorded events. Many clear the journal first, so that
 * it holds just the callbacks of the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "framework/ui_form_events.h"
#include "framework_test_world.h"

using namespace framework;
using namespace framework_test;
using engine::LogLevel;

namespace {

class UIManagerTest : public FrameworkTest {
 protected:
  UIManagerTest() {
    for (const char* name : {"Hud", "Menu", "Shop", "Dialog", "Toast"}) {
      // Only {0} is a placeholder; the other braces, such as the empty rect, are JSON and have to
      // come through Format unchanged.
      Prefab(std::string("UI/") + name,
             engine::Format(R"({"name": "{0}", "rect": {}, "components": [{"type": "JournalForm"}]})", name));
    }
    ui().AddUIGroup("UIForm", 0);
    ui().AddUIGroup("Dialog", 1);
    Listen<OpenUIFormSuccessEventArgs>([this](const OpenUIFormSuccessEventArgs& e) {
      // -1 turns an event without a form into a failed comparison instead of a null access.
      opened.push_back(e.uiForm ? e.uiForm->serialId() : -1);
      openedWith.push_back(Text(e.userData));
    });
    Listen<OpenUIFormFailureEventArgs>([this](const OpenUIFormFailureEventArgs& e) {
      failures.push_back(e.serialId);
      failureDetails.push_back(e.uiFormAssetName + "|" + e.uiGroupName + "|" + Text(e.userData) + "|" + e.errorMessage);
    });
    Listen<CloseUIFormCompleteEventArgs>([this](const CloseUIFormCompleteEventArgs& e) {
      closed.push_back(e.serialId);
      closedDetails.push_back(e.uiFormAssetName + "|" + e.uiGroupName + "|" + Text(e.userData));
    });
  }

  UIManager& ui() { return fw->ui(); }
  // Returns the serial id while the form is still loading. pauseCovered belongs to the form being
  // opened: it decides whether the forms below it pause, not whether it pauses itself.
  int Open(const char* name, const char* group = "Dialog", bool pauseCovered = false, std::string userData = {}) {
    return ui().OpenUIForm(Asset(std::string("UI/") + name), group, 0, pauseCovered, UserData(std::move(userData)));
  }
  // Null while the form is loading, after it has closed, or when its logic is not a JournalForm.
  // Tests that dereference the result run Frame() first.
  JournalForm* Logic(int serialId) {
    UIForm* form = ui().GetUIForm(serialId);
    return form ? dynamic_cast<JournalForm*>(form->logic()) : nullptr;
  }
  // Only for groups already added, because the lookup is dereferenced without a check.
  engine::GameObject& GroupRoot(const char* name) { return *ui().GetUIGroup(name)->root(); }

  std::vector<int> opened;
  std::vector<std::string> openedWith;
  std::vector<int> failures;
  std::vector<std::string> failureDetails;
  std::vector<int> closed;
  std::vector<std::string> closedDetails;
};

TEST_F(UIManagerTest, FormsGetSerialIdsAtOnceAndOpenOnALaterFrame) {
  int hud = Open("Hud", "UIForm", false, "hud data");
  int menu = Open("Menu");
  // Ids count up from 1 in the order of the requests, across groups.
  EXPECT_EQ(hud, 1);
  EXPECT_EQ(menu, 2);
  EXPECT_TRUE(ui().IsLoadingUIForm(hud));
  EXPECT_TRUE(ui().IsLoadingUIForm(Asset("UI/Menu")));
  EXPECT_FALSE(ui().HasUIForm(hud));

  Frame();
  EXPECT_EQ(opened, (std::vector<int>{1, 2}));
  EXPECT_EQ(openedWith, (std::vector<std::string>{"hud data", ""}));
  // One frame opens both forms in request order, and the first finishes OnInit and OnOpen before
  // the second starts.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Hud:OnInit", "Hud:OnOpen(hud data)", "Menu:OnInit", "Menu:OnOpen"}));
  UIForm* form = ui().GetUIForm(hud);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->uiFormAssetName(), Asset("UI/Hud"));
  EXPECT_EQ(form->uiGroup(), ui().GetUIGroup("UIForm"));
  EXPECT_EQ(form->gameObject().parent(), &GroupRoot("UIForm"));
  EXPECT_FALSE(ui().IsLoadingUIForm(hud));
  EXPECT_TRUE(form->logic()->available());
}

TEST_F(UIManagerTest, TheNewestFormOfAGroupIsOnTop) {
  int menu = Open("Menu");
  Frame();
  int shop = Open("Shop");
  Frame();
  UIGroup* dialogs = ui().GetUIGroup("Dialog");
  EXPECT_EQ(dialogs->CurrentUIForm(), ui().GetUIForm(shop));
  // The list runs from the top form down, the reverse of the child order checked next: child 0 is
  // the menu, child 1 the shop.
  EXPECT_EQ(dialogs->GetAllUIForms(), (std::vector<UIForm*>{ui().GetUIForm(shop), ui().GetUIForm(menu)}));
  EXPECT_EQ(GroupRoot("Dialog").GetChild(1), &ui().GetUIForm(shop)->gameObject()) << "the top form is drawn last";
  // Depths count from 1 at the bottom of the group, so with two forms the menu has 1 and the shop
  // 2.
  EXPECT_EQ(ui().GetUIForm(shop)->depthInUIGroup(), 2);
  EXPECT_EQ(Logic(menu)->lastDepth, 1);

  ui().CloseUIForm(shop);
  // No Frame() in between: closing changes the group's current form at once.
  EXPECT_EQ(dialogs->CurrentUIForm(), ui().GetUIForm(menu));
  EXPECT_EQ(ui().GetUIGroup("UIForm")->CurrentUIForm(), nullptr);
}

TEST_F(UIManagerTest, ADialogThatPausesCoveredFormsPausesAndResumesTheFormBelow) {
  int menu = Open("Menu");
  Frame();
  // A form is already updated in the frame that opens it.
  EXPECT_EQ(Logic(menu)->updateCount, 1);
  Journal().clear();

  int shop = Open("Shop", "Dialog", true);
  Frame();
  // The new form is opened first; only then is the one below covered and after that paused.
  // Closing undoes this in reverse, with OnResume ahead of OnReveal.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Shop:OnInit", "Shop:OnOpen", "Menu:OnCover", "Menu:OnPause"}));
  EXPECT_TRUE(ui().GetUIForm(menu)->covered());
  EXPECT_TRUE(ui().GetUIForm(menu)->paused());
  EXPECT_EQ(Logic(menu)->updateCount, 1) << "a paused form is not updated";
  EXPECT_EQ(Logic(shop)->updateCount, 1);

  Journal().clear();
  ui().CloseUIForm(shop);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Shop:OnClose", "Menu:OnResume", "Menu:OnReveal"}));
  Frame();
  EXPECT_FALSE(ui().GetUIForm(menu)->paused());
  EXPECT_EQ(Logic(menu)->updateCount, 2);
}

TEST_F(UIManagerTest, ADialogThatDoesNotPauseOnlyCoversAndPausedFormsStayPausedUnderIt) {
  int menu = Open("Menu");
  Frame();
  int shop = Open("Shop", "Dialog", true);
  Frame();
  Journal().clear();
  int toast = Open("Toast", "Dialog", false);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Toast:OnInit", "Toast:OnOpen", "Shop:OnCover"}));
  EXPECT_TRUE(ui().GetUIForm(shop)->covered());
  EXPECT_FALSE(ui().GetUIForm(shop)->paused());
  // Pausing passes down the stack: the toast lets the shop run, but the shop was opened with
  // pauseCovered and so still holds the menu.
  EXPECT_TRUE(ui().GetUIForm(menu)->paused()) << "the shop under the toast still pauses the menu";
  // One update in the frame that opened the shop and one in the toast's frame.
  EXPECT_EQ(Logic(shop)->updateCount, 2);

  Journal().clear();
  ui().CloseUIForm(toast);
  // The menu is absent because it was covered and paused both before and after the toast closed.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Toast:OnClose", "Shop:OnReveal"}));
}

TEST_F(UIManagerTest, RefocusBringsAFormBackOnTop) {
  int menu = Open("Menu");
  Frame();
  int shop = Open("Shop", "Dialog", true);
  Frame();
  Journal().clear();
  ASSERT_TRUE(ui().RefocusUIForm(menu));
  // Refocusing works without a frame. The menu recovers from the shop's pause, the shop is then
  // covered, and OnRefocus comes last, when the new order is in place.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu:OnResume", "Menu:OnReveal", "Shop:OnCover", "Menu:OnRefocus"}));
  EXPECT_EQ(ui().GetUIGroup("Dialog")->CurrentUIForm(), ui().GetUIForm(menu));
  EXPECT_FALSE(ui().GetUIForm(shop)->paused()) << "the menu was opened without pausing what it covers";
}

TEST_F(UIManagerTest, ClosingAFormThatIsStillLoadingCancelsIt) {
  int menu = Open("Menu");
  EXPECT_TRUE(ui().CloseUIForm(menu));
  EXPECT_FALSE(ui().IsLoadingUIForm(menu));
  Frame();
  // A form cancelled while loading fires neither the open nor the close event, since it was never
  // opened.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(GroupRoot("Dialog").childCount(), 0);
}

TEST_F(UIManagerTest, CloseAllClosesEveryLoadedAndEveryLoadingForm) {
  int hud = Open("Hud", "UIForm");
  int menu = Open("Menu");
  Frame();
  // No Frame() follows, so the shop is still loading when the two close calls run and must appear
  // in neither event list.
  int shop = Open("Shop");
  EXPECT_EQ(ui().GetAllLoadingUIFormSerialIds(), std::vector<int>{shop});

  ui().CloseAllLoadingUIForms();
  ui().CloseAllLoadedUIForms(UserData(std::string("all")));
  Frame();
  EXPECT_TRUE(ui().GetAllLoadedUIForms().empty());
  EXPECT_EQ(opened, (std::vector<int>{hud, menu}));
  EXPECT_EQ(closed, (std::vector<int>{hud, menu}));
  // Index 1 is the menu, closed after the hud; the user data given to the close call reaches the
  // event.
  EXPECT_EQ(closedDetails[1], Asset("UI/Menu") + "|Dialog|all");
  EXPECT_FALSE(ui().CloseUIForm(menu)) << "closing twice";
}

TEST_F(UIManagerTest, AClosedFormIsReusedForTheNextOpenOfItsAsset) {
  int first = Open("Menu");
  Frame();
  // Taken before closing, because afterwards the serial id no longer finds the form.
  engine::GameObject* instance = &ui().GetUIForm(first)->gameObject();
  ui().CloseUIForm(first);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(ui().instancePool().Count(Asset("UI/Menu")), 1u);
  Journal().clear();

  int second = Open("Menu", "UIForm");
  Frame();
  UIForm* form = ui().GetUIForm(second);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(&form->gameObject(), instance);
  EXPECT_EQ(form->gameObject().parent(), &GroupRoot("UIForm")) << "moved to the group it opens in";
  EXPECT_EQ(form->serialId(), second);
  // No second OnInit: a reused instance keeps its initialisation and only gets OnOpen, so per-open
  // state has to be set there.
  EXPECT_EQ(Journal(), std::vector<std::string>{"Menu:OnOpen"});
}

TEST_F(UIManagerTest, FormsAreFoundByAsset) {
  int menu = Open("Menu");
  int menuAgain = Open("Menu", "UIForm");
  Open("Shop");
  Frame();
  // The form in "UIForm" is listed ahead of the one in "Dialog", although it was requested second.
  EXPECT_EQ(ui().GetUIForms(Asset("UI/Menu")), (std::vector<UIForm*>{ui().GetUIForm(menuAgain), ui().GetUIForm(menu)}));
  EXPECT_NE(ui().GetUIForm(Asset("UI/Menu")), nullptr);
  EXPECT_TRUE(ui().HasUIForm(Asset("UI/Shop")));
  EXPECT_FALSE(ui().HasUIForm(Asset("UI/Hud")));
  EXPECT_FALSE(ui().IsLoadingUIForm(Asset("UI/Menu")));

  UIForm* form = ui().GetUIForm(menu);
  EXPECT_TRUE(ui().IsValidUIForm(form));
  ui().CloseUIForm(form);
  EXPECT_FALSE(ui().IsValidUIForm(form));
  // Closing one form leaves the other form of the same asset open.
  EXPECT_EQ(ui().GetUIForms(Asset("UI/Menu")).size(), 1u);
}

// One way for an open to fail. The name becomes part of the test's name, so it may hold only
// letters and digits; the reason is a piece of text expected in both the event's message and the
// log.
struct OpenFailure {
  const char* name;
  const char* asset;
  const char* group;
  const char* reason;
};

class UIFormOpenFailureTest : public UIManagerTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(UIFormOpenFailureTest, FiresTheFailureWithALogLineAndLeavesNothingBehind) {
  const OpenFailure& c = GetParam();
  // Loads properly but carries an entity's logic instead of a form's.
  Prefab("UI/Bare", R"({"name": "Bare", "rect": {}, "components": [{"type": "JournalEntity"}]})");
  // The misspelled key is deliberate: loading must fail and name it, and the BrokenPrefab case
  // looks for that word.
  Prefab("UI/Broken", R"({"name": "Broken", "rect": {}, "positon": [0, 0, 0]})");
  int serialId = ui().OpenUIForm(Asset(c.asset), c.group, 0, true, UserData(std::string("mine")));
  Frame();
  ASSERT_EQ(failures, std::vector<int>{serialId});
  // rfind with position 0 tests for a prefix, such as the asset followed by "|Popups|mine|". The
  // error message comes after it and is searched separately.
  EXPECT_EQ(failureDetails[0].rfind(Asset(c.asset) + "|" + c.group + "|mine|", 0), 0u) << failureDetails[0];
  EXPECT_NE(failureDetails[0].find(c.reason), std::string::npos) << failureDetails[0];
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {Asset(c.asset), c.reason}));
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(ui().IsLoadingUIForm(serialId));
  EXPECT_EQ(GroupRoot("Dialog").childCount(), 0);
  EXPECT_EQ(GroupRoot("UIForm").childCount(), 0);
  EXPECT_EQ(ui().instancePool().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIFormOpenFailureTest,
    ::testing::Values(OpenFailure{"UnknownGroup", "UI/Menu", "Popups", "group 'Popups' does not exist"},
                      OpenFailure{"MissingAsset", "UI/Nowhere", "Dialog", "the asset does not exist"},
                      OpenFailure{"NoFormLogic", "UI/Bare", "Dialog", "no UIFormLogic"},
                      OpenFailure{"BrokenPrefab", "UI/Broken", "Dialog", "positon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, GroupsHangOnTheDesignSizedCanvasInDepthOrder) {
  engine::GameObject* canvas = ui().canvasRoot();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->name(), "UICanvasRoot");
  EXPECT_EQ(canvas->parent()->name(), "UI");
  EXPECT_EQ(canvas->rectTransform()->rect().size(), engine::Vector2(750, 1334));
  EXPECT_EQ(GroupRoot("Dialog").rectTransform()->rect().size(), engine::Vector2(750, 1334));

  ui().AddUIGroup("Tips", 2);
  ui().AddUIGroup("Background", -1);
  // Reads the child order afresh on each call, so the same lambda serves before and after the
  // depth change.
  auto names = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < canvas->childCount(); ++i) out.push_back(canvas->GetChild(i)->name());
    return out;
  };
  // Sorted by depth -1, 0, 1, 2, not by the order of adding: "Background" came last and stands
  // first.
  EXPECT_EQ(names(), (std::vector<std::string>{"Background", "UIForm", "Dialog", "Tips"}));

  int menu = Open("Menu");
  Frame();
  // Going from 1 to 5 moves "Dialog" past "Tips" at 2. The menu's own depth stays 1, as it counts
  // within the group.
  ui().GetUIGroup("Dialog")->SetDepth(5);
  EXPECT_EQ(names(), (std::vector<std::string>{"Background", "UIForm", "Tips", "Dialog"}));
  EXPECT_EQ(ui().GetUIGroup("Dialog")->depth(), 5);
  EXPECT_EQ(Logic(menu)->lastDepth, 1);
  EXPECT_EQ(ui().AddUIGroup("Tips"), nullptr) << "a group name is used once";
}

// Like a toast opened without a text: it closes itself from its own OnOpen.
class SelfClosingForm : public JournalForm {
 public:
  // Static because the registry creates the form, which leaves the test no instance to hand the
  // manager to. It must be set before such a form opens.
  static inline UIManager* manager = nullptr;
  void OnOpen(const UserData& userData) override {
    // Runs first so that the journal shows OnOpen ahead of the OnClose caused by the next line.
    JournalForm::OnOpen(userData);
    manager->CloseUIForm(uiForm());
  }
};

TEST_F(UIManagerTest, AFormThatClosesItselfWhileOpeningLeavesTheGroupAsItWas) {
  registry.Register<SelfClosingForm>("SelfClosingForm");
  SelfClosingForm::manager = &ui();
  Prefab("UI/Blink", R"({"name": "Blink", "rect": {}, "components": [{"type": "SelfClosingForm"}]})");
  int menu = Open("Menu");
  Frame();
  Journal().clear();

  // Opened with pauseCovered, so a form wrongly left in the group would cover and pause the menu.
  int blink = Open("Blink", "Dialog", true);
  Frame();
  // The menu gets no callbacks at all: by the time covering is worked out, the blink form has
  // already left the group.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Blink:OnInit", "Blink:OnOpen", "Blink:OnClose"}));
  EXPECT_FALSE(ui().HasUIForm(blink));
  EXPECT_EQ(closed, std::vector<int>{blink});
  EXPECT_EQ(ui().GetUIGroup("Dialog")->CurrentUIForm(), ui().GetUIForm(menu));
  EXPECT_FALSE(ui().GetUIForm(menu)->covered());
  EXPECT_FALSE(ui().GetUIForm(menu)->paused());
}

}  // namespace
