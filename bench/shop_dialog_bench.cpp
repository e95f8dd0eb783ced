// The item shop over the menu with forty outfits on its tab: opening it (the open request, the
// frame that shows it with its tiles made and filled, and the interface's draw list built as a
// windowed frame would) should stay under 5 ms, and a frame while its list scrolls should lay
// out none of the tiles' texts again: the counter "tile_text_layouts_per_frame" says how many it
// did. A plain menu frame with its draw list is measured beside them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/data_table_manager.h"
#include "framework/ui_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/data/shop_item_table.h"
#include "game/ui/items_shop_dialog.h"
#include "game/ui/ui_extension.h"
#include "render/ui_draw_list.h"
#include "render/ui_draw_list_builder.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kOutfits = 40;

// Forty outfits for money; the other categories stay empty.
std::string FortyOutfits() {
  std::string rows;
  for (int id = 1; id <= kOutfits; ++id) {
    rows +=
        engine::Format("\t{0}\toutfit\t2\tOutfit_Tracksuit\tOutfit_Tracksuit\t1\t{1}\t0\t0\t0\t0\t0\n", id, 100 * id);
  }
  return rows;
}

struct Menu {
  std::unique_ptr<app::GameHost> host;
  render::UiDrawListBuilder builder;
  render::UiDrawList drawList;

  Menu() {
    host = std::make_unique<app::GameHost>(bench::FreshInstall("arena-shop-dialog-bench"));
    game_test::AnswerConsent(*host);
    Run(2);
    game::GF::DataTable->DestroyDataTable<game::ShopItemTable>();
    game::GF::DataTable->CreateDataTable<game::ShopItemTable>()->ParseText(FortyOutfits());
  }
  // One frame with the interface drawn, as a window draws it.
  void Frame() {
    host->Frame(kDt);
    builder.Build(host->world(), drawList);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) Frame();
  }
};

Menu& TheMenu() {
  static Menu menu;
  return menu;
}

int TileTextLayouts(const game::ItemsShopDialog& dialog) {
  int layouts = 0;
  for (const game::ItemDetails* tile : dialog.Tiles()) {
    for (engine::ui::Text* text : tile->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
      layouts += text->layoutCount();
    }
  }
  return layouts;
}

void BM_MenuFrame(benchmark::State& state) {
  Menu& menu = TheMenu();
  for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenShopDialogWith40Tiles(benchmark::State& state) {
  Menu& menu = TheMenu();
  for (auto _ : state) {
    const int id = game::UIExtension::ShowDialog(game::UIViews::ItemsShopDialog);
    menu.Frame();
    state.PauseTiming();
    auto* form = game::GF::UI->GetUIForm(id);
    auto* dialog = form ? dynamic_cast<game::ItemsShopDialog*>(form->logic()) : nullptr;
    if (!dialog || dialog->Tiles().size() != kOutfits) state.SkipWithError("the shop did not show its forty tiles");
    game::UIExtension::HideUIForm(id);
    menu.Run(0.3f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShopDialogWith40Tiles)->Unit(benchmark::kMicrosecond);

void BM_ScrollShopDialogWith40Tiles(benchmark::State& state) {
  Menu& menu = TheMenu();
  const int id = game::UIExtension::ShowDialog(game::UIViews::ItemsShopDialog);
  menu.Run(1);
  auto* form = game::GF::UI->GetUIForm(id);
  auto* dialog = form ? dynamic_cast<game::ItemsShopDialog*>(form->logic()) : nullptr;
  if (!dialog || !dialog->shopContent) {
    state.SkipWithError("the shop did not open");
    return;
  }
  engine::RectTransform& content = *dialog->shopContent;
  const int layoutsBefore = TileTextLayouts(*dialog);
  float y = 0;
  for (auto _ : state) {
    y = y > 600 ? 0 : y + 8;
    content.SetAnchoredPosition({content.anchoredPosition().x, y});
    menu.Frame();
  }
  state.counters["tile_text_layouts_at_open"] = layoutsBefore;
  state.counters["tile_text_layouts_per_frame"] =
      benchmark::Counter(TileTextLayouts(*dialog) - layoutsBefore, benchmark::Counter::kAvgIterations);
  game::UIExtension::HideUIForm(id);
  menu.Run(0.3f);
}
BENCHMARK(BM_ScrollShopDialogWith40Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
