/*
 * Drives an InputDriver in a small hand-built world and checks the finger it produces frame by
 * frame, and the buttons that finger presses. A request such as a click, a held stick or a walk
 * plays out over the frames that follow it, so tests make the request first and then run frames.
 * Buttons record their tag in one shared list, while stick and walk tests compare the finger's
 * position with the point where it went down. The script test runs its own loop, because the
 * script has to be updated ahead of the driver in each frame.
 */
#include "app/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/script_player.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kFrame = 1.0f / 60;

// What the finger did in one frame, as the game saw it.
struct FingerFrame {
  // pressed and released mark the single frame in which the finger goes down or lifts; down lasts
  // as long as it is held.
  bool down, pressed, released;
  Vector2 position;
};

// A 540 x 960 screen with a HUD and a dialog above it that share a button id, a player and a
// zone to walk to.
class InputDriverTest : public ::testing::Test {
 public:
  void SetUp() override {
    world.input().screenSize = {540, 960};
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    hud = MakeCanvas("Hud", 0);
    hudOk = AddButton(&hud->gameObject(), "ok", {-150, -300}, "hud");
    AddButton(&hud->gameObject(), "shop", {150, 300}, "shop");
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    zone = world.CreateGameObject("BusStop_1");
    zone->transform().SetPosition({10, 0, 0});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    // Centred on the object at x 10, the zone spans x 8 to 12 and z -2 to 2, which the walk tests
    // rely on.
    trigger->SetSize({4, 1, 4});
    Frame();
  }

  Canvas* MakeCanvas(const char* name, int order) {
    GameObject* go = world.CreateGameObject(name, nullptr, true);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    // The reference is twice the 540 x 960 screen on both axes, so width and height agree on a
    // scale of one half.
    go->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    return canvas;
  }
  Button* AddButton(GameObject* parent, const std::string& id, Vector2 at, const std::string& tag) {
    GameObject* go = world.CreateGameObject(tag, parent, true);
    go->rectTransform()->SetSizeDelta({200, 100});
    go->rectTransform()->SetAnchoredPosition(at);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->id = id;
    // The tag is copied into the listener, which outlives this call; a captured reference would
    // dangle.
    button->onClick.AddListener([this, tag] { clicks.push_back(tag); });
    return button;
  }
  // Returns the input as the driver left it, copied before the world steps and before NewFrame
  // moves the input on; read later, a one-frame press or release could be gone.
  FingerFrame Frame() {
    driver.Apply();
    const Input& in = world.input();
    FingerFrame seen{in.pointerDown, in.pointerPressed, in.pointerReleased, in.pointerPosition};
    world.Step(kFrame);
    world.input().NewFrame();
    return seen;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  World world;
  // Built from world, so it has to be declared after it.
  app::InputDriver driver{world};
  Canvas* hud = nullptr;
  Button* hudOk = nullptr;
  GameObject* player = nullptr;
  GameObject* zone = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(InputDriverTest, AClickTapsTheTopmostVisibleButtonWithThatId) {
  ASSERT_TRUE(driver.Click("ok"));
  // The finger goes down in one frame and lifts in a later one, so the list is read only after a
  // few frames.
  Frames(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"hud"});

  // A dialog drawn above the HUD with its own "ok": that one is the player's to press.
  Canvas* dialog = MakeCanvas("Dialog", 10);
  // Both buttons now answer to the same id, so only the recorded tag tells which one was pressed.
  AddButton(&dialog->gameObject(), "ok", {0, 0}, "dialog");
  Frame();
  clicks.clear();
  ASSERT_TRUE(driver.Click("ok"));
  Frames(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"dialog"});
}

TEST_F(InputDriverTest, HiddenOrDisabledButtonsAreNotClicked) {
  hudOk->interactable = false;
  // These clicks are meant to fail, so printing is off while they run. The print level is global
  // and has to be raised again for the tests that follow.
  engine::Log::SetPrintLevel(engine::LogLevel::None);
  EXPECT_FALSE(driver.Click("ok"));
  hudOk->interactable = true;
  hudOk->gameObject().SetActive(false);
  EXPECT_FALSE(driver.Click("ok"));
  EXPECT_FALSE(driver.Click("missing"));
  engine::Log::SetPrintLevel(engine::LogLevel::Info);
  // Frames run even though the clicks were refused, so that a tap queued in spite of the false
  // result would show up in the list.
  Frames(3);
  EXPECT_TRUE(clicks.empty());
}

