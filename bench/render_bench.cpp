// Building the draw list of a busy level: 1,000 characters of eight primitives each (skin,
// hair, a face texture and a handful of clothes colours), 50 facilities of five boxes and the
// ground, seen by the game's high perspective camera on a portrait screen. Reports the draw
// calls and instances of the list besides the time. "Moving" walks every character each
// frame, so the cost of their world matrices is in the figure too.
//
// "Frame" is everything one frame draws: the moving level as above, with a price label lying
// on the ground at each facility, floating money texts and a few bursts of cash in the air,
// and a HUD-sized interface over it. Its draw calls are the world list's and the UI's batches.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_sprite_recipes.h"
#include "engine/camera.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "render/draw_list_builder.h"
#include "render/sprite_table.h"
#include "render/ui_draw_list_builder.h"

namespace {

// The benches draw the game's own sprites, as the program does.
[[maybe_unused]] const bool kGameSprites = (render::UseSpriteTable(app::GameSpriteRecipes()), true);

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;

// Without a texture name the material is a plain colour. Parts given the same colour and name get
// equal materials, which is what lets the scene hold few distinct ones.
Material Make(Color color, const char* texture = "") {
  Material material;
  material.color = color;
  material.texture = texture;
  return material;
}

struct Part {
  const char* name;
  PrimitiveType mesh;
  Vector3 position;
  Vector3 scale;
  // Indexes the materials array that the Level constructor fills for each character, so the order
  // there and the numbers in kRig must change together.
  int material;  // 0 skin, 1 face, 2 hair, 3 clothes, 4 trousers
};

// A chunky character: big head, short limbs.
constexpr Part kRig[] = {
    {"Torso", PrimitiveType::Box, {0, 0.9f, 0}, {0.6f, 0.6f, 0.35f}, 3},
    {"Head", PrimitiveType::Sphere, {0, 1.55f, 0}, {0.7f, 0.7f, 0.7f}, 1},
    {"Hair", PrimitiveType::Sphere, {0, 1.75f, -0.05f}, {0.72f, 0.4f, 0.72f}, 2},
    {"ArmL", PrimitiveType::Capsule, {-0.42f, 0.9f, 0}, {0.18f, 0.25f, 0.18f}, 3},
    {"ArmR", PrimitiveType::Capsule, {0.42f, 0.9f, 0}, {0.18f, 0.25f, 0.18f}, 3},
    {"HandL", PrimitiveType::Sphere, {-0.42f, 0.6f, 0}, {0.16f, 0.16f, 0.16f}, 0},
    {"LegL", PrimitiveType::Cylinder, {-0.16f, 0.3f, 0}, {0.22f, 0.3f, 0.22f}, 4},
    {"LegR", PrimitiveType::Cylinder, {0.16f, 0.3f, 0}, {0.22f, 0.3f, 0.22f}, 4},
};

class Level {
 public:
  Level() {
    const Color clothes[] = {
        {0.95f, 0.45f, 0.2f}, {0.2f, 0.6f, 0.95f}, {0.9f, 0.2f, 0.5f}, {0.3f, 0.8f, 0.4f}, {0.85f, 0.1f, 0.1f}};
    const Color skins[] = {{0.98f, 0.82f, 0.68f}, {0.8f, 0.6f, 0.45f}, {0.55f, 0.38f, 0.26f}};
    const Color hair[] = {{0.15f, 0.1f, 0.05f}, {0.9f, 0.75f, 0.3f}, {0.5f, 0.25f, 0.1f}};

    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition({0, 45, -38});
    cameraObject->transform().LookAt(Vector3(0, 0, 8));
    camera = cameraObject->AddComponent<engine::Camera>();
    world.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles({50, -30, 0});

    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetLocalScale({8, 1, 8});
    ground->AddComponent<engine::MeshRenderer>(PrimitiveType::Plane, Make({0.78f, 0.82f, 0.88f}, "Ground"));

    for (int i = 0; i < 50; ++i) {
      GameObject* facility = world.CreateGameObject("Facility");
      facility->transform().SetPosition({(i % 10) * 8.0f - 36, 0, (i / 10) * 10.0f - 10});
      Color kind = clothes[i % 5];
      for (int b = 0; b < 5; ++b) {
        GameObject* box = facility->CreateChild("Block");
        box->transform().SetLocalPosition({(b % 3) - 1.0f, 0.5f + (b / 3), 0});
        box->transform().SetLocalScale({1.5f, 1, 2});
        box->AddComponent<engine::MeshRenderer>(PrimitiveType::Box, b == 4 ? Make(kind, "Roof") : Make(kind));
      }
    }

    for (int i = 0; i < 1000; ++i) {
      GameObject* character = world.CreateGameObject("Character");
      character->transform().SetPosition({(i % 40) * 1.6f - 32, 0, (i / 40) * 1.6f - 12});
      Material materials[] = {Make(skins[i % 3]), Make(skins[i % 3], "Face"), Make(hair[i % 3]), Make(clothes[i % 5]),
                              Make({0.2f, 0.22f, 0.3f})};
      for (const Part& part : kRig) {
        GameObject* piece = character->CreateChild(part.name);
        piece->transform().SetLocalPosition(part.position);
        piece->transform().SetLocalScale(part.scale);
        auto* renderer = piece->AddComponent<engine::MeshRenderer>(part.mesh, materials[part.material]);
        renderer->SetCastShadow(&part == &kRig[0]);
      }
      characters.push_back(character);
    }
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  std::vector<GameObject*> characters;
};

// What the level shows on top of its meshes: labels, effects and the HUD.
void Decorate(Level& level) {
  engine::World& world = level.world;
  for (int i = 0; i < 50; ++i) {
    GameObject* label = world.CreateGameObject("Price");
    // Same columns and rows as the facilities but 3 units nearer the camera in z. The height of
    // 0.05 lifts the label off the ground plane so the two do not coincide.
    label->transform().SetPosition({(i % 10) * 8.0f - 36, 0.05f, (i / 10) * 10.0f - 13});
    label->transform().SetEulerAngles({90, 0, 0});
    auto* text = label->AddComponent<engine::TextMesh>();
    // Fifty different strings, from $150 to $1375, so no two labels share their text.
    text->SetText(engine::Format("${0}", 150 + 25 * i));
    text->fontSize = 8;
    // The label was turned 90 degrees to lie flat, and facing the camera would undo that.
    text->faceCamera = false;
    text->outlineWidth = 0.06f;
  }
  for (int i = 0; i < 8; ++i) {
    GameObject* pop = world.CreateGameObject("MoneyText");
    pop->transform().SetPosition({i * 6.0f - 24, 4, 6});
    pop->AddComponent<engine::TextMesh>()->SetText(engine::Format("+${0}", 30 * (i + 1)));
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* burst = world.CreateGameObject("CashBurst");
    burst->transform().SetPosition({i * 12.0f - 18, 2, 0});
    auto* fx = burst->AddComponent<engine::ParticleSystem>();
    // The burst's particles come only from the explicit Emit, 40 for each of the four effects. One
    // step of 0.2 s spreads them out, and since the benchmark never simulates again, every
    // measured frame draws the same cloud.
    fx->playOnAwake = false;
    fx->startSpeed = {2, 6};
    fx->shapeAngle = 180;
    fx->renderShape = engine::ParticleShape::Square;
    fx->Emit(40);
    fx->Simulate(0.2f);
  }

  GameObject* hud = world.CreateGameObject("Hud", nullptr, true);
  auto* canvas = hud->AddComponent<engine::ui::Canvas>();
  hud->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080, 1920};
  auto* column = hud->AddComponent<engine::ui::VerticalLayoutGroup>();
  // Rows keep to the preferred height of 60 set below instead of being stretched to share out the
  // column.
  column->childForceExpandHeight = false;
  for (int r = 0; r < 10; ++r) {
    GameObject* row = world.CreateGameObject("Row", hud, true);
    row->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 8;
    row->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 60;
    for (int i = 0; i < 4; ++i) {
      GameObject* icon = world.CreateGameObject("Icon", row, true);
      icon->AddComponent<engine::ui::Image>()->color = {0.2f, 0.3f, 0.5f, 0.8f};
      GameObject* label = world.CreateGameObject("Label", icon, true);
      // The label is a child of its icon and fills it, so the centred text sits in the middle of
      // the icon whatever width the row gives it.
      label->rectTransform()->StretchToParent();
      auto* text = label->AddComponent<engine::ui::Text>();
      // The tags make one label cover coloured text, plain text and an inline sprite, so the
      // interface pass meets more than simple glyph runs. Ten rows of four make 40 such labels
      // over 40 images.
      text->text = "<color=#FFD700>1,250</color> <sprite name=USD_1>";
      text->alignment = engine::ui::TextAnchor::MiddleCenter;
    }
  }
  world.input().screenSize = {540, 960};
  // No frame of the world runs in these benchmarks, so the layout is done by hand. The canvas is
  // fitted to the screen first because the rebuild divides up the size it is given.
  canvas->Fit(world.input().screenSize);
  engine::ui::RebuildLayout(*hud);
}

// Called after the timed loop, so the counters describe the list of the last iteration and cost no
// measured time.
void Report(benchmark::State& state, const render::DrawList& list) {
  state.counters["draw_calls"] = list.drawCalls;
  state.counters["instances"] = static_cast<double>(list.instances.size());
  state.counters["shadows"] = static_cast<double>(list.shadows.size());
}

// Argument 0 switches culling off: every renderer of the level is in the list.
void BuildStatic(benchmark::State& state) {
  Level level;
  render::DrawListBuilder builder;
  builder.SetCulling(state.range(0) != 0);
  // The builder and the list live outside the loop, so storage they hold can be reused from one
  // iteration to the next, as it would be from frame to frame.
  render::DrawList list;
  for (auto _ : state) {
    builder.Build(level.world, *level.camera, {540, 960}, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  Report(state, list);
}
BENCHMARK(BuildStatic)->ArgName("culling")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BuildMoving(benchmark::State& state) {
  Level level;
  render::DrawListBuilder builder;
  render::DrawList list;
  float step = 0;
  for (auto _ : state) {
    step += 0.01f;
    // Only the character's root is moved, but its eight pieces are children, so one call changes
    // the world placement of all of them: 8,000 renderers for the thousand characters.
    for (GameObject* character : level.characters) character->transform().Translate({0, 0, step > 1 ? -1.0f : 0.001f});
    if (step > 1) step = 0;
    builder.Build(level.world, *level.camera, {540, 960}, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  Report(state, list);
}
BENCHMARK(BuildMoving)->Unit(benchmark::kMicrosecond);

void BuildFrame(benchmark::State& state) {
  Level level;
  Decorate(level);
  render::DrawListBuilder builder;
  render::UiDrawListBuilder uiBuilder;
  render::DrawList list;
  render::UiDrawList ui;
  float step = 0;
  for (auto _ : state) {
    step += 0.01f;
    for (GameObject* character : level.characters) character->transform().Translate({0, 0, step > 1 ? -1.0f : 0.001f});
    if (step > 1) step = 0;
    builder.Build(level.world, *level.camera, {540, 960}, list);
    // Takes no camera or screen size: the interface was already laid out by Decorate, and the loop
    // changes nothing in it.
    uiBuilder.Build(level.world, ui);
    benchmark::DoNotOptimize(list.instances.data());
    benchmark::DoNotOptimize(ui.vertices.data());
  }
  Report(state, list);
  state.counters["world_quads"] = static_cast<double>(list.quadCount());
  state.counters["ui_quads"] = static_cast<double>(ui.quadCount());
  // Replaces the value Report stored under the same name, so it has to stay after that call. Each
  // UI batch counts as one draw call on top of the world's.
  state.counters["draw_calls"] = list.drawCalls + static_cast<double>(ui.batches.size());
}
BENCHMARK(BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
