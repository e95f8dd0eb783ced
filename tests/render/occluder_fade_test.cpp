/*
 * Checks the fading of things that stand between the camera and the player. The segment test is
 * tried first on placed unit boxes, without any state. The fixture then drives whole frames: a
 * Begin call sets the sight line and the time step, and AlphaFor is asked about each drawn thing
 * within that frame. Fades carry over between frames in one OccluderFade, keyed by the pointer
 * passed in.
 */
#include "render/occluder_fade.h"

#include <gtest/gtest.h>

#include "engine/math.h"
#include "render/mesh.h"
#include "render/primitive_meshes.h"

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Scale is applied before yaw, so a wall 10 wide and 1 thick turned by 90 degrees runs 10 along z
// and only 1 along x.
Matrix4x4 Placed(const Vector3& position, const Vector3& scale, float yawDegrees = 0) {
  return engine::TRS(position, engine::Quaternion(glm::radians(Vector3(0, yawDegrees, 0))), scale);
}

struct HitCase {
  const char* what;
  Vector3 from, to;
  Matrix4x4 box;
  // Carries a unit box into the world. In wall_between it spans heights 0 to 8, and the line
  // passes z = -4 at 20 - 19 * 0.8 = 4.8, so it hits; the low wall ends at 1 and is missed.
  bool hits;
};

class SegmentHitsBoxTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(SegmentHitsBoxTest, TellsWhetherTheLineCrossesTheBox) {
  const HitCase& c = GetParam();
  const render::Mesh& box = render::PrimitiveMesh(engine::PrimitiveType::Box);
  EXPECT_EQ(render::OccluderFade::SegmentHitsBox(c.from, c.to, c.box, box.boundsMin, box.boundsMax), c.hits);
}

// A unit box is 1 on a side around its origin; the camera looks down at a player at the origin.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SegmentHitsBoxTest,
    ::testing::Values(
        HitCase{"wall_between", {0, 20, -20}, {0, 1, 0}, Placed({0, 4, -4}, {10, 8, 1}), true},
        HitCase{"wall_beside", {0, 20, -20}, {0, 1, 0}, Placed({8, 4, -4}, {10, 8, 1}), false},
        HitCase{"wall_too_low", {0, 20, -20}, {0, 1, 0}, Placed({0, 0.5f, -4}, {10, 1, 1}), false},
        HitCase{"wall_behind_the_player", {0, 20, -20}, {0, 1, 0}, Placed({0, 4, 4}, {10, 8, 1}), false},
        HitCase{"short_of_a_wall_past_the_end", {0, 20, -20}, {0, 10, -10}, Placed({0, 4, -4}, {10, 8, 1}), false},
        HitCase{"turned_wall_across", {0, 20, -20}, {0, 1, 0}, Placed({0, 4, -4}, {10, 8, 1}, 60), true},
        HitCase{"turned_wall_along_and_aside", {0, 20, -20}, {0, 1, 0}, Placed({3, 4, -4}, {10, 8, 1}, 90), false},
        HitCase{"line_along_a_face_outside", {2, 1, -10}, {2, 1, 10}, Placed({0, 1, 0}, {2, 2, 2}), false},
        HitCase{"line_along_an_axis_inside", {0.5f, 1, -10}, {0.5f, 1, 10}, Placed({0, 1, 0}, {2, 2, 2}), true}));

// The wall stands between the camera and the player; the step of a frame is a tenth of a fade.
class OccluderFadeTest : public ::testing::Test {
 protected:
  // One step leaves a fade visibly unfinished, while the 20 steps used below last two full fades
  // and so are sure to reach the end.
  static constexpr float kFrame = render::OccluderFade::kFadeSeconds / 10;

  float Frame(const Vector3& target, const Matrix4x4& world, float radius, const void* who = nullptr) {
    fade.Begin(eye, target, kFrame);
    // The fixture's own address is the default key; it stays the same through a test, so repeated
    // calls continue one fade.
    return fade.AlphaFor(who ? who : this, world, box, radius);
  }

  render::OccluderFade fade;
  const render::Mesh& box = render::PrimitiveMesh(engine::PrimitiveType::Box);
  const Vector3 eye{0, 20, -20};
  const Vector3 player{0, 1, 0};
  const Matrix4x4 wall = Placed({0, 4, -4}, {10, 8, 1});
};

TEST_F(OccluderFadeTest, AWallThatHidesThePlayerFadesSmoothlyAndComesBackWhenHeIsClear) {
  float alpha = Frame(player, wall, 6);
  EXPECT_LT(alpha, 1);
  EXPECT_GT(alpha, render::OccluderFade::kFadedAlpha);
  for (int i = 0; i < 20; ++i) alpha = Frame(player, wall, 6);
  EXPECT_FLOAT_EQ(alpha, render::OccluderFade::kFadedAlpha);

  // The line to this point has left the wall's side at x = 5 by z = -15, well before reaching the
  // wall's depth.
  const Vector3 clear{20, 1, 0};
  float back = Frame(clear, wall, 6);
  EXPECT_GT(back, alpha);
  EXPECT_LT(back, 1);
  for (int i = 0; i < 20; ++i) back = Frame(clear, wall, 6);
  EXPECT_FLOAT_EQ(back, 1);
  // Fully back, it is forgotten: nothing fades any more.
  Frame(clear, wall, 6);
  EXPECT_EQ(fade.fadingCount(), 0);
}

// In the last check the full sight line would cross the box: at z = -0.3 it is at height 1.285,
// and the box spans -0.5 to 2.5.
TEST_F(OccluderFadeTest, SmallThingsAndThingsWithoutATargetNeverFade) {
  EXPECT_FLOAT_EQ(Frame(player, wall, render::OccluderFade::kMinRadius / 2), 1);
  fade.BeginWithoutTarget(kFrame);
  EXPECT_FLOAT_EQ(fade.AlphaFor(this, wall, box, 6), 1);
  // The follower at the player's heels is inside the clearance the line leaves.
  EXPECT_FLOAT_EQ(Frame(player, Placed({0, 1, -0.3f}, {3, 3, 0.2f}), 2), 1);
}

TEST_F(OccluderFadeTest, ARendererNotDrawnForAFrameStartsAfresh) {
  for (int i = 0; i < 20; ++i) Frame(player, wall, 6);
  fade.Begin(eye, player, kFrame);  // a build that did not meet the wall: gone or out of view
  // The first Begin still follows a frame that met the wall; this one follows a frame without an
  // AlphaFor call, which drops the entry.
  fade.Begin(eye, player, kFrame);
  EXPECT_EQ(fade.fadingCount(), 0);
}

TEST_F(OccluderFadeTest, MoreHidersThanItHoldsLeaveTheRestOpaque) {
  // Only the addresses serve, as distinct keys, so the values are never set or read.
  int walls[render::OccluderFade::kCapacity + 1];
  fade.Begin(eye, player, kFrame);
  float last = 0;
  for (int& w : walls) last = fade.AlphaFor(&w, wall, box, 6);
  EXPECT_EQ(fade.fadingCount(), render::OccluderFade::kCapacity);
  EXPECT_FLOAT_EQ(last, 1);
  // A key that already holds a place keeps fading even when the table is full.
  EXPECT_LT(fade.AlphaFor(&walls[0], wall, box, 6), 1);
}

}  // namespace
