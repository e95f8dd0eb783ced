/*
 * Checks the character's poses on two levels. The first tests call ComputePose and BlendPose
 * directly with chosen inputs, so each angle depends only on the values set in the test and no
 * world is needed. The fixture tests then put a rig on a small joint hierarchy, drive it through
 * the animator's Move value or through Fall and Recover, and read the joints' transforms back.
 * Angles are in degrees, and a negative x turn swings a leg forward.
 */
#include "game/characters/character_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/animator.h"
#include "game/characters/character_pose.h"
#include "game/data/enums.h"

namespace {

using game::CharacterPose;
using game::ComputePose;
using game::PoseInput;

PoseInput Walking(float phase, int walkType = 0) {
  PoseInput in;
  in.move = 1;
  in.walkType = walkType;
  in.walkPhase = phase;
  return in;
}

TEST(CharacterPoseTest, AStepSwingsEachLegAgainstItsArmAndTheOtherLeg) {
  // A phase of 1.5708 is a quarter of a circle in radians, where a sine swing is at its widest, so
  // the limbs are compared at full stretch.
  CharacterPose p = ComputePose(Walking(1.5708f));
  EXPECT_LT(p.legL.x, -30) << "left leg forward";
  EXPECT_GT(p.legR.x, 30);
  EXPECT_GT(p.armL.x, 30) << "left arm back";
  EXPECT_LT(p.armR.x, -30);
  CharacterPose shuffle = ComputePose(Walking(1.5708f, 1));
  EXPECT_LT(std::fabs(shuffle.legL.x), std::fabs(p.legL.x)) << "the homeless shuffle takes smaller steps";
  EXPECT_GT(shuffle.body.x, p.body.x) << "and hunches";
}

TEST(CharacterPoseTest, AHalfWalkBlendsHalfwayFromStanding) {
  PoseInput half = Walking(1.5708f);
  half.move = 0.5f;
  // All three poses share the same phase and differ only in move, so the midpoint of standing and
  // walking is a fair expected value for 0.5.
  PoseInput still = half;
  still.move = 0;
  CharacterPose mid = ComputePose(half), stand = ComputePose(still), walk = ComputePose(Walking(1.5708f));
  EXPECT_NEAR(mid.legL.x, (stand.legL.x + walk.legL.x) / 2, 1e-3f);
}

TEST(CharacterPoseTest, TheSpecialAnimationTakesOverAtMoveTwo) {
  struct Case {
    game::ActAnimType anim;
    bool legsForward;
    bool lowered;
  } cases[] = {{game::ActAnimType::Sitting, true, true},
               {game::ActAnimType::SittingFloor, true, true},
               {game::ActAnimType::Idle_LookWatch, false, false}};
  for (const Case& c : cases) {
    PoseInput in;
    in.move = 2;
    in.animType = static_cast<int>(c.anim);
    in.time = 0.3f;
    CharacterPose p = ComputePose(in);
    EXPECT_EQ(p.legL.x < -80, c.legsForward) << static_cast<int>(c.anim);
    EXPECT_EQ(p.hipLift < -0.1f, c.lowered) << static_cast<int>(c.anim);
  }
  // The two samples lie 0.1 s apart, and 540 * 0.1 gives the expected 54 degrees.
  PoseInput dressing;
  dressing.move = 2;
  dressing.animType = static_cast<int>(game::ActAnimType::Dressing);
  dressing.time = 0.25f;
  float early = ComputePose(dressing).body.y;
  dressing.time = 0.35f;
  EXPECT_NEAR(ComputePose(dressing).body.y - early, 54, 1e-2f) << "dressing spins at 540 degrees a second";
}

TEST(CharacterPoseTest, ABeggarLiesOrSitsByItsPose) {
  PoseInput in;
  in.idleType = 3;
  in.beggarPose = static_cast<int>(game::BeggarAnim::Laying);
  EXPECT_NEAR(ComputePose(in).body.x, -90, 1e-3f);
  in.beggarPose = static_cast<int>(game::BeggarAnim::SittingOnFloorIdle);
  EXPECT_LT(ComputePose(in).legL.x, -80);
}

TEST(CharacterPoseTest, BlendingASpinGoesTheShortWayRound) {
  CharacterPose a, b;
  a.body.y = 350;
  b.body.y = 10;
  // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. A plain average would
  // give 180 and turn the body to face backwards. The result is not wrapped to 0.
  EXPECT_NEAR(game::BlendPose(a, b, 0.5f).body.y, 360, 1e-3f);
}

// A minimal rigged body: the joints the rig looks for, with one painted part.
class CharacterRigTest : public ::testing::Test {
 protected:
  // The joints and the torso are created before the rig is added, so they are already there when
  // it looks for them by name.
  void SetUp() override {
    root = world.CreateGameObject("Person");
    animator = root->AddComponent<game::Animator>();
    engine::GameObject* body = world.CreateGameObject("Body", root);
    body->transform().SetLocalPosition({0, 0.62f, 0});
    for (const char* joint : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) world.CreateGameObject(joint, body);
    torso = world.CreateGameObject("Torso", body)->AddComponent<engine::MeshRenderer>();
    rig = root->AddComponent<game::CharacterRig>();
  }
  engine::Quaternion Joint(const char* name) const { return root->FindInChildren(name)->transform().localRotation(); }

