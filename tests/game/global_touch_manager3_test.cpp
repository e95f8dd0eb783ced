/*
 * Feeds touches into a world's input and records, as text, the events the touch manager raises.
 * Each test sets the input first and then calls Frame(), which lets the manager see it during a
 * world step before the input moves on to the next frame. The events are static, so the fixture
 * adds its handlers in SetUp and takes them off in TearDown. The expected lists hold whole
 * numbers, as Log() drops fractions.
 */
#include "game/input/global_touch_manager3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using game::GlobalTouchManager3;

namespace {

// A 540 x 960 screen with a 100 x 100 button in the middle (screen 220..320, 430..530).
class GlobalTouchManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.input().screenSize = {540, 960};
    engine::GameObject* canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::ui::Canvas>();
    world.CreateGameObject("Button", canvas, true)->AddComponent<engine::ui::Image>();
    manager = world.CreateGameObject("Touch")->AddComponent<GlobalTouchManager3>();
    tokens[0] = GlobalTouchManager3::TouchDownEvent.Add([this](Vector3 p) { Log("down", p); });
    tokens[1] = GlobalTouchManager3::TouchMoveEvent.Add([this](Vector3 d) { Log("move", d); });
    tokens[2] = GlobalTouchManager3::TouchUpEvent.Add([this] { events.push_back("up"); });
    Frame();
  }
  void TearDown() override {
    // The handlers capture this fixture, so leaving them on the static events would have later
    // tests call into a destroyed object.
    GlobalTouchManager3::TouchDownEvent.Remove(tokens[0]);
    GlobalTouchManager3::TouchMoveEvent.Remove(tokens[1]);
    GlobalTouchManager3::TouchUpEvent.Remove(tokens[2]);
  }
  void Log(const char* what, Vector3 v) {
    events.push_back(std::string(what) + " " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)));
  }
  void Frame() {
    world.Step(1.0f / 60);
    // Comes after the step: the other way round, a touch just begun would already be a frame old
    // when the manager looked at it.
    world.input().NewFrame();
  }
  Input& input() { return world.input(); }

  engine::World world;
  GlobalTouchManager3* manager = nullptr;
  game::MulticastEvent<>::Token tokens[3] = {};
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(GlobalTouchManagerTest, DownMoveHoldAndLift) {
  input().BeginTouch(1, {100, 800});
  Frame();
  input().MoveTouch(1, {110, 795});
  Frame();
  Frame();  // held still: the last movement again
  Frame();
  EXPECT_TRUE(manager->isTouchDown);
  input().EndTouch(1, {110, 795});
  Frame();
  Frame();
  // The movement is (110 - 100, 795 - 800) = 10,-5. It is raised once for the move and once for
  // each of the two held frames; the frame after the lift adds nothing.
  EXPECT_EQ(events, (Events{"down 100,800", "move 10,-5", "move 10,-5", "move 10,-5", "up"}));
  EXPECT_FALSE(manager->isTouchDown);
  EXPECT_NEAR(glm::length(manager->mouseDelta), 1, 1e-5f) << "the last movement is kept as a direction";
  EXPECT_TRUE(manager->touchStationary) << "both components of the last move were non-zero";
}

TEST_F(GlobalTouchManagerTest, AFingerHeldStillBeforeMovingRepeatsNothing) {
  // With no movement yet there is nothing to repeat, unlike a finger that moved and then stopped.
  input().BeginTouch(1, {100, 800});
  Frame();
  Frame();
  EXPECT_EQ(events, (Events{"down 100,800"}));
  EXPECT_FALSE(manager->touchStationary);
}

TEST_F(GlobalTouchManagerTest, AFingerOnAButtonRaisesNothingWhileOverUi) {
  // All three points, 270,480 then 280,470 then 290,470, lie inside the button. Even the lift is
  // silent.
  input().BeginTouch(1, {270, 480});
  Frame();
  input().MoveTouch(1, {280, 470});
  Frame();
  Frame();
  input().EndTouch(1, {290, 470});
  Frame();
  EXPECT_TRUE(events.empty());
}

struct FingerCountCase {
  const char* name;
  int fingers;
  bool mouseHeld;
  bool reported;
};

TEST_F(GlobalTouchManagerTest, OnlyOneFingerOrTheMouseSteers) {
  // The fingers start 50 apart at y = 800, clear of the button, so only their number and the mouse
  // flag decide. A held mouse lets the first finger steer despite a second touch.
  const FingerCountCase cases[] = {
      {"one finger", 1, false, true},
      {"two fingers", 2, false, false},
      {"three fingers", 3, false, false},
      {"mouse held with a second touch", 2, true, true},
  };
  for (const FingerCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    input().mouseButtonHeld = c.mouseHeld;
    for (int i = 0; i < c.fingers; ++i) input().BeginTouch(i, {100.0f + 50 * i, 800});
    Frame();
    for (int i = 0; i < c.fingers; ++i) input().MoveTouch(i, {105.0f + 50 * i, 800});
    Frame();
    Frame();
    bool down = std::count(events.begin(), events.end(), "down 100,800") == 1;
    long moves = std::count(events.begin(), events.end(), "move 5,0");
    EXPECT_EQ(down, c.reported);
    // One event for the move and one repeat for the held frame after it.
    EXPECT_EQ(moves, c.reported ? 2 : 0);
    for (int i = 0; i < c.fingers; ++i) input().EndTouch(i, {105.0f + 50 * i, 800});
    input().mouseButtonHeld = false;
    // These frames let the lift be handled, so that the next case starts with no finger down.
    Frame();
    Frame();
  }
}

TEST_F(GlobalTouchManagerTest, DisablingRaisesOneTouchUp) {
  input().BeginTouch(1, {100, 800});
  Frame();
  // Drops the "down", so the list shows what disabling alone raises while the finger is still on
  // the screen.
  events.clear();
  manager->SetEnabled(false);
  Frame();
  EXPECT_EQ(events, (Events{"up"}));
}

TEST_F(GlobalTouchManagerTest, TheInstanceLivesWithTheComponent) {
  EXPECT_EQ(GlobalTouchManager3::GetInstance(), manager);
  world.Destroy(&manager->gameObject());
  Frame();
  EXPECT_EQ(GlobalTouchManager3::GetInstance(), nullptr);
}

}  // namespace
