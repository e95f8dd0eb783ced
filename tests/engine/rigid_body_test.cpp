/*
 * Runs small physics scenes and checks how RigidBody falls, collides, takes forces and switches
 * between kinematic and dynamic, and how a Rope ties two bodies together. The fixture builds
 * crates and platforms, and Run advances the whole world in steps of 0.02 s. Tests that measure a
 * single physics step call world.physics().Step themselves. Destroyed objects are cleared by a
 * later world step, so the tests step once more before they check what is left.
 */
#include "engine/rigid_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body_world.h"
#include "engine/rope.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

class RigidBodyTest : public ::testing::Test {
 protected:
  // The position is the centre of the box. A collider added without a size is one unit high, so a
  // crate at rest has its centre 0.5 above whatever it stands on.
  RigidBody* Crate(const Vector3& position, float mass = 1) {
    GameObject* go = world.CreateGameObject("crate");
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<RigidBody>();
    body->SetMass(mass);
    return body;
  }
  // A collider with no RigidBody, so it stays put. A centre at y = 1 with a height of 2 spans 0 to
  // 2, and a crate landing on it rests at 2.5.
  GameObject* Platform(const Vector3& center, const Vector3& size) {
    GameObject* go = world.CreateGameObject("platform");
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>(size);
    return go;
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the summed t from adding a step: Run(0.5f) makes 25
    // steps, not 26.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.Step(0.02f);
  }
  // Null until a RigidBody has called for it, so check before dereferencing.
  const RigidBodyWorld* rigid() { return world.physics().rigidBodyWorld(); }

  World world;
};

TEST_F(RigidBodyTest, FallsOntoTheGroundAndComesToRest) {
  RigidBody* crate = Crate({0, 5, 0});
  Run(0.5f);
  // Free fall for 0.5 s covers 0.5 * 9.81 * 0.25, about 1.23, so the crate must be below roughly
  // 3.87, with 0.1 allowed for stepping.
  EXPECT_LT(crate->transform().position().y, 5 - 0.5f * 9.81f * 0.25f + 0.1f);
  EXPECT_LT(crate->velocity().y, -4);
  Run(3.5f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(crate->velocity()), 0.05f);
  EXPECT_TRUE(crate->IsSleeping());
}

TEST_F(RigidBodyTest, LandsOnSolidCollidersOfTheScene) {
  Platform({0, 1, 0}, {4, 2, 4});  // top at y = 2
  RigidBody* crate = Crate({0.3f, 5, -0.2f});
  Run(3);
  EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.03f);
}

TEST_F(RigidBodyTest, MovesItsCollidersIntoTriggerZones) {
  GameObject* zone = world.CreateGameObject("zone");
  zone->transform().SetPosition({0, 2, 0});
  // The zone spans y from 1.75 to 2.25. The crate starts above it and comes to rest between 0 and
  // 1, so it passes through completely and gives exactly one enter and one exit.
  zone->AddComponent<BoxCollider>(Vector3(4, 0.5f, 4))->SetIsTrigger(true);
  struct Counter : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
  };
  auto* counter = zone->AddComponent<Counter>();
  Crate({0, 4, 0});
  Run(2);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_EQ(counter->exits, 1);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float applied;
  float immediate;  // velocity change readable at once
  float afterStep;  // velocity change after one step
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  RigidBody* crate = Crate({0, 3, 0}, 2.0f);
  crate->SetUseGravity(false);
  // Starting at 1 instead of 0 shows that a force adds to the velocity and does not replace it.
  crate->SetVelocity({1, 0, 0});
  // With 10 applied to mass 2, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which ignores
  // mass, 0.2, both visible only after the step. Impulse gives 10 / 2 = 5 at once, and
  // VelocityChange the full 10.
  crate->AddForce({c.applied, 0, 0}, c.mode);
  EXPECT_NEAR(crate->velocity().x, 1 + c.immediate, 1e-4f);
  world.physics().Step(0.02f);
  EXPECT_NEAR(crate->velocity().x, 1 + c.afterStep, 1e-4f);
  world.physics().Step(0.02f);
  EXPECT_NEAR(crate->velocity().x, 1 + c.afterStep, 1e-4f) << "forces last one step";
}

