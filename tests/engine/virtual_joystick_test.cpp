/*
 * Drives an on-screen stick through simulated presses, moves and releases, and checks its axes,
 * its hold state and where its ring and knob end up. SetUp builds a canvas with a touch area, a
 * ring inside it and a knob inside the ring, then runs a frame before the test begins. Pointer
 * positions are screen pixels with y pointing down, while the stick's axes and the canvas
 * positions have y pointing up, so expected values flip the sign. Tests that change the screen or
 * add UI run another frame before they press or check.
 */
#include "engine/ui/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/pointer_world.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 540 x 960 screen, one canvas unit per pixel. The stick's touch area is the lower half; its
// ring travels 100 units and the dead zone is a tenth of that.
class VirtualJoystickTest : public ::testing::Test, public PointerWorld {
 public:
  void SetUp() override {
    world.input().screenSize = {540, 960};
    canvas = world.CreateGameObject("JoystickCanvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    area = world.CreateGameObject("Area", canvas, true);
    // Anchors from (0, 0) to (1, 0.5) with no size delta stretch the area over the lower half: 540
    // x 480.
    area->rectTransform()->SetAnchorMin({0, 0});
    area->rectTransform()->SetAnchorMax({1, 0.5f});
    area->rectTransform()->SetSizeDelta({0, 0});
    group = area->AddComponent<CanvasGroup>();
    // Keeps the stick's own images from catching the pointer, since a press on other UI is not
    // taken by the stick.
    group->blocksRaycasts = false;
    ring = world.CreateGameObject("Ring", area, true);
    ring->rectTransform()->SetSizeDelta({200, 200});
    ring->AddComponent<Image>();
    // As a child of the ring, the knob moves along when the ring jumps.
    knob = world.CreateGameObject("Knob", ring, true);
    knob->rectTransform()->SetSizeDelta({80, 80});
    knob->AddComponent<Image>();
    stick = area->AddComponent<VirtualJoystick>();
    stick->ring = Ref<RectTransform>(ring->rectTransform());
    stick->knob = Ref<RectTransform>(knob->rectTransform());
    stick->radius = 100;
    stick->deadZone = 0.1f;
    Frame();
  }

  // Where an element's pivot sits, in canvas units from the screen's lower-left corner.
  Vector2 CanvasPosition(GameObject* go) {
    Vector3 p = canvas->transform().InverseTransformPoint(go->transform().position());
    Rect own = canvas->rectTransform()->rect();
    // Subtracting the rectangle's lower corner moves the zero point from the canvas pivot to its
    // corner. With a centred pivot the corner is (-270, -480), so local (0, 0) becomes (270, 480).
    return Vector2(p.x, p.y) - own.min();
  }

  GameObject* canvas = nullptr;
  GameObject* area = nullptr;
  GameObject* ring = nullptr;
  GameObject* knob = nullptr;
  CanvasGroup* group = nullptr;
  VirtualJoystick* stick = nullptr;
};

constexpr Vector2 kDown{200, 800};  // in the lower half: 160 units above the bottom

struct OffsetCase {
  const char* name;
  Vector2 screenOffset;  // pixels, y down
  float horizontal, vertical, distance;
};

// Offsets are divided by the radius of 100, and longer ones are cut to length 1 with their
// direction kept: (-300, -300) becomes (-0.7071, 0.7071). The offset (6, -5) is about 7.8 long,
// below the dead zone's 10, and gives zero. Beyond the dead zone values are not rescaled: 50
// pixels give 0.5.
const OffsetCase kOffsets[] = {
    {"right", {50, 0}, 0.5f, 0, 0.5f},
    {"left", {-30, 0}, -0.3f, 0, 0.3f},
    {"up", {0, -80}, 0, 0.8f, 0.8f},
    {"down", {0, 40}, 0, -0.4f, 0.4f},
    {"diagonal", {60, -60}, 0.6f, 0.6f, 0.848528f},
    {"beyond the ring clamps", {300, 0}, 1, 0, 1},
    {"beyond the ring on a diagonal clamps", {-300, -300}, -0.707107f, 0.707107f, 1},
    {"inside the dead zone", {6, -5}, 0, 0, 0},
};

TEST_F(VirtualJoystickTest, AxesAndDistanceFollowTheFingerFromWhereItWentDown) {
  for (const OffsetCase& c : kOffsets) {
    SCOPED_TRACE(c.name);
    Press(kDown);
    ASSERT_TRUE(stick->isHeld());
    MoveTo(kDown + c.screenOffset);
    EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-4f);
    EXPECT_NEAR(stick->distance(), c.distance, 1e-4f);
    // Direction carries the same strength as the axes and is not normalised to length 1.
    EXPECT_NEAR(stick->Direction().x, c.horizontal, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, c.vertical, 1e-4f);
    // Ends the hold, so the next case measures from a new press.
    Release(kDown + c.screenOffset);
  }
}

