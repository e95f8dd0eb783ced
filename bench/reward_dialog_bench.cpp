// The cost of opening the offline bonus dialog over the menu, as a returning player meets it:
// the open request and the frame in which the form manager shows it (from its pool once it was
// built), with its texts filled. A plain menu frame is measured beside it, so the dialog's own
// share is the difference; the open should stay well under 2 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/procedure_manager.h"
#include "framework/ui_manager.h"
#include "fresh_install.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/ui/offline_bonus_dialog.h"
#include "game/ui/ui_extension.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Menu {
  std::unique_ptr<app::GameHost> host;

  Menu() {
    host = std::make_unique<app::GameHost>(bench::FreshInstall("arena-reward-dialog-bench"));
    game_test::AnswerConsent(*host);
    Run(2);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
};

Menu& TheMenu() {
  static Menu menu;
  return menu;
}

void BM_MenuFrame(benchmark::State& state) {
  Menu& menu = TheMenu();
  for (auto _ : state) menu.host->Frame(kDt);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenOfflineBonusDialog(benchmark::State& state) {
  Menu& menu = TheMenu();
  for (auto _ : state) {
    int id = game::UIExtension::ShowDialog(game::UIViews::OfflineBonusDialog,
                                           {game::OfflineBonusDialog::Params::OfflineBonus({480, 1440})});
    menu.host->Frame(kDt);
    state.PauseTiming();
    if (!game::GF::UI->HasUIForm(id) || !game::GF::Fsm->IsCurrentProcedure<game::MenuProcedure>()) {
      state.SkipWithError("the dialog did not open over the menu");
    }
    game::UIExtension::HideUIForm(id);
    menu.Run(0.3f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOfflineBonusDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