// An upgrade row shows its price on a button of its own whose click handling is off: the row
// takes the tap. A script clicks the price button by its id just as a tap on it buys, and only
// where a tap would press something.
TEST_F(InputDriverTest, AButtonIsClickedWhereverItsTapWouldPressSomething) {
  // clicked serves two checks: whether it is empty gives the expected answer of CanClick and
  // Click, and its content is what the listeners must have recorded.
  struct Case {
    const char* what;
    bool rowEnabled, priceEnabled, priceInteractable, covered;
    std::vector<std::string> clicked;  // empty: no click
  };
  // Disabled and greyed are different things. A disabled price button lets the tap through to the
  // row, so {true, false, true} records the row; an enabled one that is not interactable keeps the
  // tap and presses nothing, even over a row that would take it.
  const Case cases[] = {
      {"the row takes the price button's tap", true, false, true, false, {"row"}},
      {"the price button takes its own tap", true, true, true, false, {"price"}},
      {"neither takes it: nothing to click", false, false, true, false, {}},
      {"a greyed price button over a row that is off", false, true, false, false, {}},
      {"a greyed price button over a row that takes taps", true, true, false, false, {}},
      {"a dialog's backdrop covers the row", true, false, true, true, {}},
  };
  engine::Log::SetPrintLevel(engine::LogLevel::None);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* row = AddButton(&hud->gameObject(), "UpgradeRow_1", {0, 100}, "row");
    // The row is enlarged so that the price button lies inside it: placed 120 below the centre and
    // 100 high, the button reaches down to 170, and the row to 200.
    row->gameObject().rectTransform()->SetSizeDelta({300, 400});
    Button* price = AddButton(&row->gameObject(), "UpgradeBuy_1", {0, -120}, "price");
    row->SetEnabled(c.rowEnabled);
    price->SetEnabled(c.priceEnabled);
    price->interactable = c.priceInteractable;
    Canvas* cover = c.covered ? MakeCanvas("Cover", 20) : nullptr;
    if (cover) {
      GameObject* backdrop = world.CreateGameObject("Backdrop", &cover->gameObject(), true);
      // Anchors from 0 to 1 with no size delta stretch the backdrop over the whole canvas, so it
      // covers the row wherever that is.
      backdrop->rectTransform()->SetAnchorMin({0, 0});
      backdrop->rectTransform()->SetAnchorMax({1, 1});
      backdrop->rectTransform()->SetSizeDelta({0, 0});
      backdrop->AddComponent<Image>();
    }
    Frame();
    clicks.clear();
    EXPECT_EQ(driver.CanClick("UpgradeBuy_1"), !c.clicked.empty());
    EXPECT_EQ(driver.Click("UpgradeBuy_1"), !c.clicked.empty());
    Frames(3);
    EXPECT_EQ(clicks, c.clicked);
    // The next case reuses the same ids, so the old objects are destroyed and a frame is run
    // before it builds its own.
    world.Destroy(&row->gameObject());
    if (cover) world.Destroy(&cover->gameObject());
    Frame();
  }
  engine::Log::SetPrintLevel(engine::LogLevel::Info);
}

TEST_F(InputDriverTest, TheStickIsAFingerHeldFromWhereItWentDown) {
  // The reach is how many pixels the finger moves for a stick value of 1, so {1, 0.5} shows as 100
  // to the right and 50 up.
  driver.SetStickReach(100);
  driver.HoldStick({1, 0.5f});
  // The first frame only puts the finger down, which fixes the point the stick is measured from;
  // the deflection follows in the next frame.
  FingerFrame down = Frame();
  EXPECT_TRUE(down.pressed);
  FingerFrame held = Frame();
  EXPECT_TRUE(held.down);
  // Right on the screen is +x; up the stick is up the screen, whose y grows downwards.
  EXPECT_EQ(held.position - down.position, Vector2(100, -50));
  // A zero direction lifts the finger instead of holding it at the centre.
  driver.HoldStick({0, 0});
  EXPECT_TRUE(Frame().released);
  EXPECT_FALSE(Frame().down);
}

