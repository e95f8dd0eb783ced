/*
 * Ties the level to its HUD and turns what happens in play into state changes. OnEnter finds the
 * level entity by the id in the procedure data and asks for the HUD, whose open event starts the
 * level; from then on form events drive CheckPause. The methods that end the level write the level
 * number or procedure data first and change state last. OnLeave lifts the pause, records the level
 * and removes the subscriptions and the travel handler.
 */
#include "game/boot/procedures/game_procedure.h"

#include "engine/log.h"
#include "framework/base_service.h"
#include "framework/data_table_manager.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/ui_form_events.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_over_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/boot/procedures/new_level_key.h"
#include "game/data/enums.h"
#include "game/data/level_table.h"
#include "game/progress/saturating_add.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/level_entity.h"
#include "game/world/level_travel.h"

namespace game {

namespace {
// Gives 0 without a table or a last row; a level of 1 or more then fails the test in OnEnter, and
// no first start is reported.
int MaxLevelId() {
  auto* levels = GF::DataTable->GetDataTable<LevelTable>();
  const LevelTable* last = levels ? levels->GetMaxIdDataRow() : nullptr;
  return last ? last->Id : 0;
}
}  // namespace

// Kept for the public methods, which are called without a manager at hand.
void GameProcedure::OnInit(framework::ProcedureManager& fsm) { procedure_ = &fsm; }

void GameProcedure::OnEnter(framework::ProcedureManager& fsm) {
  // A pause carried over from the previous state would keep the new level standing still.
  if (GF::Base->IsGamePaused()) GF::Base->ResumeGame();
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>([](const void*, const auto&) {});
  // Subscribed before ShowUIForm below, so the HUD's own open event is not missed.
  formOpened_ = GF::Event->Subscribe<framework::OpenUIFormSuccessEventArgs>([this](const void*, const auto& e) {
    // The event comes for every form. Only the HUD starts the level; any other form leaves hud
    // null and goes straight to the pause check.
    if (auto* hud = e.uiForm ? dynamic_cast<GameUIForm*>(e.uiForm->logic()) : nullptr) {
      gameUI_ = hud;
      if (level_) level_->StartGame();
    }
    CheckPause();
  });
  // Closing a form can bring the HUD back on top, which is what lets time run again.
  formClosed_ =
      GF::Event->Subscribe<framework::CloseUIFormCompleteEventArgs>([this](const void*, const auto&) { CheckPause(); });

  framework::Entity* entity = GF::Entity->GetEntity(fsm.data().Get<int>("LevelId"));
  // A missing entity, or one with other logic, leaves level_ null; the HUD then opens with no
  // level to start.
  level_ = entity ? dynamic_cast<LevelEntity*>(entity->logic()) : nullptr;
  UIExtension::ShowUIForm(UIViews::GameUIForm, {});
  // The handler holds this object, so OnLeave has to clear it.
  LevelTravel::SetHandler([this](bool isNext) { EnterNextLevel(isNext); });

  int level = GF::UserData->GAME_LEVEL();
  // The default of true makes a level without a record count as new. Clearing the flag keeps a
  // restart from reporting it again.
  if (GF::Setting->GetBool(NewLevelKey(level), true) && level <= MaxLevelId()) {
    GF::AD->SendEvent("Level", {{"firstStart", std::to_string(level)}});
    GF::Setting->SetBool(NewLevelKey(level), false);
  }
}

void GameProcedure::CheckPause() {
  // Until the HUD is open there is no id to compare with, so forms opened earlier pause nothing.
  if (!gameUI_) return;
  bool hudOnTop = UIExtension::GetTopUIFormId() == gameUI_->serialId();
  // Acts only when the pause state has to change: a second form over the first finds the game
  // paused already and does not pause it twice.
  if (hudOnTop && GF::Base->IsGamePaused()) {
    GF::Base->ResumeGame();
  } else if (!hudOnTop && !GF::Base->IsGamePaused()) {
    GF::Base->PauseGame();
  }
}

void GameProcedure::OnLeave(framework::ProcedureManager&, bool) {
  // Leaving from a dialog means the game is paused here, and the next state would inherit that.
  if (GF::Base->IsGamePaused()) GF::Base->ResumeGame();
  if (level_) level_->RecordLevelData();
  GF::Event->Unsubscribe(entityShown_);
  GF::Event->Unsubscribe(formOpened_);
  GF::Event->Unsubscribe(formClosed_);
  LevelTravel::ClearHandler();
  // Forgotten so that CheckPause waits for the new HUD on the next entry and does not compare with
  // the old one.
  gameUI_.reset();
}

void GameProcedure::Restart() { procedure_->ChangeState<MenuProcedure>(); }

void GameProcedure::BackHome() { procedure_->ChangeState<MenuProcedure>(); }

void GameProcedure::EnterNextLevel(bool isNext) {
  int level = GF::UserData->GAME_LEVEL();
  // From level 5, next gives 6 and back gives 4; from level 1, back stays at 1.
  GF::UserData->SetGAME_LEVEL(isNext ? SaturatingAdd(level, 1) : std::max(1, level - 1));
  // Set before the change so that it is in place when the menu procedure is entered. Restart and
  // BackHome go there without setting it.
  procedure_->data().Set("EnterNextLevel", true);
  procedure_->ChangeState<MenuProcedure>();
}

void GameProcedure::ChangeLevel(int level) {
  GF::UserData->SetGAME_LEVEL(level);
  procedure_->data().Set("EnterNextLevel", true);
  procedure_->ChangeState<MenuProcedure>();
}

void GameProcedure::OnGameOver(bool isWin) {
  engine::Log::Info("Game Over, isWin:{0}", isWin);
  // GameOverProcedure reads this key in its OnEnter, so it must be stored before the change.
  procedure_->data().Set("IsWin", isWin);
  procedure_->ChangeState<GameOverProcedure>();
}

}  // namespace game
