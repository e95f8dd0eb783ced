// Costs of the game HUD on level 1 with the upgrade panel open: the UI pass of a frame in which
// nothing changed (labels must not lay out again), and the refresh a money change causes (money
// label, upgrade rows). The "layouts" counter is how many labels one iteration laid out again;
// "panel_shown" says the upgrade panel was open while measured.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/world.h"
#include "framework/event_pool.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/world/level_entity.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct OpenHud {
  std::unique_ptr<app::GameHost> host;
  game::GameUIForm* hud = nullptr;
  bool guidePlayed = false;

  OpenHud() {
    host = std::make_unique<app::GameHost>(bench::FreshInstall("arena-hud-bench"));
    // The upgrade panel opens once the guide reaches its last step.
    guidePlayed = game_test::StartGame(*host) && game_test::PlayThroughGuide(*host);
    // Off every pad (the guide ends on one), so only the panel opened below shows.
    if (game::PlayerEntity* player = game::LevelEntity::Instance->player())
      player->transform().SetPosition({30, 0, -10});
    Run(1);
    hud = game::GameUIForm::Instance;
    // The panel of the bought facility with the most upgrade lines, as its pad opens it.
    game::UpgradableUnlockable* facility = nullptr;
    for (auto* item :
         game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::UpgradableUnlockable>(true)) {
      if (item->IsUnlocked() && (!facility || item->UpgradeShopRows.size() > facility->UpgradeShopRows.size())) {
        facility = item;
      }
    }
    if (facility) {
      game::GF::Event->Fire(facility, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerUpgradePanel, true));
    }
    game::GF::UserData->SetMONEY(5000);
    Run(1);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // What the renderer does with every label each frame: lay it out again only if it changed.
  void LayOutLabels() const {
    for (engine::ui::Text* t : hud->gameObject().GetComponentsInChildren<engine::ui::Text>(false)) {
      benchmark::DoNotOptimize(&t->layout());
    }
  }
  int Layouts() const {
    int n = 0;
    for (engine::ui::Text* t : hud->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) n += t->layoutCount();
    return n;
  }
};

OpenHud& Hud() {
  static OpenHud hud;
  return hud;
}

void BM_HudUnchangedUiPass(benchmark::State& state) {
  OpenHud& h = Hud();
  if (!h.guidePlayed) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  int before = h.Layouts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::ui::CollectUiDrawList(h.host->world()));
    h.LayOutLabels();
  }
  state.counters["layouts"] = benchmark::Counter(h.Layouts() - before, benchmark::Counter::kAvgIterations);
  state.counters["panel_shown"] = h.hud->IsUpgradePanelShown() ? 1 : 0;
}
BENCHMARK(BM_HudUnchangedUiPass)->Unit(benchmark::kMicrosecond);

void BM_HudMoneyChange(benchmark::State& state) {
  OpenHud& h = Hud();
  if (!h.guidePlayed) {
    state.SkipWithError("the built-in player did not finish the guide");
    return;
  }
  int money = 5000;
  int before = h.Layouts();
  for (auto _ : state) {
    money = money == 5000 ? 12345 : 5000;
    game::GF::UserData->SetMONEY(money);
    h.hud->RefreshMoneyText();
    benchmark::DoNotOptimize(h.hud->RefreshUpgradeView());
    benchmark::DoNotOptimize(engine::ui::CollectUiDrawList(h.host->world()));
    h.LayOutLabels();
  }
  state.counters["layouts"] = benchmark::Counter(h.Layouts() - before, benchmark::Counter::kAvgIterations);
  state.counters["panel_shown"] = h.hud->IsUpgradePanelShown() ? 1 : 0;
}
BENCHMARK(BM_HudMoneyChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
