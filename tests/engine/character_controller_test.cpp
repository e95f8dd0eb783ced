/*
 * Drives a capsule controller against boxes, slopes, steps and another controller, and compares
 * where it ends with positions worked out from the geometry. A test opens a frame with a time step
 * and then moves, either by a distance with Move or by a speed with SimpleMove, which also applies
 * gravity. No test builds a floor: the ground at y = 0 holds the capsule without a collider.
 */
#include "engine/character_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/world.h"

using namespace engine;

namespace {

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = world.CreateGameObject("player");
    controller = player->AddComponent<CharacterController>(0.5f, 2.0f);
    // Half the height of 2, so the capsule's lowest point is the object's position and y = 0 means
    // standing on the ground.
    controller->SetCenter({0, 1, 0});
  }
  GameObject* Wall(const Vector3& center, const Vector3& size, float yaw = 0, float roll = 0) {
    GameObject* go = world.CreateGameObject("wall");
    go->transform().SetPosition(center);
    go->transform().SetEulerAngles({0, yaw, roll});
    go->AddComponent<BoxCollider>(size);
    return go;
  }
  Vector3 position() const { return player->transform().position(); }
  // A frame of walking at `speed` metres per second.
  void Walk(const Vector3& speed, float dt = 1.0f / 60) {
    // Must come before the move: SimpleMove is given a speed and needs the frame's time to turn it
    // into a distance.
    world.BeginFrame(dt);
    controller->SimpleMove(speed);
  }

  World world;
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
};

