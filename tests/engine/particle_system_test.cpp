/*
 * Checks the particle system from emission to death: how many particles appear and when, how they
 * move, fade and shrink, and how play, stop and clear act on a system and those below it. Most
 * tests build a quiet system through the fixture's Add, set the few fields they need, then let
 * time pass, either with Run, which steps the whole world, or with Simulate, which advances one
 * system by itself. Counts are exact because the fixture turns off the steady rate and makes
 * lifetimes far longer than a test. The last test fills the same fields from prefab data.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/transform.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Particles that outlive every test unless a test says otherwise, still, emitted at the origin.
class ParticleSystemTest : public ::testing::Test {
 protected:
  // Pass false for playOnAwake to set the fields first and call Play or Emit afterwards. With true
  // the system is already playing on return, but no time has passed, so fields set before the
  // first Step still count from time zero.
  ParticleSystem* Add(GameObject* parent = nullptr, bool playOnAwake = true) {
    GameObject* object = world.CreateGameObject("fx", parent);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = playOnAwake;
    system->startLifetime = {100, 100};
    system->startSpeed = {0, 0};
    system->rateOverTime = 0;
    // Playing on awake happened as it was added, with the defaults; start over with these.
    system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    if (playOnAwake) system->Play(false);
    return system;
  }
  void Run(float seconds, float dt = 0.1f) {
    // Adding a half before the cut rounds to the nearest whole number of frames, so a quotient
    // that lands just below 4 still runs four.
    for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) world.Step(dt);
  }

  World world;
};

// One run of a system: the rate is in particles per second, a burst is a time in the cycle and a
// count, and `expected` is the number alive after `seconds`.
struct EmissionCase {
  const char* name;
  float duration;
  bool looping;
  float startDelay;
  float rate;
  std::vector<ParticleBurst> bursts;
  int maxParticles;
  float seconds;
  int expected;
};

class ParticleEmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmissionTest, EmitsTheBurstsAndTheRateOfTheTimeRun) {
  const EmissionCase& c = GetParam();
  ParticleSystem* system = Add(nullptr, false);
  system->duration = c.duration;
  system->looping = c.looping;
  system->startDelay = c.startDelay;
  system->rateOverTime = c.rate;
  system->bursts = c.bursts;
  system->maxParticles = c.maxParticles;
  // Played only now, so that the delay and the burst at time zero are those of the case.
  system->Play();
  Run(c.seconds);
  EXPECT_EQ(system->particleCount(), c.expected);
}

// Two cases worked through. LoopingRepeatsItsBursts runs 1.2 s of a half-second cycle: 12
// particles from the rate and bursts of 5 at 0, 0.5 and 1.0 give 27. TheDelayHoldsEverythingBack
// has half of its second left after the delay: the burst of 4 and 5 from the rate give 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmissionTest,
    ::testing::Values(EmissionCase{"OneBurstAtTheStart", 1, false, 0, 0, {{0, 12}}, 1000, 0.1f, 12},
                      EmissionCase{"RateForOneSecond", 5, false, 0, 20, {}, 1000, 1, 20},
                      EmissionCase{"RateStopsAtTheEndOfACycle", 1, false, 0, 20, {}, 1000, 2, 20},
                      EmissionCase{"BurstPlusRate", 2, false, 0, 10, {{0, 5}, {0.5f, 3}}, 1000, 1, 18},
                      EmissionCase{"LoopingRepeatsItsBursts", 0.5f, true, 0, 10, {{0, 5}}, 1000, 1.2f, 27},
                      EmissionCase{"TheDelayHoldsEverythingBack", 2, false, 0.5f, 10, {{0, 4}}, 1000, 1, 9},
                      EmissionCase{"ABurstBeyondTheCycleNeverFires", 1, false, 0, 0, {{1.5f, 4}}, 1000, 2, 0},
                      EmissionCase{"NoMoreThanTheCap", 1, false, 0, 50, {{0, 20}}, 7, 1, 7}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemThenEnds) {
  ParticleSystem* system = Add();
  system->looping = false;
  system->duration = 0.2f;
  system->startLifetime = {0.5f, 0.5f};
  system->bursts = {{0, 3}};
  Run(0.4f);
  EXPECT_EQ(system->particleCount(), 3);
  EXPECT_TRUE(system->isPlaying());
  // Emission ended with the cycle at 0.2 s, yet the system counts as playing until its last
  // particle dies at 0.5 s.
  EXPECT_FALSE(system->isEmitting());
  Run(0.2f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, LifetimesSpeedsAndSizesStayInTheirRanges) {
  ParticleSystem* system = Add(nullptr, false);
  system->startLifetime = {1, 2};
  system->startSpeed = {3, 4};
  system->startSize = {0.2f, 0.3f};
  system->shapeAngle = 30;
  // Emit makes particles at once, without Play and without any time passing.
  system->Emit(200);
  // Both start outside the range of 1 to 2, so the first particle replaces them.
  float shortest = 10, longest = 0;
  for (const Particle& p : system->particles()) {
    shortest = std::min(shortest, p.lifetime);
    longest = std::max(longest, p.lifetime);
    EXPECT_GE(glm::length(p.velocity), 3 - 1e-4f);
    EXPECT_LE(glm::length(p.velocity), 4 + 1e-4f);
    EXPECT_GE(p.size, 0.2f);
    EXPECT_LE(p.size, 0.3f);
    // Within the cone about the emitter's up axis.
    EXPECT_GE(p.velocity.y / glm::length(p.velocity), std::cos(glm::radians(30.0f)) - 1e-4f);
  }
  // With 200 draws both ends of the range should be nearly reached; a lifetime stuck at one value
  // would pass the range checks but fail here.
  EXPECT_LT(shortest, 1.1f);
  EXPECT_GT(longest, 1.9f);
}

struct LifeSample {
  float age;
  Color color;
  float size;
};

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirKeysAlongTheLife) {
  ParticleSystem* system = Add(nullptr, false);
  // Three keys lie evenly along the life, at its start, middle and end, with straight blends
  // between them.
  system->colorOverLifetime = {Color::White(), {1, 0, 0, 1}, {1, 0, 0, 0}};
  system->sizeOverLifetime = {0, 1, 0.5f};
  Particle p;
  p.lifetime = 2;
  p.size = 2;
  p.color = {1, 1, 0.5f, 1};
  // At age 0.5 of 2 the particle is halfway from the first key to the second: (1, 0.5, 0.5) times
  // its own colour (1, 1, 0.5) gives (1, 0.5, 0.25), and a factor of 0.5 times its size of 2 gives
  // 1.
  const LifeSample samples[] = {{0, {1, 1, 0.5f, 1}, 0},
                                {0.5f, {1, 0.5f, 0.25f, 1}, 1},
                                {1, {1, 0, 0, 1}, 2},
                                {1.5f, {1, 0, 0, 0.5f}, 1.5f},
                                {2, {1, 0, 0, 0}, 1}};
  for (const LifeSample& s : samples) {
    p.age = s.age;
    Color c = system->ColorAt(p);
    EXPECT_NEAR(c.r, s.color.r, 1e-5f) << s.age;
    EXPECT_NEAR(c.g, s.color.g, 1e-5f) << s.age;
    EXPECT_NEAR(c.b, s.color.b, 1e-5f) << s.age;
    EXPECT_NEAR(c.a, s.color.a, 1e-5f) << s.age;
    EXPECT_NEAR(system->SizeAt(p), s.size, 1e-5f) << s.age;
  }
  // Without keys the particle keeps its own colour and size.
  system->colorOverLifetime.clear();
  system->sizeOverLifetime.clear();
  p.age = 1;
  EXPECT_EQ(system->ColorAt(p), p.color);
  EXPECT_FLOAT_EQ(system->SizeAt(p), 2);
}

TEST_F(ParticleSystemTest, AStreamIsTheSameAtAnyFrameRate) {
  auto ages = [this](float dt) {
    ParticleSystem* system = Add(nullptr, false);
    system->rateOverTime = 25;
    system->bursts = {{0.3f, 2}};
    system->startSpeed = {1, 1};
    system->Play();
    // The small margin keeps rounding in the summed time from adding one step too many.
    for (float t = 0; t < 1 - 1e-4f; t += dt) system->Simulate(dt);
    std::vector<float> out;
    for (const Particle& p : system->particles()) out.push_back(p.age);
    // Sorted because the two runs may store their particles in a different order; only the set of
    // ages has to match.
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<float> slow = ages(1.0f / 20), fast = ages(1.0f / 60);
  // 25 from the rate in one second and 2 from the burst.
  ASSERT_EQ(slow.size(), 27u);
  ASSERT_EQ(fast.size(), slow.size());
  for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_NEAR(slow[i], fast[i], 1e-3f) << i;
  // Born a 25th of a second apart, not in clumps a frame apart.
  EXPECT_NEAR(slow[1] - slow[0], 0.04f, 1e-3f);
}

TEST_F(ParticleSystemTest, StopLetsTheParticlesLiveOnWhileClearRemovesThem) {
  ParticleSystem* system = Add();
  system->rateOverTime = 10;
  Run(1);
  ASSERT_EQ(system->particleCount(), 10);
  system->Stop();
  Run(1);
  EXPECT_EQ(system->particleCount(), 10);
  EXPECT_FALSE(system->isPlaying());
  // IsAlive also counts the particles still in flight, so it can be true when isPlaying is already
  // false.
  EXPECT_TRUE(system->IsAlive());

  system->Play();
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  // Clear removes the particles but does not stop the system: half a second later the rate has
  // made 5 new ones.
  EXPECT_TRUE(system->isPlaying());
  Run(0.5f);
  EXPECT_EQ(system->particleCount(), 5);

  system->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelowUnlessToldNotTo) {
  ParticleSystem* parent = Add(nullptr, false);
  ParticleSystem* child = Add(&parent->gameObject(), false);
  ParticleSystem* grandchild = Add(&child->gameObject(), false);
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Stop(false);
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  // Only the grandchild emits anything, so when the parent still reports being alive after Stop,
  // that can come only from below; IsAlive(false) asks about the parent alone.
  grandchild->bursts = {{0, 4}};
  Run(0.1f);
  EXPECT_TRUE(parent->IsAlive());
  parent->Stop();
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_TRUE(parent->IsAlive());
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Clear();
  EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, GravityAndDragMoveTheParticles) {
  ParticleSystem* system = Add(nullptr, false);
  system->gravityModifier = 1;
  system->Emit(1);
  for (int i = 0; i < 100; ++i) system->Simulate(0.01f);
  // Half of g for one second, give or take the step.
  EXPECT_NEAR(system->particles()[0].position.y, -0.5f * ParticleSystem::kGravity, 0.06f);

  system->Clear();
  system->gravityModifier = 0;
  system->drag = 0.5f;
  system->startSpeed = {4, 4};
  // A zero angle sends the particle straight up, so the whole speed of 4 is in y. With gravity
  // off, only the drag of 0.5 acts, and after one second 2 is left.
  system->shapeAngle = 0;
  system->Emit(1);
  system->Simulate(1);
  EXPECT_NEAR(system->particles()[0].velocity.y, 2, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWhileWorldOnesStayBehind) {
  ParticleSystem* local = Add(nullptr, false);
  ParticleSystem* inWorld = Add(nullptr, false);
  inWorld->simulationSpace = ParticleSimulationSpace::World;
  inWorld->transform().SetLocalScale(Vector3(2));
  local->Emit(1);
  inWorld->Emit(1);
  // A world-space particle no longer has the emitter's transform to scale it, so the scale of 2
  // goes into its size at birth.
  EXPECT_FLOAT_EQ(inWorld->particles()[0].size, 2);
  local->transform().SetPosition({5, 0, 0});
  inWorld->transform().SetPosition({5, 0, 0});
  // The local particle's stored position has not changed; it moves because it is read through the
  // emitter's transform.
  EXPECT_EQ(local->transform().TransformPoint(local->particles()[0].position), Vector3(5, 0, 0));
  EXPECT_EQ(inWorld->particles()[0].position, Vector3(0));
}

TEST_F(ParticleSystemTest, APooledEffectShownAgainStartsOverClean) {
  ParticleSystem* system = Add();
  system->looping = false;
  system->duration = 1;
  system->bursts = {{0, 6}};
  Run(0.1f);
  ASSERT_EQ(system->particleCount(), 6);
  system->gameObject().SetActive(false);
  // Hiding the object drops its particles at once, so none from the last use reappear.
  EXPECT_EQ(system->particleCount(), 0);
  system->gameObject().SetActive(true);
  Run(0.1f);
  // Six again: the burst at time zero fired anew, and nothing was added to leftovers, which would
  // have made twelve.
  EXPECT_EQ(system->particleCount(), 6);
}

TEST_F(ParticleSystemTest, RunsOnUnscaledTimeWhenAskedSoItPlaysWhilePaused) {
  ParticleSystem* scaled = Add();
  ParticleSystem* unscaled = Add();
  scaled->rateOverTime = unscaled->rateOverTime = 10;
  unscaled->useUnscaledTime = true;
  // Scaled time now stands still while the world keeps stepping, so just the system on unscaled
  // time sees its second go by.
  world.time().timeScale = 0;
  Run(1);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_EQ(unscaled->particleCount(), 10);
}

TEST_F(ParticleSystemTest, TwoCopiesOfOneEffectDoNotMoveAlike) {
  ParticleSystem* a = Add(nullptr, false);
  ParticleSystem* b = Add(nullptr, false);
  a->startSpeed = b->startSpeed = {1, 5};
  a->Emit(1);
  b->Emit(1);
  // Both have the same settings and emit their first particle, so a difference can come only from
  // each having its own random sequence.
  EXPECT_NE(a->particles()[0].velocity, b->particles()[0].velocity);
}

TEST(ParticleSystemPrefabTest, DataNamesEveryFieldAndTheLists) {
  ComponentRegistry registry;
  // Has to run before AddTo, which looks the component up by its type name.
  RegisterEngineComponents(registry);
  World world;
  GameObject* go = world.CreateGameObject("fx");
  auto* system = static_cast<ParticleSystem*>(registry.AddTo(*go, "ParticleSystem"));
  ASSERT_NE(system, nullptr);
  // Ranges come as pairs, bursts as objects, enums by name and colours as hex text, where an
  // optional fourth pair of digits is the alpha: "#FFFFFF00" is fully transparent white.
  EXPECT_TRUE(FromJson(nlohmann::json::parse(R"({
      "duration": 1.5, "looping": false, "startLifetime": [0.4, 0.9], "gravityModifier": 0.6,
      "bursts": [ {"time": 0, "count": 24}, {"time": 0.2, "count": 8} ],
      "colorOverLifetime": [ "#FFFFFF", "#FFFFFF00" ], "sizeOverLifetime": [1, 0.2],
      "simulationSpace": "World", "renderShape": "Star", "sortingOrder": 3 })"),
                       *system));
  EXPECT_FLOAT_EQ(system->duration, 1.5f);
  EXPECT_FALSE(system->looping);
  EXPECT_EQ(system->startLifetime, Vector2(0.4f, 0.9f));
  ASSERT_EQ(system->bursts.size(), 2u);
  EXPECT_EQ(system->bursts[1].count, 8);
  ASSERT_EQ(system->colorOverLifetime.size(), 2u);
  EXPECT_FLOAT_EQ(system->colorOverLifetime[1].a, 0);
  EXPECT_EQ(system->sizeOverLifetime, (std::vector<float>{1, 0.2f}));
  EXPECT_EQ(system->simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(system->renderShape, ParticleShape::Star);
  EXPECT_EQ(system->sortingOrder, 3);
}

}  // namespace