  engine::World world;
  engine::GameObject* root = nullptr;
  game::Animator* animator = nullptr;
  engine::MeshRenderer* torso = nullptr;
  game::CharacterRig* rig = nullptr;
};

TEST_F(CharacterRigTest, WalkingSwingsTheLegJointsToAndFroAndEasesBackToStanding) {
  animator->SetFloat("Move", 1);
  float widest = 0;
  int swaps = 0;
  // Zero means that no side has been seen yet, which keeps the first frame from counting as a
  // swap.
  float lastSide = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0f / 60);
    widest = std::max(widest, engine::Angle(Joint("LegL"), Joint("LegR")));
    // The left foot's way along the walk: ahead (+) or behind (-).
    float side = (Joint("LegL") * engine::vec3::down).z;
    if (lastSide != 0 && side * lastSide < 0) ++swaps;
    if (std::fabs(side) > 0.05f) lastSide = side;
  }
  EXPECT_GT(widest, 50) << "the legs open wide apart";
  // Two strides in the 60 frames of this one second would cross the middle about four times;
  // asking for three leaves room for the start.
  EXPECT_GE(swaps, 3) << "about two strides a second";
  animator->SetFloat("Move", 0);
  for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);
  EXPECT_LT(engine::Angle(Joint("LegL"), engine::kIdentity), 1);
}

TEST_F(CharacterRigTest, PaintsItsPartsAndFallsTheWayItWasPushed) {
  // No frame has run yet, so the paint has to be on as soon as the rig is added.
  EXPECT_EQ(torso->material().color, rig->clothColor);
  root->transform().SetEulerAngles({0, 90, 0});  // facing +x
  rig->Fall({0, 0, 5});                          // pushed towards +z, its left
  // Snapping skips the easing, so the fallen pose can be read without stepping the world.
  rig->SnapToPose();
  engine::Transform& body = root->FindInChildren("Body")->transform();
  engine::Vector3 headWay = body.TransformDirection(engine::vec3::up);
  // The direction is taken in world space: the push must set it, whichever way the character was
  // facing. Above 0.9 means within about 26 degrees of +z.
  EXPECT_GT(headWay.z, 0.9f) << "it lies with its head the way the push went";
  EXPECT_LT(body.localPosition().y, 0.3f);
  rig->Recover();
  rig->SnapToPose();
  EXPECT_GT(body.TransformDirection(engine::vec3::up).y, 0.95f);
}

}  // namespace
