// Instantiation speed of a level-sized prefab: 200 nodes with two components each, a map and a
// list field per facility, and six references per facility, built flat or from nested facility
// prefabs with overrides. The target is under 0.5 ms per instance once the asset is cached.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab_instantiator.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Reflect hands each field to the visitor under a name, and those names are the keys of the JSON
// that ZoneChildren writes. Renaming one here without the other breaks the match.
struct Zone : Component {
  Vector3 size{1, 1, 1};
  bool isTrigger = false;
  void Reflect(FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("isTrigger", isTrigger);
  }
};

// The Label that FacilityComponents writes gives no colour, so it relies on the white default
// here, while the zones' labels spell theirs out as a hex string.
struct Label : Component {
  std::string text;
  float fontSize = 6;
  Color color = Color::White();
  void Reflect(FieldVisitor& v) override {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
  }
};

// A plain value and not a Component, so its Reflect is not virtual; it is reached as an element of
// the lists in Facility::upgradeShopTable.
struct Level {
  int Price = 0;
  int ValueA = 0;
  void Reflect(FieldVisitor& v) {
    v.Field("Price", Price);
    v.Field("ValueA", ValueA);
  }
};

// Shaped like a facility: a dozen plain settings, a table and references into its tree.
struct Facility : Component {
  int unlockNeedItemNum = 2;
  int perMinusNum = 10;
  int roleIconSize = 50;
  int xUnlockTimes = -1;
  float unlockStepInterval = 0.1f;
  float unlockZoneHideAnimSpeed = 2;
  float popMoneyFxDuration = 0.5f;
  float upgradePriceRatio = 1;
  bool focusWhenUIUnlock = false;
  std::string unlockTextFormat = "<size={0}><sprite name={1}></size>{2}";
  Vector2 cellSize{2, 2};
  Vector2Int cellRowCol{7, 3};
  std::map<int, std::vector<Level>> upgradeShopTable;
  // In the JSON these references are "@" paths to nodes, and the Ref's type picks what is wanted
  // there: "@Zone_0" means the Zone on that node, while enterDoor's "@Zone_4" means its Transform.
  Ref<Zone> selectionZoneTrigger;
  Ref<Zone> exitZoneTrigger;
  std::vector<Ref<Zone>> unlockZoneTriggers;
  Ref<Transform> enterDoor;
  std::vector<Ref<Facility>> preUnlockItems;

  void Reflect(FieldVisitor& v) override {
    v.Field("unlockNeedItemNum", unlockNeedItemNum);
    v.Field("perMinusNum", perMinusNum);
    v.Field("roleIconSize", roleIconSize);
    v.Field("xUnlockTimes", xUnlockTimes);
    v.Field("unlockStepInterval", unlockStepInterval);
    v.Field("unlockZoneHideAnimSpeed", unlockZoneHideAnimSpeed);
    v.Field("popMoneyFxDuration", popMoneyFxDuration);
    v.Field("upgradePriceRatio", upgradePriceRatio);
    v.Field("focusWhenUIUnlock", focusWhenUIUnlock);
    v.Field("unlockTextFormat", unlockTextFormat);
    v.Field("cellSize", cellSize);
    v.Field("cellRowCol", cellRowCol);
    v.Field("upgradeShopTable", upgradeShopTable);
    v.Field("selectionZoneTrigger", selectionZoneTrigger);
    v.Field("exitZoneTrigger", exitZoneTrigger);
    v.Field("unlockZoneTriggers", unlockZoneTriggers);
    v.Field("enterDoor", enterDoor);
    v.Field("preUnlockItems", preUnlockItems);
  }
};

constexpr int kFacilities = 22;
constexpr int kZonesPerFacility = 8;  // 1 root + 22 * (1 + 8) + 1 decor = 200 nodes

// Writes the facility's two components as list items without the enclosing brackets, which the
// caller adds. Index 3 with withPrevious gives unlockNeedItemNum 103 and a reference to
// "@../Facility_2", a sibling in the flat level. Index 0 must pass false, as there is no
// Facility_-1 to point at.
std::string FacilityComponents(int index, bool withPrevious) {
  std::string previous =
      withPrevious ? R"(, "preUnlockItems": ["@../Facility_)" + std::to_string(index - 1) + R"("])" : "";
  return R"({"type": "Facility", "unlockNeedItemNum": )" + std::to_string(100 + index) +
         R"(, "perMinusNum": 20, "cellRowCol": [4, 2], "selectionZoneTrigger": "@Zone_0",
            "exitZoneTrigger": "@Zone_1", "unlockZoneTriggers": ["@Zone_2", "@Zone_3"], "enterDoor": "@Zone_4",
            "upgradeShopTable": {"4": [{"Price": 0, "ValueA": 4}, {"Price": 150, "ValueA": 8},
                                       {"Price": 300, "ValueA": 12}]})" +
         previous + R"(}, {"type": "Label", "text": "Facility", "fontSize": 8})";
}

// Commas go only between the items, and the caller supplies the brackets. Zone_0 to Zone_4 must
// exist, because FacilityComponents refers to them by name, and the nested level overrides Zone_7.
std::string ZoneChildren() {
  std::string children;
  for (int z = 0; z < kZonesPerFacility; ++z) {
    if (z) children += ",";
    children += R"({"name": "Zone_)" + std::to_string(z) + R"(", "position": [)" + std::to_string(z) +
                R"(, 0, -2], "components": [{"type": "Zone", "isTrigger": true, "size": [4, 1, 4]},
                 {"type": "Label", "text": "100", "color": "#FFFFFF"}]})";
  }
  return children;
}