// A thin wall at x = 2 (0.05 thick) stops the capsule's surface at its near face, however long
// the move: the capsule's centre must end at 2 - 0.025 - 0.5.
class WallSpeedTest : public ControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(WallSpeedTest, NeverPassesThroughAThinWall) {
  Wall({2, 1, 0}, {0.05f, 2, 10});
  world.BeginFrame(1.0f / 30);
  CollisionFlags flags = controller->Move({GetParam(), 0, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(position().x, 2 - 0.025f - 0.5f, 1e-3f);
  // And again from standing against it.
  controller->Move({GetParam(), 0, 0});
  EXPECT_NEAR(position().x, 2 - 0.025f - 0.5f, 1e-3f);
}

// Moves are distances in metres. At 1.6 the capsule would end overlapping the wall, but from 5 on
// it would end wholly beyond it, so checking the end position alone would miss the hit.
INSTANTIATE_TEST_SUITE_P(Speeds, WallSpeedTest, ::testing::Values(1.6f, 5.0f, 30.0f, 400.0f));

TEST_F(ControllerTest, RunningAtAWallFrameAfterFrameStopsAtIt) {
  Wall({2, 1, 0}, {0.05f, 2, 10});
  // 90 m/s is 3 m a frame, enough to clear the wall in the first one.
  for (int frame = 0; frame < 60; ++frame) Walk({90, 0, 0}, 1.0f / 30);
  EXPECT_NEAR(position().x, 1.475f, 1e-3f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(ControllerTest, SlidesAlongAWall) {
  Wall({2, 1, 0}, {0.2f, 2, 40});
  player->transform().SetPosition({1.3f, 0, 0});
  world.BeginFrame(0.1f);
  CollisionFlags flags = controller->Move({3, 0, 4});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  // The near face is at 1.9, so the centre stops at 1.9 - 0.5 after moving only 0.1 of the 3 m
  // asked for, while z keeps its full 4 m.
  EXPECT_NEAR(position().x, 1.4f, 1e-3f);
  EXPECT_NEAR(position().z, 4.0f, 1e-3f);
  // Velocity is the distance really covered over the frame time: 4 / 0.1 along the wall and 0.1 /
  // 0.1 into it, not the 30 asked for.
  EXPECT_NEAR(controller->velocity().z, 40.0f, 0.05f);
  EXPECT_NEAR(controller->velocity().x, 1.0f, 0.05f);
}

TEST_F(ControllerTest, StopsInACornerWithoutLeakingThroughEitherWall) {
  Wall({2, 1, 0}, {0.1f, 2, 10});
  Wall({0, 1, 2}, {10, 2, 0.1f}, 0);
  Wall({2, 1, 2}, {0.1f, 2, 0.1f}, 45);  // a post filling the joint
  for (int frame = 0; frame < 30; ++frame) Walk({50, 0, 50}, 1.0f / 30);
  // Both near faces are at 1.95, less the radius of 0.5. Each frame asks for about 1.67 m along
  // both axes, so the first one already reaches the corner.
  EXPECT_NEAR(position().x, 1.45f, 0.02f);
  EXPECT_NEAR(position().z, 1.45f, 0.02f);
}

TEST_F(ControllerTest, FallsToTheGroundAndKeepsToIt) {
  player->transform().SetPosition({0, 3, 0});
  EXPECT_FALSE(controller->isGrounded());
  float t = 0;
  // The time limit ends the loop should the controller never land.
  while (!controller->isGrounded() && t < 3) {
    Walk({0, 0, 0});
    t += 1.0f / 60;
  }
  // A fall of 3 m under gravity takes about 0.78 s.
  EXPECT_NEAR(t, std::sqrt(2 * 3 / 9.81f), 0.05f);
  EXPECT_FLOAT_EQ(position().y, 0);
  for (int frame = 0; frame < 30; ++frame) {
    Walk({4, 0, 3});
    ASSERT_TRUE(controller->isGrounded()) << frame;
    ASSERT_FLOAT_EQ(position().y, 0);
  }
  // 30 frames are half a second: 4 m/s gives 2 m along x, and speeds 4 and 3 combine to 5.
  EXPECT_NEAR(position().x, 2, 1e-3f);
  EXPECT_NEAR(glm::length(Vector3(controller->velocity().x, 0, controller->velocity().z)), 5, 1e-2f);
}

struct StepCase {
  // Also the suffix of the test's name, so it may hold only letters and digits.
  const char* name;
  float radius;
  float stepOffset;
  float stepHeight;
  bool climbs;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

// A block 1 m deep at x 1.5..2.5, and a wall at x = 5.5 to stop at.
TEST_P(StepTest, ClimbsStepsUpToItsStepOffset) {
  const StepCase& c = GetParam();
  controller->SetRadius(c.radius);
  controller->SetStepOffset(c.stepOffset);
  Wall({2, c.stepHeight / 2, 0}, {1, c.stepHeight, 10});
  Wall({6, 1, 0}, {1, 2, 10});
  // 2.5 seconds at 3 m/s is 7.5 m, enough to be stopped by the far wall if the block is climbed.
  for (int frame = 0; frame < 150; ++frame) Walk({3, 0, 0});
  EXPECT_NEAR(position().x, (c.climbs ? 5.5f : 1.5f) - c.radius, 1e-2f);
  // Holds for climbers too: they have to come down again behind the block before reaching the
  // wall.
  EXPECT_FLOAT_EQ(position().y, 0);
  EXPECT_TRUE(controller->isGrounded());
  if (!c.climbs) return;
  player->transform().SetPosition({2, c.stepHeight, 3});
  Walk({0, 0, 1});
  EXPECT_NEAR(position().y, c.stepHeight, 1e-3f) << "stands on the block";
}

// The step offset decides, not the radius: 0.45 is above the 0.3 radius yet within the 0.5 offset,
// so it is climbed, while 0.6 against an offset of 0.3 is not.
INSTANTIATE_TEST_SUITE_P(Steps, StepTest,
                         ::testing::Values(StepCase{"KerbUnderTheRoundedFoot", 0.5f, 0.3f, 0.2f, true},
                                           StepCase{"BenchAboveTheStepOffset", 0.5f, 0.3f, 0.6f, false},
                                           StepCase{"StepTallerThanTheFoot", 0.3f, 0.5f, 0.45f, true},
                                           StepCase{"WallTallerThanTheStep", 0.3f, 0.5f, 0.7f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  float degrees;
  bool climbs;
};

class SlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpGentleSlopesOnly) {
  // A long slab tilted about z, rising towards +x from x = 1.
  float angle = glm::radians(GetParam().degrees);
  float length = 12;
  // Half the length along the slope raises the centre and half the thickness lowers it, which puts
  // the lower edge of the top face at y = 0. At 20 degrees the centre's height is about 2.05 -
  // 0.47 = 1.58.
  Vector3 center(1 + std::cos(angle) * length / 2, std::sin(angle) * length / 2 - std::cos(angle) * 0.5f, 0);
  Wall(center, {length, 1, 10}, 0, GetParam().degrees);
  // Two seconds, or 6 m on the flat. A 20 degree slope rises about 0.36 m per metre, so a climber
  // gets well above 1 m.
  for (int frame = 0; frame < 120; ++frame) Walk({3, 0, 0});
  if (GetParam().climbs) {
    EXPECT_GT(position().y, 1.0f);
  } else {
    EXPECT_LT(position().y, 0.5f);
    EXPECT_LT(position().x, 1.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest, ::testing::Values(SlopeCase{20, true}, SlopeCase{60, false}));

TEST_F(ControllerTest, ControllersBlockEachOther) {
  GameObject* other = world.CreateGameObject("other");
  other->transform().SetPosition({3, 0, 0});
  other->AddComponent<CharacterController>(0.5f, 2.0f)->SetCenter({0, 1, 0});
  for (int frame = 0; frame < 60; ++frame) Walk({5, 0, 0});
  // The other stands at 3 and the two radii add up to 1. Unblocked, the player would have walked 5
  // m.
  EXPECT_NEAR(position().x, 2.0f, 1e-2f);
}

TEST_F(ControllerTest, ADisabledControllerDoesNotMoveItsObject) {
  int warnings = 0;
  int listener = Log::AddListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  // Keeps the expected warning out of the printed log; listeners still receive it.
  Log::SetPrintLevel(LogLevel::Error);
  controller->SetEnabled(false);
  world.BeginFrame(0.1f);
  EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
  controller->SimpleMove({5, 0, 0});
  EXPECT_EQ(position(), vec3::zero);
  // One warning for the two refused calls together.
  EXPECT_EQ(warnings, 1);
  // The listener refers to a local variable, so it has to go before the test returns. The checks
  // above are all EXPECT, so this cleanup runs even when one fails.
  Log::RemoveListener(listener);
  Log::SetPrintLevel(LogLevel::Debug);
}

TEST_F(ControllerTest, TriggerChildrenAreNotWallsForTheirOwnController) {
  GameObject* sensor = player->CreateChild("sensor");
  sensor->AddComponent<BoxCollider>(Vector3(3, 3, 3));  // solid, but its own
  world.BeginFrame(0.1f);
  controller->Move({1, 0, 0});
  // The box encloses the capsule's sides from the start, so it would hold the player back if it
  // counted as an obstacle.
  EXPECT_NEAR(position().x, 1, 1e-4f);
}

}  // namespace
