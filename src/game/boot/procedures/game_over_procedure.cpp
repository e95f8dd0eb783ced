/*
 * Settles a finished level: OnEnter takes the result from the procedure data, sends the reports,
 * moves the saved level number on after a win and schedules the form. NextLevel leads to the menu
 * procedure, and OnLeave drops a form still waiting and clears the stage.
 */
#include "game/boot/procedures/game_over_procedure.h"

#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/boot/procedures/new_level_key.h"
#include "game/data/enums.h"
#include "game/data/level_table.h"
#include "game/progress/saturating_add.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_over_ui_form.h"
#include "game/ui/ui_extension.h"

namespace game {

void GameOverProcedure::OnEnter(framework::ProcedureManager& fsm) {
  procedure_ = &fsm;
  isWin_ = fsm.data().Get<bool>("IsWin");
  // Read before the number moves on, so the reports name the level just played.
  int level = GF::UserData->GAME_LEVEL();
  GF::AD->SendEvent(isWin_ ? "finish" : "fail", {{"levelID", std::to_string(level)}});
  if (isWin_) {
    auto* levels = GF::DataTable->GetDataTable<LevelTable>();
    // Without a level table this stays null and the first-finish report is left out.
    const LevelTable* last = levels ? levels->GetMaxIdDataRow() : nullptr;
    if (GF::Setting->GetBool(NewLevelKey(level), true) && last && level <= last->Id) {
      GF::AD->SendEvent("firstFinish", {{"levelID", std::to_string(level)}});
    }
    GF::UserData->SetGAME_LEVEL(SaturatingAdd(level, 1));
  }
  GF::Setting->SetBool(NewLevelKey(GF::UserData->GAME_LEVEL()), false);

  // The form shows the won or the lost panel by this parameter.
  showForm_ = GF::Instance->world().scheduler().DelayedCall(2.0f, [isWin = isWin_] {
    // The result is captured by value, so the delayed call needs nothing from this object.
    UIExtension::ShowUIForm(UIViews::GameOverUIForm, {GameOverUIForm::Params::IsWin(isWin)});
  });
}

void GameOverProcedure::NextLevel() { procedure_->ChangeState<MenuProcedure>(); }

void GameOverProcedure::OnLeave(framework::ProcedureManager&, bool isShutdown) {
  // Leaving within the two seconds would otherwise open the form over the next state.
  showForm_.Cancel();
  if (isShutdown) return;
  // Those still loading are dropped as well as those loaded, or a late one would turn up in the
  // next state.
  GF::UI->CloseAllLoadingUIForms();
  GF::UI->CloseAllLoadedUIForms();
  GF::Entity->HideAllLoadingEntities();
  GF::Entity->HideAllLoadedEntities();
}

}  // namespace game