class Content {
 public:
  // Writes both levels and the shared facility prefab to a temporary folder. The process id in its
  // name keeps benchmark processes running side by side apart. Decor comes first in both lists, so
  // every facility after it can begin with a comma.
  Content() : root_(std::filesystem::temp_directory_path() / ("arena_prefab_bench_" + std::to_string(::getpid()))) {
    std::string flat = R"({"name": "Level", "children": [{"name": "Decor"})";
    std::string nested = flat;
    for (int f = 0; f < kFacilities; ++f) {
      std::string name = "Facility_" + std::to_string(f);
      flat += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(f * 10) +
              R"(, 0, 0], "components": [)" + FacilityComponents(f, f > 0) + R"(], "children": [)" + ZoneChildren() +
              "]}";
      // Here a facility is a link to the shared prefab plus what differs. For f = 3 the prefab's
      // unlockNeedItemNum of 100 becomes 103, the previous facility is "@/Facility_2", and the
      // label under Zone_7 reads "Exit" instead of "100".
      nested += R"(, {"name": ")" + name + R"(", "prefab": "Facilities/Facility", "position": [)" +
                std::to_string(f * 10) + R"(, 0, 0], "overrides": {"Facility": {"unlockNeedItemNum": )" +
                std::to_string(100 + f) +
                (f > 0 ? R"(, "preUnlockItems": ["@/Facility_)" + std::to_string(f - 1) + R"("])" : "") +
                R"(}, "Zone_7/Label": {"text": "Exit"}}})";
    }
    Write("Entity/Level/Flat.json", flat + "]}");
    Write("Entity/Level/Nested.json", nested + "]}");
    // The shared prefab leaves out preUnlockItems, since the previous facility lies outside its
    // own tree; the level's overrides add it.
    Write("Entity/Facilities/Facility.json",
          R"({"components": [)" + FacilityComponents(0, false) + R"(], "children": [)" + ZoneChildren() + "]}");
  }
  ~Content() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the whole text is written out
    // before a build reads the file. It does not create folders, hence the call above.
    std::ofstream(path) << text;
  }
  std::filesystem::path root_;
};

struct Setup {
  Setup() {
    world.assets().SetRoot(content.root());
    // The registered names must equal the "type" strings in the JSON.
    registry.Register<Zone>("Zone");
    registry.Register<Label>("Label");
    registry.Register<Facility>("Facility");
  }
  // The order of the members matters. The files are written before anything can load them and
  // removed after the rest is gone, and prefabs is built from world and registry, so it has to
  // follow both.
  Content content;
  World world;
  ComponentRegistry registry;
  PrefabInstantiator prefabs{world, registry};
};

// The content root takes the place of Assets/MainGame: this address leads to
// Entity/Level/Flat.json below it, without the extension.
constexpr const char* kFlat = "Assets/MainGame/Entity/Level/Flat";
constexpr const char* kNested = "Assets/MainGame/Entity/Level/Nested";

// Counts the object itself and everything below it, so a node without children gives 1 and either
// level should give 200.
int CountNodes(const GameObject& object) {
  int count = 1;
  for (auto& child : object.children()) count += CountNodes(*child);
  return count;
}

// Building the asleep tree: objects, components, fields and references.
void BuildCached(benchmark::State& state, const char* address) {
  Setup setup;
  // This untimed build loads the asset into the registry, so the loop measures building alone. It
  // also shows early whether the prefab builds at all and supplies the tree for the node count.
  std::unique_ptr<GameObject> first = setup.prefabs.Build(address);
  if (!first) {
    state.SkipWithError("the bench prefab did not build");
    return;
  }
  state.counters["nodes"] = CountNodes(*first);
  setup.world.DiscardDetached(std::move(first));
  for (auto _ : state) {
    std::unique_ptr<GameObject> built = setup.prefabs.Build(address);
    benchmark::DoNotOptimize(built.get());
    // Taking the tree down is kept out of the figure. The tree was never attached to a scene, so
    // it goes back through DiscardDetached.
    state.PauseTiming();
    setup.world.DiscardDetached(std::move(built));
    state.ResumeTiming();
  }
}

// Building and attaching to a live scene, where every component wakes.
void InstantiateIntoScene(benchmark::State& state, const char* address) {
  Setup setup;
  for (auto _ : state) {
    // Attached to the scene, the tree is not the caller's to own, so a plain pointer comes back
    // and removal goes through the world.
    GameObject* root = setup.prefabs.Instantiate(address, setup.world.activeScene());
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    // Each pass removes its level before the next, so the scene does not fill up with copies; both
    // calls stay inside the pause.
    setup.world.Destroy(root);
    setup.world.EndFrame();
    state.ResumeTiming();
  }
}

// The first load: reading and parsing the file as well.
void BuildFromDisk(benchmark::State& state, const char* address) {
  Setup setup;
  for (auto _ : state) {
    // Emptying the registry makes the next build read and parse the file again. The call itself is
    // part of the measured time.
    setup.world.assets().Clear();
    std::unique_ptr<GameObject> built = setup.prefabs.Build(address);
    benchmark::DoNotOptimize(built.get());
    state.PauseTiming();
    setup.world.DiscardDetached(std::move(built));
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BuildCached, flat, kFlat)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildCached, nested, kNested)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InstantiateIntoScene, flat, kFlat)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InstantiateIntoScene, nested, kNested)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFromDisk, flat, kFlat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