// A panel over the lower screen would take the stick's press for itself: the finger goes down
// where nothing covers the screen.
TEST_F(InputDriverTest, TheSticksFingerGoesDownWhereNoPanelCoversTheScreen) {
  Canvas* panelCanvas = MakeCanvas("Panel", 5);
  GameObject* panel = world.CreateGameObject("Sheet", &panelCanvas->gameObject(), true);
  panel->rectTransform()->SetAnchorMin({0, 0});
  // Anchors count from the bottom and the pointer's y from the top: 0.35 of 960 is 336, so the
  // panel covers y 624 to 960. That leaves the finger the band between 480 and 624.
  panel->rectTransform()->SetAnchorMax({1, 0.35f});
  panel->rectTransform()->SetSizeDelta({0, 0});
  panel->AddComponent<Image>();
  Frames(2);
  ASSERT_TRUE(engine::ui::IsPointerOverUI(world, {270, 672})) << "the panel covers where a thumb would rest";
  driver.HoldStick({0, 1});
  FingerFrame down = Frame();
  ASSERT_TRUE(down.pressed);
  EXPECT_FALSE(engine::ui::IsPointerOverUI(world, down.position)) << down.position.x << "," << down.position.y;
  EXPECT_GT(down.position.y, 480) << "still in the lower half, where the stick takes presses";
}

TEST_F(InputDriverTest, ATapLiftsAHeldStickAndPutsItBackAfterwards) {
  driver.HoldStick({0, 1});
  Frames(2);
  driver.TapFraction({0.5f, 0.25f});
  std::vector<FingerFrame> seen;
  // There is one pointer for both stick and tap, so the order has to be stick up, tap down, tap
  // up, stick down. The tap lands at half of 540 and a quarter of 960, which is (270, 240).
  for (int i = 0; i < 5; ++i) seen.push_back(Frame());
  EXPECT_TRUE(seen[0].released);
  EXPECT_TRUE(seen[1].pressed);
  EXPECT_EQ(seen[1].position, Vector2(270, 240));
  EXPECT_TRUE(seen[2].released);
  EXPECT_TRUE(seen[3].pressed);
  EXPECT_TRUE(seen[4].down);
}

TEST_F(InputDriverTest, ASwipeSlidesOneFingerAcrossAndLiftsItAtTheEnd) {
  driver.HoldStick({0, 1});
  Frames(2);
  // Half a second across: the held stick is let go for it and taken again after.
  driver.SwipeFraction({0.5f, 0.5f}, {0.1f, 0.5f}, 0.5f);
  std::vector<FingerFrame> seen;
  // The swipe itself takes about 30 frames; 50 leave room for letting the stick go before it and
  // taking it up again after it.
  for (int i = 0; i < 50; ++i) seen.push_back(Frame());
  EXPECT_TRUE(seen[0].released);
  EXPECT_TRUE(seen[1].pressed);
  EXPECT_EQ(seen[1].position, Vector2(270, 480));
  // Frame 0 lifts the stick and frame 1 starts the swipe, so the search for its end begins at 2.
  // The size check in the loop ends it if no release ever comes.
  std::size_t lifted = 2;
  while (lifted < seen.size() && !seen[lifted].released) {
    EXPECT_TRUE(seen[lifted].down);
    EXPECT_LE(seen[lifted].position.x, seen[lifted - 1].position.x);
    ++lifted;
  }
  ASSERT_LT(lifted, seen.size());
  EXPECT_EQ(seen[lifted].position, Vector2(54, 480));
  // Frame 1 is the press, so lifted - 1 frames passed until the lift: 30 for half a second, give
  // or take two.
  EXPECT_NEAR(static_cast<float>(lifted - 1) * kFrame, 0.5f, 2 * kFrame);
  EXPECT_TRUE(seen[lifted + 1].pressed);
}

TEST_F(InputDriverTest, AWalkSteersTowardsTheZoneAndLetsGoInsideIt) {
  driver.SetStickReach(100);
  ASSERT_TRUE(driver.WalkTo("BusStop_1"));
  FingerFrame down = Frame();
  FingerFrame steering = Frame();
  // The player stands at the origin and the zone lies straight along +x, so nearly the full reach
  // of 100 goes to the right and nothing up or down.
  EXPECT_GT(steering.position.x - down.position.x, 99.0f);
  EXPECT_NEAR(steering.position.y, down.position.y, 0.01f);

  player->transform().SetPosition({10, 0, 9});  // past the zone: now the stick points back down
  FingerFrame back = Frame();
  EXPECT_GT(back.position.y, down.position.y);
  EXPECT_TRUE(driver.walking());

  // Inside the zone though not at its centre: being within its bounds is enough to end the walk.
  player->transform().SetPosition({10.5f, 0, -0.5f});
  EXPECT_TRUE(Frame().released);
  EXPECT_FALSE(driver.walking());
}

