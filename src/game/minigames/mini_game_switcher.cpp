/*
 * Swaps the level for a mini-game scene and back, one trip at a time. The stage runs from InLevel
 * through Entering, InMiniGame and Leaving to InLevel again, and scene events drive it: a finished
 * load hides the level, a finished unload shows it. A failed load goes straight to Leaving and
 * shares the return path. MiniGameScene must keep its value for the whole trip, because the unload
 * address is built from it. On return, the people recorded in the settings join the player's
 * queue.
 */
#include "game/minigames/mini_game_switcher.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/world.h"
#include "framework/scene_events.h"
#include "framework/scene_service.h"
#include "framework/settings_store.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/input/camera_switcher.h"
#include "game/minigames/runner/runner_prefs.h"
#include "game/util/asset_path.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"

namespace game {

namespace {

// The framework's containers the level lives in while it plays.
constexpr std::string_view kEntityContainer = "Entity";
constexpr std::string_view kUIContainer = "UI";

// Returns the first switcher found under the scene's roots, or null when the scene is null or has
// none; the caller then unloads without a fade.
CameraSwitcher* SwitcherIn(const engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::GameObject* root : scene->GetRootGameObjects()) {
    if (auto* cam = root->GetComponentInChildren<CameraSwitcher>()) return cam;
  }
  return nullptr;
}

}  // namespace

void MiniGameSwitcher::Awake() { instance_ = this; }

void MiniGameSwitcher::Start() {
  if (GF::Instance) {
    engine::GameObject& root = GF::Instance->gameObject();
    // Only references left unset are looked up, so configured ones win. UICamera falls back to the
    // whole UI container, not to a camera.
    if (!GameContainer) GameContainer = root.Find(kEntityContainer);
    if (!UICamera) UICamera = root.Find(kUIContainer);
  }
  if (!GF::Event) return;
  loaded_ = GF::Event->Subscribe<framework::LoadSceneSuccessEventArgs>([this](const void*, const auto& e) {
    // Other code may load scenes through the same service. The user data given with the request
    // picks out the events that answer this object's own.
    if (e.userData.Is(this)) OnSceneLoaded();
  });
  failed_ = GF::Event->Subscribe<framework::LoadSceneFailureEventArgs>([this](const void*, const auto& e) {
    if (e.userData.Is(this)) OnSceneFailed();
  });
  unloaded_ = GF::Event->Subscribe<framework::UnloadSceneSuccessEventArgs>([this](const void*, const auto& e) {
    if (e.userData.Is(this)) OnSceneUnloaded();
  });
}

void MiniGameSwitcher::OnDestroy() {
  // Another switcher may have registered itself since, and its registration must survive this
  // one's end.
  if (instance_ == this) instance_ = nullptr;
  if (!GF::Event) return;
  // The handlers capture this object, so they must not outlive it.
  GF::Event->Unsubscribe(loaded_);
  GF::Event->Unsubscribe(failed_);
  GF::Event->Unsubscribe(unloaded_);
}

void MiniGameSwitcher::Reflect(engine::FieldVisitor& v) {
  v.Field("mainGameCamera", mainGameCamera);
  v.Field("hideWithLevel", hideWithLevel);
  v.Field("GameContainer", GameContainer);
  v.Field("UICamera", UICamera);
  v.Field("MiniGameScene", MiniGameScene);
}

void MiniGameSwitcher::SwitchToMiniGame(std::string_view sceneName) {
  if (busy() || !GF::Scene) {
    engine::Log::Warning("Mini-game '{0}' asked for while another is on; ignored.", sceneName);
    return;
  }
  // The name is copied because the argument is only a view, while the load may run after this call
  // has returned.
  MiniGameScene = std::string(sceneName);
  // The stage changes before the load is requested, so a second request during the fade is turned
  // away.
  stage_ = Stage::Entering;
  auto load = [this] { GF::Scene->LoadScene(AssetPath::GetScenePath(MiniGameScene), this); };
  CameraSwitcher* fade = mainGameCamera ? mainGameCamera->gameObject().GetComponent<CameraSwitcher>() : nullptr;
  if (fade) {
    fade->SwitchLevel(load);
  } else {
    load();
  }
}

