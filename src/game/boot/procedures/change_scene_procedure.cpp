/*
 * Empties the stage and loads the next scene, then waits for the result through events. Entering
 * subscribes first, clears sounds, entities and old scenes, and starts the load with this
 * procedure as its user data. The success handler only sets a flag, and the update acts on it;
 * leaving removes the subscriptions.
 */
#include "game/boot/procedures/change_scene_procedure.h"

#include "engine/log.h"
#include "framework/base_service.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/scene_events.h"
#include "framework/scene_service.h"
#include "framework/sound_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/util/asset_path.h"

namespace game {

void ChangeSceneProcedure::OnEnter(framework::ProcedureManager& fsm) {
  loadSceneOver_ = false;
  loaded_ = GF::Event->Subscribe<framework::LoadSceneSuccessEventArgs>([this](const void*, const auto& e) {
    // Scene events reach every subscriber, so only a load started by this procedure counts.
    if (e.userData.Is(this)) loadSceneOver_ = true;
  });
  failed_ = GF::Event->Subscribe<framework::LoadSceneFailureEventArgs>([this](const void*, const auto& e) {
    if (!e.userData.Is(this)) return;
    engine::Log::Error("加载场景失败,自动重启框架！");
    GF::Shutdown(ShutdownType::Restart);
  });
  // Progress is not shown; the subscription keeps the three scene events handled together.
  progress_ = GF::Event->Subscribe<framework::LoadSceneUpdateEventArgs>([](const void*, const auto&) {});

  GF::Sound->StopAllSounds();
  GF::Entity->HideAllLoadingEntities();
  GF::Entity->HideAllLoadedEntities();
  // The names are held in a local list, so unloading scenes does not disturb the loop.
  std::vector<std::string> loaded = GF::Scene->GetLoadedSceneAssetNames();
  for (const std::string& scene : loaded) GF::Scene->UnloadScene(scene);
  GF::Base->ResetNormalGameSpeed();

  nextScene_ = fsm.data().Get<std::string>("NextScene");
  GF::Scene->LoadScene(AssetPath::GetScenePath(nextScene_), this);
}

void ChangeSceneProcedure::OnUpdate(framework::ProcedureManager& fsm, float, float) {
  // Only the scene named "Game" leads on to the menu procedure.
  if (loadSceneOver_ && nextScene_ == "Game") fsm.ChangeState<MenuProcedure>();
}

void ChangeSceneProcedure::OnLeave(framework::ProcedureManager&, bool) {
  GF::Event->Unsubscribe(loaded_);
  GF::Event->Unsubscribe(failed_);
  GF::Event->Unsubscribe(progress_);
}

}  // namespace game
