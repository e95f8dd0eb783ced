/*
 * Gates the way to the next scene on a count of finished loads. OnEnter passes `this` as the user
 * data of each request, CountLoad recognises its own completions by that mark, and OnUpdate turns
 * the count into progress. Once the count is full, OnUpdate does the one-time setup and then polls
 * the remaining conditions.
 */
#include "game/boot/procedures/preload_procedure.h"

#include "framework/config_manager.h"
#include "framework/load_events.h"
#include "framework/localization_manager.h"
#include "framework/procedure_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/procedures/change_scene_procedure.h"
#include "game/data/data_table_extension.h"
#include "game/data/event_types.h"
#include "game/data/events/gf_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/util/asset_path.h"

namespace game {

void PreloadProcedure::OnEnter(framework::ProcedureManager&) {
  isInit_ = false;
  auto count = [this](const void*, const auto& e) { CountLoad(e.userData); };
  tableLoaded_ = GF::Event->Subscribe<framework::DataTableLoadedEventArgs>(count);
  configLoaded_ = GF::Event->Subscribe<framework::ConfigLoadedEventArgs>(count);
  dictionaryLoaded_ = GF::Event->Subscribe<framework::DictionaryLoadedEventArgs>(count);
  GF::BuiltinView->ShowLoadingProgress();
  GF::BuiltinView->SetJoystickEnable(false);

  // The extra 1 is the dictionary: 12 tables + 1 config + 1 = 14, so 7 finished loads show as 0.5.
  // The total must match the requests below, or the gate in OnUpdate opens too early or not at
  // all.
  totalProgress_ = static_cast<int>(kDataTableNames.size() + kConfigNames.size()) + 1;
  loadedProgress_ = 0;
  for (std::string_view config : kConfigNames) GF::Config->ReadData(AssetPath::GetConfigPath(config), this);
  for (std::string_view table : kDataTableNames) DataTableExtension::LoadDataTable(*GF::DataTable, table, this);
  GF::Localization->ReadDictionary(AssetPath::GetLanguagePath(GF::Localization->language()), this);
}

void PreloadProcedure::CountLoad(const framework::UserData& userData) {
  // Only this procedure's loads count: a late completion of another loader is ignored.
  if (userData.Is(this)) ++loadedProgress_;
}

void PreloadProcedure::OnUpdate(framework::ProcedureManager& fsm, float, float) {
  GF::BuiltinView->SetLoadingProgress(static_cast<float>(loadedProgress_) / static_cast<float>(totalProgress_));
  if (loadedProgress_ < totalProgress_) return;
  // The wait below can last many frames, so isInit_ keeps the setup to a single run. User settings
  // are initialised before the event, so its listeners find them ready.
  if (!isInit_) {
    GF::UserData->InitUserSetting();
    GF::Event->Fire(this, GFEventArgs::Fill(GFEventType::ResourceInitialized));
    isInit_ = true;
  }
  if (!GF::AD->CheckAllInitiated() || PrivacyAndGDPRDialog::IsWaiting()) return;
  // The scene name is stored first, so it is in place when the next state is entered.
  fsm.data().Set("NextScene", std::string("Game"));
  fsm.ChangeState<ChangeSceneProcedure>();
}

void PreloadProcedure::OnLeave(framework::ProcedureManager&, bool) {
  GF::Event->Unsubscribe(tableLoaded_);
  GF::Event->Unsubscribe(configLoaded_);
  GF::Event->Unsubscribe(dictionaryLoaded_);
}

}  // namespace game
