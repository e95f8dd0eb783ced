/*
 * Chains level, menu form and start of play through events: ShowLevel requests the level entity,
 * its success event opens the menu form, and the form's success event fills the last reference
 * IsReadyForPlay needs. OnUpdate polls that condition and hands over through EnterGame. The ids
 * returned by the show calls tie each event to this procedure's own request, so events of other
 * entities and forms are passed over.
 */
#include "game/boot/procedures/menu_procedure.h"

#include "engine/log.h"
#include "engine/world.h"
#include "framework/base_service.h"
#include "framework/data_table_manager.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/ui_form_events.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/data/const.h"
#include "game/data/enums.h"
#include "game/data/level_table.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/ui/menu_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"

namespace game {

void MenuProcedure::OnInit(framework::ProcedureManager& fsm) {
  procedure_ = &fsm;
  fsm.data().Set("EnterNextLevel", false);
}

void MenuProcedure::OnEnter(framework::ProcedureManager&) {
  // Both subscriptions come before ShowLevel, so that no completion of its request goes unheard.
  entityShown_ = GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>([this](const void*, const auto& e) {
    if (!e.entity || e.entity->id() != levelEntityId_) return;
    lvEntity_ = dynamic_cast<LevelEntity*>(e.logic.get());
    menuViewId_ = UIExtension::ShowUIForm(UIViews::MenuUIForm, {});
  });
  formOpened_ = GF::Event->Subscribe<framework::OpenUIFormSuccessEventArgs>([this](const void*, const auto& e) {
    if (e.uiForm && e.uiForm->serialId() == menuViewId_) menuUIForm_ = dynamic_cast<MenuUIForm*>(e.uiForm->logic());
  });
  ShowLevel();
}

void MenuProcedure::ShowLevel() {
  // Clearing both references first keeps IsReadyForPlay false until the new level and the new menu
  // have each reported in.
  lvEntity_.reset();
  menuUIForm_.reset();
  if (GF::Base->IsGamePaused()) GF::Base->ResumeGame();
  GF::UI->CloseAllLoadingUIForms();
  GF::UI->CloseAllLoadedUIForms();
  GF::Entity->HideAllLoadingEntities();
  GF::Entity->HideAllLoadedEntities();

  int levelId = GF::UserData->GetCurrentLevelId();
  auto* levels = GF::DataTable->GetDataTable<LevelTable>();
  const LevelTable* row = levels ? levels->GetDataRow(levelId) : nullptr;
  if (!row) {
    engine::Log::Error("LevelTable不存在id:{0}", levelId);
    return;
  }
  // The ready callback captures nothing, so it does not depend on this procedure still being
  // active when the level calls it.
  ParamMap params{ShowParams::Position(engine::Vector3(0)), ShowParams::Rotation(engine::Vector3(0)),
                  ShowParams::LocalScale(engine::Vector3(1)), LevelEntity::Params::LevelData(row),
                  LevelEntity::Params::LevelReadyCallback([] { GF::BuiltinView->HideLoadingProgress(); })};
  levelEntityId_ =
      EntityExtension::ShowEntity<LevelEntity>(row->LvPfbName, Const::EntityGroup::Level, std::move(params));
}

bool MenuProcedure::IsReadyForPlay() const {
  return menuUIForm_ && lvEntity_ && GF::AD->UserPrivacyAccepted() && lvEntity_->IsAllReady;
}

void MenuProcedure::OnUpdate(framework::ProcedureManager& fsm, float, float) {
  if (!IsReadyForPlay()) return;
  const engine::Input& input = GF::Instance->world().input();
  // Requiring the menu to be the top form keeps a tap from starting the game while another form
  // lies over it.
  if (input.pointerPressed && !GF::IsPointerOverUIObject(input.pointerPosition) &&
      UIExtension::GetTopUIFormId() == menuUIForm_->serialId()) {
    EnterGame();
  } else if (fsm.data().Get<bool>("EnterNextLevel")) {
    // The flag is cleared before the change, or the next visit to the menu would start by itself.
    // A flag set early is kept until the level is ready.
    fsm.data().Set("EnterNextLevel", false);
    EnterGame();
  }
}

void MenuProcedure::EnterGame() {
  // "LevelId" carries the id of the shown entity, not the level number from the user data.
  procedure_->data().Set("LevelId", levelEntityId_);
  procedure_->ChangeState<GameProcedure>();
}

void MenuProcedure::OnLeave(framework::ProcedureManager&, bool) {
  if (menuUIForm_) UIExtension::HideUIForm(menuUIForm_->serialId());
  GF::Event->Unsubscribe(entityShown_);
  GF::Event->Unsubscribe(formOpened_);
}

}  // namespace game
