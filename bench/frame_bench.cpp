// One frame of a busy level: 2,000 active objects with an updating component each, of which
// 1,000 walk through their character controllers, among 200 trigger zones; measured as the
// update pass plus the one fixed step a 0.02 s frame runs.
#include <benchmark/benchmark.h>

#include "engine/box_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

using engine::Vector3;

constexpr float kWidth = 60;
constexpr float kDepth = 100;

// The trivial work of an ordinary component.
struct Idler : engine::Component {
  void Update() override { elapsed += world().time().deltaTime; }
  float elapsed = 0;
};

// Walks straight on, turning back at the edge of the area.
struct Walker : engine::Component {
  explicit Walker(const Vector3& velocity) : velocity(velocity) {}
  void Start() override { controller = gameObject().GetComponent<engine::CharacterController>(); }
  void Update() override {
    Vector3 p = transform().position();
    if ((p.x < 0 && velocity.x < 0) || (p.x > kWidth && velocity.x > 0)) velocity.x = -velocity.x;
    if ((p.z < 0 && velocity.z < 0) || (p.z > kDepth && velocity.z > 0)) velocity.z = -velocity.z;
    controller->SimpleMove(velocity);
  }
  Vector3 velocity;
  engine::CharacterController* controller = nullptr;
};

// Counts what the zones hear, so the step has its callbacks to deliver.
struct Zone : engine::Component {
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  long stays = 0;
};

void BM_Frame(benchmark::State& state) {
  engine::World world;
  engine::Random random(1);
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* zone = world.CreateGameObject("Zone");
    zone->transform().SetPosition({random.Range(0.0f, kWidth), 1, random.Range(0.0f, kDepth)});
    zone->transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
    zone->AddComponent<engine::BoxCollider>(Vector3(random.Range(2.0f, 6.0f), 2, random.Range(2.0f, 6.0f)))
        ->SetIsTrigger(true);
    zone->AddComponent<Zone>();
  }
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* go = world.CreateGameObject("Prop");
    go->AddComponent<Idler>();
  }
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* go = world.CreateGameObject("Walker");
    go->transform().SetPosition({random.Range(0.0f, kWidth), 0, random.Range(0.0f, kDepth)});
    go->AddComponent<engine::CharacterController>(0.4f, 1.8f)->SetCenter({0, 0.9f, 0});
    engine::Vector2 heading = random.insideUnitCircle();
    go->AddComponent<Walker>(Vector3(heading.x, 0, heading.y) * 4.0f);
  }
  // Let everything start and settle onto the ground before measuring.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  for (auto _ : state) {
    world.BeginFrame(0.02f);
    world.RunUpdate();
    world.RunFixedSteps();
  }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
