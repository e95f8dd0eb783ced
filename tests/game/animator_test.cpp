/*
 * Follows character animation through its three layers. Animator stores flags, triggers, floats
 * and a state name; ComputePose turns a PoseInput into joint angles without needing a world;
 * CharacterRig reads the Animator as the world steps, takes its triggers and turns the joints. The
 * first two layers are tested alone, and the last fixture joins them on a small body of named
 * parts.
 */
#include "game/characters/animator.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/character_pose.h"
#include "game/characters/character_rig.h"

namespace {

using game::Animator;
using game::CharacterRig;
using game::ComputePose;
using game::PoseInput;
using game::PoseSet;

class AnimatorTest : public ::testing::Test {
 protected:
  engine::World world;
  Animator* animator = world.CreateGameObject("Person")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, FlagsAndTriggersAreKeptApartAndATriggerIsPlayedOnce) {
  EXPECT_FALSE(animator->GetBool("IsActing")) << "a flag never set is off";
  animator->SetBool("IsActing", true);
  animator->SetTrigger("Hit");
  EXPECT_TRUE(animator->GetBool("IsActing"));
  EXPECT_FALSE(animator->GetBool("Hit")) << "a trigger is no flag";
  EXPECT_FALSE(animator->GetTrigger("IsActing"));
  // Looking at a trigger leaves it set, which is why the ConsumeTrigger that follows still gets
  // true. Consuming clears it, so the second call gets false.
  EXPECT_TRUE(animator->GetTrigger("Hit"));
  EXPECT_TRUE(animator->ConsumeTrigger("Hit"));
  EXPECT_FALSE(animator->ConsumeTrigger("Hit")) << "played once";
  animator->SetTrigger("BeHitted");
  animator->ResetTrigger("BeHitted");
  EXPECT_FALSE(animator->ConsumeTrigger("BeHitted")) << "a reset trigger never plays";
  animator->SetBool("IsActing", false);
  EXPECT_FALSE(animator->GetBool("IsActing"));
}

// One value of each sort is set before the swap, so the checks show which of them a new controller
// inherits: the float survives, while the flag, the trigger and the state don't.
TEST_F(AnimatorTest, AControllerSwapDropsFlagsTriggersAndStateButKeepsTheFloats) {
  EXPECT_EQ(animator->controller(), Animator::kDefaultController);
  animator->SetFloat("Move", 2);
  animator->SetBool("IsPulling", true);
  animator->SetTrigger("Hit");
  animator->Play("FightingIdle");
  EXPECT_EQ(animator->state(), "FightingIdle");
  animator->SetController("TugOfWar");
  EXPECT_EQ(animator->controller(), "TugOfWar");
  EXPECT_FALSE(animator->GetBool("IsPulling"));
  EXPECT_FALSE(animator->GetTrigger("Hit"));
  EXPECT_TRUE(animator->state().empty());
  EXPECT_EQ(animator->GetFloat("Move"), 2) << "the act controller's values stay";
  animator->SetController("");
  EXPECT_EQ(animator->controller(), Animator::kDefaultController) << "no name is the default controller";
}

TEST(RoomPoseTest, EachControllerGivesTheSameValuesItsOwnPose) {
  PoseInput standing;
  // The pose of an untouched PoseInput serves as the baseline for the last case, which expects no
  // difference from it.
  const game::CharacterPose idle = ComputePose(standing);
  struct Case {
    const char* what;
    PoseInput in;
    // The cases judge a pose by angle limits instead of exact values, which leaves room to tune
    // the poses. The lambdas capture nothing, so they convert to this pointer type.
    bool (*looks)(const game::CharacterPose& pose, const game::CharacterPose& idle);
  };
  // Starts from default values, selects the pose set and then applies the case's change. Whatever
  // a case doesn't mention keeps its default.
  auto with = [](PoseSet set, auto change) {
    PoseInput in;
    in.set = set;
    change(in);
    return in;
  };
  // Angles are in degrees, and a more negative arm x lifts the arm further: beyond -60 and -50 for
  // the guard, beyond -90 for the punch, beyond -150 for the cheer. A negative body x leans back.
  const Case cases[] = {
      {"squared up: fists raised in front", with(PoseSet::Duel, [](PoseInput& in) { in.acting = true; }),
       [](const auto& p, const auto&) { return p.armL.x < -60 && p.armR.x < -50; }},
      {"a punch throws the right arm out",
       with(PoseSet::Duel,
            [](PoseInput& in) {
              in.acting = true;
              in.strike = 0.5f;
            }),
       [](const auto& p, const auto&) { return p.armR.x < -90 && p.body.y < -20; }},
      {"a hit knocks the body back", with(PoseSet::Duel, [](PoseInput& in) { in.recoil = 0.5f; }),
       [](const auto& p, const auto&) { return p.body.x < -20; }},
      {"special 7 under the duel is the cheer",
       with(PoseSet::Duel,
            [](PoseInput& in) {
              // The same move and animation type come back in the next case under the default set,
              // so the differing pose can come from the set alone.
              in.move = 2;
              in.animType = game::kDuelCheerAnimType;
            }),
       [](const auto& p, const auto&) { return p.armL.x < -150 && p.armR.x < -150; }},
      {"special 7 by default looks at the watch",
       with(PoseSet::Default,
            [](PoseInput& in) {
              in.move = 2;
              in.animType = game::kDuelCheerAnimType;
            }),
       [](const auto& p, const auto&) { return p.armL.x > -100 && p.head.x > 20; }},
      {"pulling leans back on the rope", with(PoseSet::Tug, [](PoseInput& in) { in.pulling = true; }),
       [](const auto& p, const auto&) { return p.body.x < -15 && p.armL.x < -80; }},
      {"a flag means nothing to another controller",
       with(PoseSet::Default,
            [](PoseInput& in) {
              // Both room flags are on, yet the default set must give exactly the idle angles,
              // hence the comparison with == instead of a limit.
              in.pulling = true;
              in.acting = true;
            }),
       [](const auto& p, const auto& rest) { return p.body.x == rest.body.x && p.armL.x == rest.armL.x; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.looks(ComputePose(c.in), idle)) << c.what;
  EXPECT_EQ(game::PoseSetOf(game::kDuelController), PoseSet::Duel);
  EXPECT_EQ(game::PoseSetOf(game::kTugController), PoseSet::Tug);
  EXPECT_EQ(game::PoseSetOf("Default"), PoseSet::Default);
}

class RigTriggerTest : public ::testing::Test {
 protected:
  // The animator and the named parts are created before the rig, so they are there whenever it
  // looks for them.
  void SetUp() override {
    root = world.CreateGameObject("Person");
    animator = root->AddComponent<Animator>();
    engine::GameObject* body = world.CreateGameObject("Body", root);
    for (const char* joint : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) world.CreateGameObject(joint, body);
    root->AddComponent<CharacterRig>();
    animator->SetController(game::kDuelController);
    // Set after the controller on purpose: SetController drops the flags, so the other order would
    // leave the figure out of its guard.
    animator->SetBool(CharacterRig::kActingKey, true);
  }
  float ArmR() { return engine::EulerAngles(root->FindInChildren("ArmR")->transform().localRotation()).x; }
  // Steps the world at 60 frames a second until the summed time reaches the wanted length, so any
  // positive length runs at least one step.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  }

  engine::World world;
  engine::GameObject* root = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RigTriggerTest, TheRigPlaysAPunchOnceAndAJumpToAStateEndsIt) {
  // A second of standing lets the arm settle in the guard before its rotation is taken as the
  // reference.
  Run(1);
  // Later checks measure the angle between whole rotations, which has no jumps where Euler angles
  // wrap around.
  const engine::Quaternion guard = root->FindInChildren("ArmR")->transform().localRotation();
  animator->SetTrigger(CharacterRig::kHitTrigger);
  // Half a strike's length catches the arm in mid-swing, where it should be more than 15 degrees
  // off the guard.
  Run(game::kStrikeSeconds * 0.5f);
  EXPECT_FALSE(animator->GetTrigger(CharacterRig::kHitTrigger)) << "the rig took the trigger";
  EXPECT_GT(engine::Angle(root->FindInChildren("ArmR")->transform().localRotation(), guard), 15) << "the arm swings";
  // Longer than a whole strike, so a punch that repeated itself or got stuck would show as an arm
  // away from the guard.
  Run(game::kStrikeSeconds + 0.5f);
  EXPECT_LT(engine::Angle(root->FindInChildren("ArmR")->transform().localRotation(), guard), 3) << "and comes back";

  animator->SetTrigger(CharacterRig::kHitTrigger);
  // About three steps, enough for the rig to take the trigger, so Play arrives while the punch is
  // under way.
  Run(0.05f);
  animator->Play("FightingIdle");
  Run(0.6f);
  EXPECT_LT(engine::Angle(root->FindInChildren("ArmR")->transform().localRotation(), guard), 3)
      << "a jump to the fighting idle ends the punch";
}

}  // namespace