// Something the path grid does not see (a character standing in a passage) holds the player:
// the next plan goes around the spot ahead instead of pushing into it again.
TEST_F(InputDriverTest, AWalkThatGetsNowhereGoesAroundTheSpotAhead) {
  // The player object has no component that would move it, so it stays at the origin whatever the
  // stick does, and that is what being stuck looks like to the driver.
  driver.SetStickReach(100);
  ASSERT_TRUE(driver.WalkTo("BusStop_1"));
  FingerFrame down = Frame();
  EXPECT_NEAR(Frame().position.y, down.position.y, 0.01f) << "straight at the zone while the way is clear";
  // The finger may lift and go down elsewhere during the walk, so the deflection is measured from
  // the latest press, not the first.
  Vector2 anchor = down.position, deflection{0};
  for (int i = 0; i < static_cast<int>(2.5f / kFrame); ++i) {
    FingerFrame f = Frame();
    if (f.pressed) anchor = f.position;
    if (f.down && !f.pressed) deflection = f.position - anchor;
  }
  EXPECT_TRUE(driver.walking());
  EXPECT_GT(std::abs(deflection.y), 30.0f) << "the stick now steers beside the spot it got stuck on";
}

// Several facilities have a child of the same name: "Dorm_1/UpgradePad" is that dorm's pad.
TEST_F(InputDriverTest, AWalkToAPathFindsTheChildOfThatObject) {
  // The two pads lie on opposite sides of the player, x 10 and x -10, so the direction of the
  // stick tells which one was found.
  for (auto [owner, x] : {std::pair{zone, 10.0f}, std::pair{world.CreateGameObject("Dorm_1"), -10.0f}}) {
    GameObject* pad = world.CreateGameObject("UpgradePad", owner);
    pad->transform().SetPosition({x, 0, 0});
    auto* trigger = pad->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2, 1, 2});
  }
  driver.SetStickReach(100);
  ASSERT_TRUE(driver.WalkTo("Dorm_1/UpgradePad"));
  FingerFrame down = Frame();
  EXPECT_LT(Frame().position.x - down.position.x, -99.0f) << "steering left, to the dorm's pad";
  EXPECT_FALSE(driver.WalkTo("Dorm_1/Nowhere"));
}

TEST_F(InputDriverTest, ScreenTextIsReadWithoutItsMarkup) {
  GameObject* label = world.CreateGameObject("Caption", &hud->gameObject(), true);
  label->AddComponent<Text>()->SetText("<b><size=30>Ad complete</size></b>");
  Frame();
  EXPECT_TRUE(driver.ShowsText("Ad complete"));
  // The whole text has to match; a part of it does not count.
  EXPECT_FALSE(driver.ShowsText("Ad"));
  label->SetActive(false);
  // No frame runs after the label is hidden, so the answer has to come from its present state.
  EXPECT_FALSE(driver.ShowsText("Ad complete")) << "a hidden label says nothing";
}

TEST_F(InputDriverTest, WalkingToAnUnknownObjectIsAnError) {
  std::vector<std::string> errors;
  engine::LogLevel oldLevel = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  EXPECT_FALSE(driver.WalkTo("Nowhere"));
  // The listener writes to a local vector, so it has to be removed before the test returns.
  engine::Log::RemoveListener(listener);
  engine::Log::SetMinimumLevel(oldLevel);
  EXPECT_EQ(errors, std::vector<std::string>{"No object 'Nowhere' to walk to."});
}

TEST_F(InputDriverTest, AScriptRunsEachStepWhenItsTimeComes) {
  // The loop's 40 frames last about 0.67 seconds, enough to pass the later step at 0.5.
  app::ScriptPlayer script({{0.1, 1, app::ClickButton{"shop"}}, {0.5, 2, app::PressBack{}}}, driver);
  std::vector<bool> backSeen;
  for (int i = 0; i < 40; ++i) {
    // The script goes first so that a step that falls due reaches the driver in the same frame.
    // backPressed is read before NewFrame, and the count of 1 below shows that it holds for a
    // single frame.
    script.Update(world.time().unscaledTime);
    driver.Apply();
    backSeen.push_back(world.input().backPressed);
    world.Step(kFrame);
    world.input().NewFrame();
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"shop"});
  EXPECT_EQ(std::count(backSeen.begin(), backSeen.end(), true), 1);
  EXPECT_TRUE(script.finished());
}

}  // namespace
