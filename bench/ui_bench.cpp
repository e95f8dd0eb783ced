// Costs of the UI toolkit on a HUD-sized tree: an unchanged label per frame (should be a
// comparison), laying out a changed label, the layout pass over settled groups, and a hit test.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Mixes size, colour and sprite tags with plain text, so laying it out exercises the markup as
// well as the glyphs.
const char* kLabel =
    "Reach <size=120%><color=#FFD700>Level 12</color></size> to unlock the "
    "<sprite name=Arena> arena and earn 2,500<sprite name=USD_1> per game";

// A HUD: a canvas with `rows` horizontal rows of four icon buttons with a label each.
struct Hud {
  // Owns the objects that the two pointers below refer to, so they are valid only as long as this
  // Hud lives.
  World world;
  Canvas* canvas = nullptr;
  Text* firstLabel = nullptr;

  explicit Hud(int rows) {
    world.input().screenSize = {540, 960};
    GameObject* root = world.CreateGameObject("Hud", nullptr, true);
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    auto* column = root->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    for (int r = 0; r < rows; ++r) {
      GameObject* row = world.CreateGameObject("Row", root, true);
      row->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
      row->AddComponent<LayoutElement>()->preferredHeight = 60;
      for (int i = 0; i < 4; ++i) {
        GameObject* icon = world.CreateGameObject("Icon", row, true);
        icon->AddComponent<Image>()->sprite = "USD_1";
        icon->AddComponent<Button>()->id = "icon";
        GameObject* label = world.CreateGameObject("Label", icon, true);
        label->rectTransform()->StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->text = "1,250";
        // The label is stretched over its whole icon; leaving it out of hit tests lets the
        // button's image take them.
        text->raycastTarget = false;
        // Keeps the label of the first icon in the first row; with zero rows it stays null.
        if (!firstLabel) firstLabel = text;
      }
    }
    // No frame is stepped here, so the canvas is fitted by hand, and before the layout pass that
    // works within its size.
    canvas->Fit(world.input().screenSize);
    RebuildLayout(*root);
  }
};

void BM_UnchangedLabel(benchmark::State& state) {
  Hud hud(1);
  hud.firstLabel->text = kLabel;
  // The new text is laid out before timing starts, so the loop measures only repeated requests for
  // it.
  hud.firstLabel->layout();
  for (auto _ : state) benchmark::DoNotOptimize(&hud.firstLabel->layout());
  // A running total, not a per-iteration average: it stays small if the repeats reuse the layout
  // and grows with the iterations if they don't.
  state.counters["layouts"] = hud.firstLabel->layoutCount();
}
BENCHMARK(BM_UnchangedLabel);

void BM_ChangedLabel(benchmark::State& state) {
  Hud hud(1);
  int n = 0;
  for (auto _ : state) {
    // The suffix alternates 0, 1, 0, 1, so the text always differs from the last one laid out.
    // Building the string is part of the measured time.
    hud.firstLabel->text = kLabel + std::to_string(n++ & 1);
    benchmark::DoNotOptimize(&hud.firstLabel->layout());
  }
}
BENCHMARK(BM_ChangedLabel);

void BM_SettledLayoutPass(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  // The constructor has already laid the tree out and nothing changes between passes. With 16
  // rows, each pass covers 64 buttons.
  for (auto _ : state) RebuildLayout(hud.canvas->gameObject());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettledLayoutPass)->Arg(4)->Arg(16);

void BM_Raycast(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  // The same fixed screen point is tested each time, so only the row count varies between the
  // runs.
  for (auto _ : state) benchmark::DoNotOptimize(RaycastUI(hud.world, {100, 20}));
}
BENCHMARK(BM_Raycast)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
