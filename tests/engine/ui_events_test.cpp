/*
 * Plays presses, moves and releases into a world with overlapping canvases and checks which
 * element reacts. The pointer helpers come from PointerWorld, and button listeners push their ids
 * into one shared list, so an entry shows both that a click happened and who got it. Some tests
 * skip the pointer and ask the raycast or the draw list directly. Pointer positions are screen
 * pixels with y growing downwards, while element sizes and offsets are canvas units, two to a
 * pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/pointer_world.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 540 x 960 portrait screen over a canvas designed for 1080 x 1920: one canvas unit is half a
// pixel. A full-screen HUD button sits under a dialog canvas drawn above it with a centred
// 400 x 400 panel and an OK button inside the panel.
class UiEventsTest : public ::testing::Test, public PointerWorld {
 public:
  // The screen size is in place before the canvases are built, as their scale follows from it: 540
  // / 1080 = 0.5.
  void SetUp() override {
    world.input().screenSize = {540, 960};
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    BuildScreens();
  }
  // Kept apart from SetUp so that a test can destroy both canvases and build them anew. It
  // overwrites the pointers but leaves clicks alone, so such a test clears the list itself.
  void BuildScreens() {
    // The dialog is made first so that only its sorting order can put it on top.
    dialogCanvas = MakeCanvas("Dialog", 10);
    dialogGroup = dialogCanvas->gameObject().AddComponent<CanvasGroup>();
    panel = Element("Panel", &dialogCanvas->gameObject(), {400, 400});
    ok = AddButton(Element("Ok", panel, {200, 100}), "ok");
    hudCanvas = MakeCanvas("Hud", 0);
    GameObject* hudBack = Element("Back", &hudCanvas->gameObject(), {0, 0});
    hudBack->rectTransform()->StretchToParent();
    hud = AddButton(hudBack, "hud");
  }

  Canvas* MakeCanvas(const char* name, int order) {
    GameObject* go = world.CreateGameObject(name, nullptr, true);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    go->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    return canvas;
  }
  // Each element gets an Image, which is what a press can hit; turning off its raycastTarget lets
  // presses pass through.
  GameObject* Element(const char* name, GameObject* parent, Vector2 size) {
    GameObject* go = world.CreateGameObject(name, parent, true);
    go->rectTransform()->SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
  }
  Button* AddButton(GameObject* go, std::string id) {
    auto* button = go->AddComponent<Button>();
    button->id = id;
    // id is captured by value because the listener outlives this call.
    button->onClick.AddListener([this, id] { clicks.push_back(id); });
    return button;
  }
  // The centre lies on the OK button. The panel covers x 170 to 370 and y 380 to 580 on screen, so
  // the corner is outside it and reaches the HUD button.
  const Vector2 center{270, 480};
  const Vector2 corner{20, 20};
  Canvas* dialogCanvas = nullptr;
  Canvas* hudCanvas = nullptr;
  CanvasGroup* dialogGroup = nullptr;
  GameObject* panel = nullptr;
  Button* ok = nullptr;
  Button* hud = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiEventsTest, DialogAboveTheHudTakesThePress) {
  Tap(center);
  Tap(corner);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "hud"}));
}

TEST_F(UiEventsTest, PanelSwallowsPressesOutsideItsButton) {
  // 150 canvas units above the centre: inside the 400-unit panel, outside the 100-unit button.
  Tap({270, 480 - 75});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(RaycastUI(world, {270, 480 - 75}).object, panel);
}

TEST_F(UiEventsTest, WhatLetsThePressThrough) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this pointer and gets the fixture as its argument. The
    // members it changes have to be public, because a test class may not reach protected members
    // through a reference to its base.
    void (*change)(UiEventsTest&);
    // Null means that no button may click: in the last case the panel behind the OK button still
    // takes the press.
    const char* expected;
  } cases[] = {
      {"groupNotBlockingRaycasts", [](UiEventsTest& t) { t.dialogGroup->blocksRaycasts = false; }, "hud"},
      {"dialogInactive", [](UiEventsTest& t) { t.dialogCanvas->gameObject().SetActive(false); }, "hud"},
      {"graphicsNotTargets",
       [](UiEventsTest& t) {
         t.panel->GetComponent<Image>()->raycastTarget = false;
         t.ok->gameObject().GetComponent<Image>()->raycastTarget = false;
       },
       "hud"},
      {"hudDrawnHigher", [](UiEventsTest& t) { t.hudCanvas->sortingOrder = 20; }, "hud"},
      {"onlyTheButtonNotATarget",
       [](UiEventsTest& t) { t.ok->gameObject().GetComponent<Image>()->raycastTarget = false; }, nullptr},
  };
  for (const Case& c : cases) {
    // Each round starts from new canvases, so one change cannot leak into the next. The frame in
    // between lets the destroyed ones go before their replacements appear.
    world.Destroy(&dialogCanvas->gameObject());
    world.Destroy(&hudCanvas->gameObject());
    Frame();
    BuildScreens();
    c.change(*this);
    Tap(center);
    std::vector<std::string> expected;
    if (c.expected) expected.push_back(c.expected);
    EXPECT_EQ(clicks, expected) << c.name;
    clicks.clear();
  }
}

TEST_F(UiEventsTest, DrawListFollowsSortingOrderAndCombinesGroups) {
  dialogGroup->alpha = 0.5f;
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  std::vector<std::string> names;
  std::vector<float> alphas;
  for (const UiDrawItem& item : CollectUiDrawList(world)) {
    names.push_back(item.graphic->gameObject().name());
    alphas.push_back(item.at.alpha);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Back", "Panel", "Ok"}));
  // Group alphas multiply down the tree: 0.5 * 0.5 = 0.25 for the panel and the button inside it,
  // while the HUD keeps 1. The lower sorting order is drawn first, and a parent comes before its
  // child.
  EXPECT_EQ(alphas, (std::vector<float>{1, 0.25f, 0.25f}));
  dialogGroup->alpha = 0;
  EXPECT_EQ(CollectUiDrawList(world).size(), 1u);  // an invisible dialog costs no drawing
}

TEST_F(UiEventsTest, LaterSiblingIsOnTop) {
  GameObject* cover = Element("Cover", panel, {400, 400});
  EXPECT_EQ(RaycastUI(world, center).object, cover);
  // As first child the cover comes before the OK button and so lies beneath it.
  cover->transform().SetSiblingIndex(0);
  EXPECT_EQ(RaycastUI(world, center).object, &ok->gameObject());
}

TEST_F(UiEventsTest, ClickNeedsReleaseOverTheSameButton) {
  Press(center);
  MoveTo(corner);
  Release(corner);
  EXPECT_TRUE(clicks.empty());
  // Wandering off and coming back still counts.
  Press(center);
  MoveTo(corner);
  Release(center);
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(UiEventsTest, NonInteractableButtonsDoNotClickAndShowDisabled) {
  ok->interactable = false;
  Tap(center);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(ok->gameObject().GetComponent<Image>()->tint, ok->disabledColor);
  ok->interactable = true;
  // Unlike blocksRaycasts, this leaves the dialog in the way of the press, so the HUD button below
  // must stay silent too.
  dialogGroup->interactable = false;
  Tap(center);
  EXPECT_TRUE(clicks.empty());  // the dialog still blocks, but does not react
  dialogGroup->interactable = true;
  Tap(center);
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(UiEventsTest, PressTintsUntilRelease) {
  Image* image = ok->gameObject().GetComponent<Image>();
  Press(center);
  EXPECT_EQ(image->tint, ok->pressedColor);
  Release(center);
  EXPECT_EQ(image->tint, ok->normalColor);
}

TEST_F(UiEventsTest, PointerOverUi) {
  // The HUD button fills the screen and would make the corner count as over UI.
  world.Destroy(&hudCanvas->gameObject());
  Frame();
  EXPECT_TRUE(IsPointerOverUI(world, center));
  EXPECT_FALSE(IsPointerOverUI(world, corner));
  // The panel's edge: 200 units is 100 pixels from the centre on this screen.
  EXPECT_TRUE(IsPointerOverUI(world, {270 + 99, 480}));
  EXPECT_FALSE(IsPointerOverUI(world, {270 + 101, 480}));
}

TEST_F(UiEventsTest, SliderFollowsTheDrag) {
  // 400 units wide: 200 pixels, from x = 170 to 370 on screen.
  GameObject* track = Element("Track", panel, {400, 40});
  auto* slider = track->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Press({220, 480});
  EXPECT_FLOAT_EQ(slider->value, 3);  // 50 of 200 pixels, rounded from 2.5 away from zero
  // 160 of 200 pixels give 8, and x = 900 lies far beyond the track and is clamped to 10. Three
  // values are heard in all, so the release adds none.
  MoveTo({330, 480});
  EXPECT_FLOAT_EQ(slider->value, 8);
  MoveTo({900, 480});
  Release({900, 480});
  EXPECT_FLOAT_EQ(slider->value, 10);
  EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, ToggleFlipsOnClick) {
  // Covers the whole panel, so taps in the centre reach the toggle and not the OK button beneath
  // it.
  GameObject* box = Element("Box", panel, {400, 400});
  auto* toggle = box->AddComponent<Toggle>();
  GameObject* mark = world.CreateGameObject("Mark", box, true);
  toggle->graphic = Ref<GameObject>(mark);
  // A frame passes before the check so that the toggle can hide its mark to match the off state.
  Frame();
  EXPECT_FALSE(mark->activeSelf());
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Tap(center);
  Tap(center);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(UiEventsTest, UnchangedLabelIsLaidOutOnce) {
  GameObject* label = Element("Label", panel, {400, 100});
  auto* text = label->AddComponent<Text>();
  text->text = "Level <size=120%>3</size>";
  // layout() is asked for five times but the work is done once. The new text and the new width
  // each force one more, which makes 3.
  for (int i = 0; i < 5; ++i) {
    Frame();
    text->layout();
  }
  EXPECT_EQ(text->layoutCount(), 1);
  text->text = "Level 4";
  text->layout();
  label->rectTransform()->SetSizeDelta({300, 100});
  text->layout();
  EXPECT_EQ(text->layoutCount(), 3);
}

// A 400 x 400 unit scroll view (200 pixels, screen y 380 to 580) on a canvas above the rest,
// scrolling a 1200-unit list whose first item, a button, fills its top 100 units.
class UiScrollTest : public UiEventsTest {
 protected:
  void SetUp() override {
    UiEventsTest::SetUp();
    // Order 30 lies above the dialog's 10 and the HUD's 0, so presses on the view reach it first.
    Canvas* top = MakeCanvas("Top", 30);
    GameObject* view = Element("View", &top->gameObject(), {400, 400});
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* list = world.CreateGameObject("List", view, true);
    RectTransform* rt = list->rectTransform();
    // The list hangs from the view's top edge across its full width: a size delta of 0 makes it as
    // wide as the view, and 1200 is its height. With the pivot at the top, anchoredPosition.y is 0
    // at the start of the list and 1200 - 400 = 800 at its end.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 1200});
    scroll->content = Ref<RectTransform>(rt);
    GameObject* item = Element("Item", list, {400, 100});
    item->rectTransform()->SetAnchorMin({0.5f, 1});
    item->rectTransform()->SetAnchorMax({0.5f, 1});
    item->rectTransform()->SetPivot({0.5f, 1});
    AddButton(item, "item");
  }
  float offset() const { return scroll->content->anchoredPosition().y; }
  ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollTest, DragMovesTheContentAndStopsAtTheEnd) {
  Press({270, 480});
  MoveTo({270, 470});  // past the drag threshold: the drag starts here
  // The distance counts from y = 470, where the drag began; counting from the press at 480 would
  // give 220.
  MoveTo({270, 370});
  EXPECT_NEAR(offset(), 200, 1e-3f);  // 100 pixels are 200 canvas units
  MoveTo({270, -2000});
  EXPECT_NEAR(offset(), 800, 1e-3f);  // the list's bottom reached the view's bottom
  MoveTo({270, 3000});
  EXPECT_NEAR(offset(), 0, 1e-3f);
  Release({270, 3000});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiScrollTest, ReleasedContentGlidesAndSlowsDown) {
  Press({270, 560});
  // Several small upward moves leave the content with a velocity at the release.
  for (float y = 550; y >= 500; y -= 10) MoveTo({270, y});
  Release({270, 500});
  float released = offset();
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  Frame();
  EXPECT_GT(offset(), released);
  EXPECT_LT(scroll->velocity().y, speed);
  // The limit of 600 frames keeps a glide that does not settle from hanging the test; the check
  // after the loop fails instead.
  for (int i = 0; i < 600 && scroll->velocity() != Vector2(0, 0); ++i) Frame();
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  float rest = offset();
  Frame();
  EXPECT_FLOAT_EQ(offset(), rest);
}

TEST_F(UiScrollTest, MaskedItemsCarryTheViewAsClip) {
  // Returns at the first matching item, so FAIL is reached when the item was not drawn at all.
  for (const UiDrawItem& item : CollectUiDrawList(world)) {
    if (item.graphic->gameObject().name() != "Item") continue;
    ASSERT_TRUE(item.at.clipped);
    // The view: 400 units square at the middle of a 1080 x 1920 canvas whose origin is its centre.
    EXPECT_NEAR(item.at.clipRect.x, -200, 1e-3f);
    EXPECT_NEAR(item.at.clipRect.y, -200, 1e-3f);
    EXPECT_NEAR(item.at.clipRect.width, 400, 1e-3f);
    return;
  }
  FAIL() << "the item was not in the draw list";
}

TEST_F(UiScrollTest, ItemsClickOnTapAndNotOutsideTheMask) {
  // The first item is 100 units or 50 pixels high and spans y 380 to 430 at the top of the view,
  // so y = 400 falls on it.
  Tap({270, 400});
  EXPECT_EQ(clicks, std::vector<std::string>{"item"});
  clicks.clear();
  scroll->content->SetAnchoredPosition({0, 200});
  Tap({270, 250});  // where the item now is, above the view
  EXPECT_EQ(clicks, std::vector<std::string>{"hud"});
}

}  // namespace