// Mass 2, one step of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10, 0, 10 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10, 0, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10, 5, 5},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, ExplosionsPushAwayAndFadeWithDistance) {
  RigidBody* near = Crate({1, 3, 0});
  RigidBody* far = Crate({-3, 3, 0});
  RigidBody* outside = Crate({0, 3, 6});
  for (RigidBody* b : {near, far, outside}) {
    b->SetUseGravity(false);
    // Strength 8 and radius 4 with a linear falloff: distance 1 leaves 1 - 1/4 = 0.75 of the push,
    // distance 3 leaves 0.25, and the crate at distance 6 is out of reach.
    b->AddExplosionForce(8, {0, 3, 0}, 4, 0, ForceMode::Impulse);
  }
  EXPECT_NEAR(near->velocity().x, 8 * 0.75f, 1e-4f);
  EXPECT_NEAR(far->velocity().x, -8 * 0.25f, 1e-4f);
  EXPECT_EQ(outside->velocity(), vec3::zero);
}

TEST_F(RigidBodyTest, KinematicBodiesFollowTheirTransformAndCanBeLetGo) {
  RigidBody* crate = Crate({0, 3, 0});
  crate->SetIsKinematic(true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(crate->transform().position().y, 3);
  // An impulse on a kinematic body is dropped, not saved up; otherwise the crate would shoot
  // upwards when it is released below.
  crate->AddForce({0, 100, 0}, ForceMode::Impulse);
  EXPECT_EQ(crate->velocity(), vec3::zero);
  crate->transform().SetPosition({2, 4, 0});
  Run(0.1f);
  EXPECT_EQ(crate->transform().position(), Vector3(2, 4, 0));

  crate->SetIsKinematic(false);  // a ragdoll switched on
  Run(0.3f);
  // A fall of 0.3 s from y = 4 covers about 0.44. The unchanged x shows that the earlier jump to x
  // = 2 left no sideways velocity behind.
  EXPECT_LT(crate->transform().position().y, 3.7f);
  EXPECT_NEAR(crate->transform().position().x, 2, 1e-3f);

  crate->SetIsKinematic(true);  // and off again: it stays where it is and stops
  Vector3 held = crate->transform().position();
  Run(0.3f);
  EXPECT_EQ(crate->transform().position(), held);
  EXPECT_EQ(crate->velocity(), vec3::zero);
}

TEST_F(RigidBodyTest, AKinematicBodyPushesDynamicOnesOutOfItsWay) {
  RigidBody* pusher = Crate({-2, 0.5f, 0});
  pusher->SetIsKinematic(true);
  RigidBody* crate = Crate({0, 0.5f, 0});
  Run(0.2f);
  for (int i = 0; i < 50; ++i) {
    // Fifty moves of 0.04 bring the pusher from -2 to 0. Its front face ends at 0.5, so the crate,
    // half a unit deep itself, must have its centre past 1.
    pusher->transform().Translate({0.04f, 0, 0});
    world.Step(0.02f);
  }
  EXPECT_GT(crate->transform().position().x, 1.0f);
}

TEST_F(RigidBodyTest, BulletIsMadeLazilyAndMirrorsTheSceneOnlyWhileSomethingMoves) {
  Platform({5, 1, 0}, {1, 2, 1});
  Platform({-5, 1, 0}, {1, 2, 1});
  GameObject* zone = Platform({0, 1, 5}, {1, 2, 1});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  world.Step(0.02f);
  EXPECT_EQ(rigid(), nullptr);

  RigidBody* bone = Crate({0, 1, 0});
  bone->SetIsKinematic(true);
  world.Step(0.02f);
  ASSERT_NE(rigid(), nullptr);
  // A lone kinematic body needs nothing to collide with, so no scene collider is copied yet.
  EXPECT_EQ(rigid()->mirrorCount(), 0);

  bone->SetIsKinematic(false);
  // Checked without a step in between: the copies are made at the switch itself, and a platform
  // added later is picked up at once too.
  EXPECT_EQ(rigid()->mirrorCount(), 2) << "the two platforms; not the zone, not the body's own box";
  Platform({0, 1, -5}, {1, 2, 1});
  EXPECT_EQ(rigid()->mirrorCount(), 3);

  world.Destroy(&bone->gameObject());
  world.Step(0.02f);
  EXPECT_EQ(rigid()->bodyCount(), 0);
  EXPECT_EQ(rigid()->mirrorCount(), 0);
}

TEST_F(RigidBodyTest, MaxDepenetrationVelocityCapsHowFastOverlapsAreUndone) {
  Platform({0, 1, 0}, {4, 2, 4});
  auto sink = [&](float limit) {
    RigidBody* crate = Crate({0, 1.6f, 0});  // 0.9 deep in the platform
    crate->SetUseGravity(false);
    crate->SetMaxDepenetrationVelocity(limit);
    world.physics().Step(0.02f);
    float rise = crate->transform().position().y - 1.6f;
    world.Destroy(&crate->gameObject());
    // A step of zero length clears the destroyed crate away without moving anything, so the second
    // call does not start with two crates inside each other.
    world.Step(0.0f);
    return rise;
  };
  float capped = sink(1.0f);
  float free = sink(1e32f);
  EXPECT_GT(capped, 0);
  // At 1 unit per second, one step of 0.02 s may lift the crate by 0.02 at most, plus a little
  // tolerance.
  EXPECT_LE(capped, 1.0f * 0.02f + 1e-3f);
  EXPECT_GT(free, 5 * capped);
}

TEST_F(RigidBodyTest, ARopeHoldsItsEndsTogether) {
  GameObject* anchor = world.CreateGameObject("anchor");
  anchor->transform().SetPosition({0, 4, 0});
  auto* fixed = anchor->AddComponent<RigidBody>();
  fixed->SetIsKinematic(true);
  RigidBody* weight = Crate({2, 4, 0});
  GameObject* holder = world.CreateGameObject("rope");
  auto* rope = holder->AddComponent<Rope>();
  rope->SetPieceCount(5);
  rope->SetEnds(fixed, weight);
  ASSERT_TRUE(rope->EnsureBuilt());
  EXPECT_EQ(rope->pieces().size(), 5u);
  Run(3);
  // The weight swings below the anchor on a chain about two metres long.
  float reach = glm::distance(weight->transform().position(), anchor->transform().position());
  EXPECT_LT(reach, 2.3f);
  EXPECT_LT(weight->transform().position().y, 3.0f);
  EXPECT_TRUE(rope->isBuilt());

  // Losing one piece breaks the chain. isBuilt only reports that; the EnsureBuilt call is what
  // puts the rope together again.
  rope->pieces()[2]->SetEnabled(false);
  EXPECT_FALSE(rope->isBuilt());
  ASSERT_TRUE(rope->EnsureBuilt());
  world.Step(0.02f);
  int pieces = 0;
  // Entries are tested one by one because the size alone would not show that one of them is empty.
  for (auto& piece : rope->pieces()) pieces += piece ? 1 : 0;
  EXPECT_EQ(pieces, 5);

  weight->SetIsKinematic(true);  // switching an end's kind keeps the chain
  EXPECT_TRUE(rope->isBuilt());
  world.Destroy(&weight->gameObject());
  world.Step(0.02f);
  EXPECT_FALSE(rope->isBuilt());
  // With one end destroyed there is nothing to tie to, so rebuilding reports failure.
  EXPECT_FALSE(rope->EnsureBuilt());
}

}  // namespace