void MiniGameSwitcher::OnSceneLoaded() {
  // The level is hidden only once the scene is there, which is why a failed load has nothing to
  // show again.
  ShowLevel(false);
  stage_ = Stage::InMiniGame;
}

void MiniGameSwitcher::OnSceneFailed() {
  // The level was never hidden: the player stays, and the entrance closes as after a run.
  engine::Log::Error("Mini-game scene '{0}' could not be loaded; the player stays in the level.", MiniGameScene);
  stage_ = Stage::Leaving;
  BackInLevel();
}

void MiniGameSwitcher::SwitchToMainGame() {
  // Ignores calls made while still entering or already leaving, so the scene is unloaded once per
  // trip.
  if (stage_ != Stage::InMiniGame) return;
  stage_ = Stage::Leaving;
  // The address is held by value in the unload call, which may run only after the fade.
  std::string address = AssetPath::GetScenePath(MiniGameScene);
  auto unload = [address] { GF::Scene->UnloadScene(address, MiniGameSwitcher::Instance()); };
  if (CameraSwitcher* fade = SwitcherIn(world().FindScene(address))) {
    fade->SwitchLevel(unload);
  } else {
    unload();
  }
}

void MiniGameSwitcher::OnSceneUnloaded() {
  // The level comes back before the people are added, so they are created among active containers.
  ShowLevel(true);
  BackInLevel();
}

void MiniGameSwitcher::BackInLevel() {
  int people = GF::Setting ? GF::Setting->GetInt(MiniGame_RunnerGame::kAddPeopleKey, 0) : 0;
  if (people > 0) AddNewPoeple(people);
  // The stage stays at Leaving until the end of the frame, after the people have been added. Only
  // then do the stick and the HUD return.
  world().scheduler().CallAtEndOfFrame(
      [this] {
        stage_ = Stage::InLevel;
        // The mini-game's fade went with its scene, and with it the stick's return.
        if (GF::BuiltinView) GF::BuiltinView->Joystick().gameObject().SetActive(true);
        if (LevelHud* hud = LevelHud::Open()) hud->ReturnBackFromSubway();
      },
      this);
}

void MiniGameSwitcher::ShowLevel(bool show) {
  for (auto& object : hideWithLevel) {
    // Listed objects may have been destroyed in the meantime; those are skipped.
    if (engine::GameObject* o = object.get()) o->SetActive(show);
  }
  if (GameContainer) GameContainer->SetActive(show);
  if (UICamera) UICamera->SetActive(show);
}

void MiniGameSwitcher::AddNewPoeple(int peopleCount) {
  if (!GF::Setting) return;
  std::string kind = GF::Setting->GetString(MiniGame_RunnerGame::kCreateFollowerKey, "");
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  if (!player) {
    engine::Log::Error("No player in the level to take the {0} people back from the mini-game.", peopleCount);
    return;
  }
  // The queue keeps at most its capacity of one kind (a save keeps no more): those beyond stay
  // behind now rather than vanish at the next load.
  ActType act = kind == MiniGame_RunnerGame::kParticipantKind ? ActType::Participant : ActType::HomelessBeggar;
  auto led = player->followerCounter().find(act);
  // Only people of the same kind take up room. With a capacity of 10, 7 of the kind already led
  // and 5 coming back, room is 3, so 3 join and 2 stay behind.
  int room = player->followerCapacity - (led == player->followerCounter().end() ? 0 : led->second);
  // Room turns negative if more are led than the capacity allows. Raising it to 0 keeps the
  // clamp's upper bound from falling below its lower one, which std::clamp does not permit.
  int joining = std::clamp(peopleCount, 0, std::max(room, 0));
  if (joining < peopleCount)
    engine::Log::Info("{0} of the {1} people back from the mini-game find no room in the queue.", peopleCount - joining,
                      peopleCount);
  // They come out beside the player, who stands at the entrance again.
  engine::Vector3 at = player->transform().position() + engine::Vector3(0, kFollowerLift, 0);
  for (int i = 0; i < joining; ++i) player->CreateFollowerFromMiniGame(at, engine::Vector3(0), kind);
  // The kind is reset once the people have been handed over; the return without a player leaves it
  // as it was.
  GF::Setting->SetString(MiniGame_RunnerGame::kCreateFollowerKey, "");
}

}  // namespace game
