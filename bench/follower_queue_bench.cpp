// Costs of a crowd behind the player, paid every frame: the player steering and moving every
// formation slot and every follower in its queue, and the rigs of many people posing
// themselves. The counters show that neither allocates once running.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/game/game_services.h"
#include "allocation_counter.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "framework/user_data.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Fields not set here keep their defaults. The callers hold the result in a local, because
// MakeCharacter passes on the row's address, not a copy.
game::CharacterTable Row(game::ActType type) {
  game::CharacterTable row;
  row.Id = static_cast<int>(type);
  row.MoveSpeed = 7.5f;
  row.RotateSpeed = 720;
  return row;
}

// The rig's parts, named as the character prefabs name them.
void BuildRig(engine::World& world, engine::GameObject& root) {
  engine::GameObject* body = world.CreateGameObject("Body", &root);
  body->transform().SetLocalPosition({0, 0.62f, 0});
  world.CreateGameObject("Torso", body)->AddComponent<engine::MeshRenderer>();
  engine::GameObject* head = world.CreateGameObject("Head", body);
  for (const char* part : {"Skull", "Hair", "EyeL", "EyeR"})
    world.CreateGameObject(part, head)->AddComponent<engine::MeshRenderer>();
  // Each row is a joint followed by the meshes hung under it; a null entry ends a row early. ArmL
  // gets SleeveL and HandL, while LegL gets ThighL and stops at the null.
  const char* limbs[][3] = {{"ArmL", "SleeveL", "HandL"},
                            {"ArmR", "SleeveR", "HandR"},
                            {"LegL", "ThighL", nullptr},
                            {"LegR", "ThighR", nullptr}};
  for (auto& limb : limbs) {
    engine::GameObject* joint = world.CreateGameObject(limb[0], body);
    for (int i = 1; i < 3 && limb[i]; ++i) world.CreateGameObject(limb[i], joint)->AddComponent<engine::MeshRenderer>();
  }
}

// Builds a character by hand in a fixed order: controller, animator and optional rig first, then
// the logic component, so that OnInit and OnShow run with the others already on the object. `row`
// must outlive the character's use of it.
template <class T>
T* MakeCharacter(engine::World& world, const game::CharacterTable& row, engine::Vector3 at, bool rigged) {
  engine::GameObject* go = world.CreateGameObject("Character");
  go->AddComponent<engine::CharacterController>(0.45f, 2.0f)->SetCenter({0, 1, 0});
  go->AddComponent<game::Animator>();
  // The body parts are created before CharacterRig is added, so they are there whenever it looks
  // for them.
  if (rigged) {
    BuildRig(world, *go);
    go->AddComponent<game::CharacterRig>();
  }
  T* logic = go->AddComponent<T>();
  logic->OnInit(framework::UserData());
  logic->OnShow(framework::UserData(game::ParamMap{game::ShowParams::ActData(&row), game::ShowParams::Position(at)}));
  return logic;
}

void BM_QueueFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::World world;
  game_test::GameServices services(world);
  game::CharacterTable master = Row(game::ActType::Master), homeless = Row(game::ActType::HomelessCharacter);
  auto* player = MakeCharacter<game::PlayerEntity>(world, master, {0, 0, 0}, false);
  float clock = 0;
  // The stick direction turns at one radian per simulated second, a full circle in about 377
  // frames, so the player keeps changing course. The lambda reads `clock` by reference and sees
  // each frame's advance.
  player->SetStickSource([&clock] { return game::StickInput{1, std::cos(clock), std::sin(clock)}; });
  player->SetCtrlable(true);
  std::vector<game::FollowerEntity*> followers;
  for (int i = 0; i < state.range(0); ++i) {
    // Seven followers to a row, rows going back along negative z: follower 9 starts at x = 2, z =
    // -1. The characters have no rig here, so posing stays out of this measurement.
    followers.push_back(MakeCharacter<game::FollowerEntity>(world, homeless, {float(i % 7), 0, -float(i / 7)}, false));
    player->AppendExistFollower(*followers.back());
  }
  auto frame = [&] {
    clock += kDt;
    world.BeginFrame(kDt);
    player->OnUpdate(kDt, kDt);
  };
  // One simulated second runs before the allocation count is read, keeping first-use allocations
  // out of the result.
  for (int i = 0; i < 60; ++i) frame();
  long before = bench::allocations;
  for (auto _ : state) frame();
  // A plain average over the measured loop: 30 allocations in 1000 iterations would show as 0.03,
  // so even an occasional one is visible.
  state.counters["allocs/frame"] = benchmark::Counter(double(bench::allocations - before) / double(state.iterations()));
}
BENCHMARK(BM_QueueFrame)->Arg(10)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_RigCrowd(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::World world;
  game_test::GameServices services(world);
  game::CharacterTable homeless = Row(game::ActType::HomelessCharacter);
  std::vector<game::CharacterRig*> rigs;
  for (int i = 0; i < state.range(0); ++i) {
    auto* f = MakeCharacter<game::FollowerEntity>(world, homeless, {float(i % 20), 0, float(i / 20)}, true);
    // Odd-numbered followers get a move value of 1 and even ones 0, so the crowd mixes both cases.
    f->SetMove(i % 2 ? 1.0f : 0.0f);
    rigs.push_back(f->gameObject().GetComponent<game::CharacterRig>());
  }
  // A full world step before counting keeps start-up work out of the measured loop.
  world.Step(kDt);
  long before = bench::allocations;
  for (auto _ : state) {
    world.BeginFrame(kDt);
    // LateUpdate is called directly on the rigs collected above, so neither component lookup nor
    // the followers' own logic is timed, only the posing and BeginFrame.
    for (auto* rig : rigs) rig->LateUpdate();
  }
  state.counters["allocs/frame"] = benchmark::Counter(double(bench::allocations - before) / double(state.iterations()));
}
BENCHMARK(BM_RigCrowd)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