TEST_F(VirtualJoystickTest, TheRingJumpsUnderTheFingerAndTheKnobStaysInsideIt) {
  Press(kDown);
  Vector2 ringAt = CanvasPosition(ring);
  EXPECT_NEAR(ringAt.x, 200, 1e-3f);
  EXPECT_NEAR(ringAt.y, 160, 1e-3f);
  MoveTo(kDown + Vector2(400, 0));
  Vector2 knobAt = CanvasPosition(knob);
  // The finger is 400 units away but the knob stops at the radius: 200 + 100 = 300.
  EXPECT_NEAR(knobAt.x, 300, 1e-3f);
  EXPECT_NEAR(knobAt.y, 160, 1e-3f);
}

TEST_F(VirtualJoystickTest, ReleaseResetsToRestAndZero) {
  // Read before the press, because pressing moves the ring.
  Vector2 rest = CanvasPosition(ring);
  Press(kDown);
  MoveTo(kDown + Vector2(70, 0));
  ASSERT_GT(stick->distance(), 0);
  Release(kDown + Vector2(70, 0));
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);
  EXPECT_EQ(stick->distance(), 0);
  EXPECT_NEAR(glm::distance(CanvasPosition(ring), rest), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(CanvasPosition(knob), rest), 0, 1e-3f);
}

TEST_F(VirtualJoystickTest, AHiddenStickReportsNothingAndIgnoresTheFinger) {
  Press(kDown);
  MoveTo(kDown + Vector2(70, 0));
  stick->Show(false);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(stick->distance(), 0);
  EXPECT_EQ(stick->Horizontal(), 0);
  // The finger is still down here; its moves must not revive a hidden stick.
  MoveTo(kDown + Vector2(80, 0));
  EXPECT_EQ(stick->distance(), 0);
  // The old touch has to end first, so that the next Press is a new one.
  Release(kDown);
  Press(kDown);
  EXPECT_FALSE(stick->isHeld());
  Release(kDown);
  stick->Show(true);
  EXPECT_EQ(group->alpha, 1);
  Press(kDown);
  EXPECT_TRUE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, ADisabledStickReportsNothing) {
  Press(kDown);
  MoveTo(kDown + Vector2(70, 0));
  stick->SetEnabled(false);
  EXPECT_EQ(stick->distance(), 0);
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, APressOutsideTheTouchAreaIsNotTaken) {
  Press({200, 200});  // the upper half
  EXPECT_FALSE(stick->isHeld());
  // Sliding on after a press that was not taken must not start a hold either.
  MoveTo({260, 200});
  EXPECT_EQ(stick->distance(), 0);
}

TEST_F(VirtualJoystickTest, APressOnOtherUiIsNotTaken) {
  GameObject* dialog = world.CreateGameObject("Dialog", nullptr, true);
  dialog->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* button = world.CreateGameObject("Button", dialog, true);
  // Counted from the canvas centre at (270, 480): 270 - 70 = 200 across and 480 - 320 = 160 up,
  // which is 800 pixels from the top.
  button->rectTransform()->SetAnchoredPosition({-70, -320});  // around screen (200, 800)
  button->AddComponent<Image>();
  Frame();
  Press(kDown);
  EXPECT_FALSE(stick->isHeld());
  Release(kDown);
  Press({450, 900});  // beside the button, still in the area
  EXPECT_TRUE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, RelayoutPutsTheRingAtItsRestPoint) {
  // The rest point is a fraction of the touch area: 0.25 * 540 = 135 and 0.5 * 480 = 240.
  stick->restPoint = {0.25f, 0.5f};
  stick->Relayout();
  Vector2 at = CanvasPosition(ring);
  EXPECT_NEAR(at.x, 135, 1e-3f);
  EXPECT_NEAR(at.y, 240, 1e-3f);
}

TEST_F(VirtualJoystickTest, ANewScreenSizeRestsTheRingAnewAndLetsGoOfAHeldStick) {
  world.input().screenSize = {1080, 1920};
  Frame();
  Frame();
  Vector2 rest = CanvasPosition(ring);
  EXPECT_NEAR(rest.x, 540, 1e-3f);
  // The area is now 960 high and the default rest point lies at 0.3 of that.
  EXPECT_NEAR(rest.y, 0.3f * 960, 1e-3f);
  Press({200, 1800});
  MoveTo({260, 1800});
  ASSERT_GT(stick->distance(), 0);
  // Changes the screen in the middle of a hold; one frame must both drop the hold and bring the
  // ring back to 540 / 2 = 270.
  world.input().screenSize = {540, 960};
  Frame();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->distance(), 0);
  EXPECT_NEAR(CanvasPosition(ring).x, 270, 1e-3f);
}

}  // namespace
