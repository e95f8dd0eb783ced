/*
 * Takes a runner scene from choosing its map to handing over the result. The steps of Start build
 * on each other: LoadMap settles loadLevel and mapTrans, the zones and the people are then looked
 * up under mapTrans, and loadLevel goes into the events and the saved progress. The two banner
 * methods share one tween handle and a shown flag, so a new slide or shake replaces the one under
 * way. OnFinish saves the result at once and leaves only the scene change to a delayed call.
 */
#include "game/minigames/runner/main_game_controller.h"

#include <vector>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/scheduler.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/scene_service.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/characters/character_rig.h"
#include "game/characters/cloth_changer.h"
#include "game/characters/player_entity.h"
#include "game/characters/player_item_switcher.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/minigames/runner/door_zone_script.h"
#include "game/minigames/runner/my_player_control.h"
#include "game/minigames/runner/runner_camera_follow.h"
#include "game/minigames/runner/runner_prefs.h"
#include "game/minigames/runner/sign_zone_script.h"
#include "game/util/asset_path.h"
#include "game/util/enum_names.h"
#include "game/world/level_entity.h"

namespace game::MiniGame_RunnerGame {

namespace {

constexpr std::string_view kMapFolder = "Runner/";
// The crowd's clothes on the paid entrance's runs: the participants' tracksuit, the guards' pink.
constexpr engine::Color kParticipantCloth{0.12f, 0.65f, 0.56f, 1};
constexpr engine::Color kSquidGuardCloth{0.93f, 0.25f, 0.48f, 1};

void SendLevelEvent(std::string_view name, int level) {
  if (GF::AD) GF::AD->SendEvent(name, {{"levelID", std::to_string(level)}});
}

}  // namespace

int MainGameController::Level() { return GF::Setting ? GF::Setting->GetInt(kLevelKey, kLevelDefault) : kLevelDefault; }

void MainGameController::Awake() { Instance = this; }

void MainGameController::OnDestroy() {
  // Another controller may already have put itself in Instance, and its pointer must not be
  // cleared by this one.
  if (Instance == this) Instance = nullptr;
}

void MainGameController::Reflect(engine::FieldVisitor& v) {
  v.Field("myPlayerControl", myPlayerControl);
  v.Field("SceneName", SceneName);
  v.Field("loadLevel", loadLevel);
  v.Field("mapTrans", mapTrans);
  v.Field("topPanel", topPanel);
  v.Field("bannerText", bannerText);
  v.Field("cameraFollow", cameraFollow);
  v.Field("FollowerSkin", FollowerSkin);
}

void MainGameController::Start() {
  if (topPanel) {
    // Read before anything moves the panel, since both slides are measured from this position.
    bannerRest_ = topPanel->anchoredPosition();
    topPanel->gameObject().SetActive(false);
  }
  // Any value but kSceneMap merely asks for a map to be loaded; LoadMap replaces it with the one
  // chosen for the stored level.
  if (loadLevel != kSceneMap) LoadMap();
  InitZones();
  ReportStart();
  ChangeModelStyle();
  if (MyPlayerControl* runner = myPlayerControl.get()) {
    runner->ChooseTemplate(FollowerSkin);
    // The runner wears the player's look, and over it the outfit he wears in the level.
    auto* look = runner->gameObject().GetComponentInChildren<CharacterRig>(true);
    PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
    auto* playerLook = player ? player->gameObject().GetComponentInChildren<CharacterRig>(true) : nullptr;
    if (look && playerLook) look->DressAs(*playerLook);
    const std::string outfit = GF::Setting->GetString(PlayerItemSwitcher::kOutfitPathKey);
    if (!outfit.empty()) ClothChanger::Dress(runner->gameObject(), outfit);
  }
}

void MainGameController::LoadMap() {
  int stored = Level();
  loadLevel = RunnerMapFor(stored);
  // FinishLevel stores loadLevel + 1 without checking that such a map exists. Writing the chosen
  // level back keeps the stored level in step with the map being played.
  if (stored != loadLevel && GF::Setting) GF::Setting->SetInt(kLevelKey, loadLevel);
  std::string name = std::string(kMapFolder) + RunnerMapAsset(loadLevel);
  engine::GameObject* map = GF::Scene ? GF::Scene->Instantiate(AssetPath::GetEntityPath(name), gameObject()) : nullptr;
  if (!map) {
    engine::Log::Error("Runner map '{0}' could not be built; the scene's own map is played.", name);
    return;
  }
  // The scene's own map is hidden only once the new one exists, so a failed load still leaves a
  // road to run on. Moving mapTrans makes InitZones and ChangeModelStyle search the new map.
  if (mapTrans) mapTrans->gameObject().SetActive(false);
  mapTrans = &map->transform();
}

void MainGameController::InitZones() {
  engine::GameObject* zones = mapTrans ? mapTrans->gameObject().Find("Zones") : nullptr;
  if (!zones) {
    engine::Log::Warning("Runner map without \"Zones\": no gates to pass.");
    return;
  }
  std::vector<DoorZoneScript*> gates = zones->GetComponentsInChildren<DoorZoneScript>(true);
  // Every gate is labelled before the first sign is applied, as Init would overwrite a sign's
  // label.
  for (DoorZoneScript* gate : gates) gate->Init();
  for (SignZoneScript* sign : zones->GetComponentsInChildren<SignZoneScript>(true)) {
    // Each sign is tried on each gate. A sign's label is built from the gate's data and not from
    // the text on show, so if two signs fit one label, the later one replaces the earlier.
    for (DoorZoneScript* gate : gates) gate->ChangeNumToSign(sign->Number, sign->zoneSignType);
  }
}

void MainGameController::ReportStart() {
  SendLevelEvent("Runner_Start", loadLevel);
  // The key holds the highest level started so far. With 5 stored, starting level 5 again sends
  // only Runner_Start, while level 6 sends both events and stores 6. Going back to lower levels
  // never counts as a first start.
  if (GF::Setting && GF::Setting->GetInt(kFirstStartKey, 0) < loadLevel) {
    SendLevelEvent("Runner_FirstStart", loadLevel);
    GF::Setting->SetInt(kFirstStartKey, loadLevel);
  }
}

void MainGameController::ChangeModelStyle() {
  // The homeless skin keeps the clothes the map gives its people; the other skins recolour them.
  if (FollowerSkin == TestFollowerSkin::Homeless || !mapTrans) return;
  engine::GameObject* people = mapTrans->gameObject().Find("HomelessParent");
  if (!people) return;
  engine::Color cloth = FollowerSkin == TestFollowerSkin::Participant ? kParticipantCloth : kSquidGuardCloth;
  for (CharacterRig* rig : people->GetComponentsInChildren<CharacterRig>()) {
    if (rig->gameObject().tag() != MyPlayerControl::kPeopleTag) continue;
    rig->clothColors = {cloth};
    rig->WearCloth(0);
  }
}

void MainGameController::ShowSignUI(ZoneSignType zoneSignType, int num) {
  if (!topPanel || !bannerText) return;
  bannerText->SetText(SignBannerText(zoneSignType, num));
  bannerText->fontSize = kBannerFontSize;
  // A hide still sliding would otherwise switch the panel off at its end, just after it was shown
  // again.
  bannerTween_.Kill();
  if (bannerShown_) {
    // A shake cut short can leave the label at an odd scale, so the next one starts from 1.
    bannerText->transform().SetLocalScale(engine::Vector3(1));
    bannerTween_ = world().tweens().ShakeScale(bannerText->transform(), kBannerSlideSeconds, 0.5f, 10, 90);
    return;
  }
  bannerShown_ = true;
  topPanel->gameObject().SetActive(true);
  // The slide starts two panel heights above the resting place: a height of 100 puts it 200
  // higher.
  float above = topPanel->sizeDelta().y * 2;
  topPanel->SetAnchoredPosition(bannerRest_ + engine::Vector2(0, above));
  bannerTween_ = world().tweens().AnchorPos(*topPanel, bannerRest_, kBannerSlideSeconds).SetUpdate(true);
}

void MainGameController::HideSignUI() {
  if (!topPanel || !bannerShown_) return;
  // Cleared as the slide begins, not when it ends: a second hide then does nothing, and a sign
  // shown meanwhile slides in afresh.
  bannerShown_ = false;
  bannerTween_.Kill();
  float above = topPanel->sizeDelta().y * 2;
  // The callback keeps its own Ref instead of this controller, and checks it because the panel may
  // be destroyed before the slide ends.
  engine::Ref<engine::RectTransform> panel = topPanel;
  bannerTween_ = world()
                     .tweens()
                     .AnchorPos(*topPanel, bannerRest_ + engine::Vector2(0, above), kBannerSlideSeconds)
                     .SetUpdate(true)
                     .OnComplete([panel] {
                       if (panel) panel->gameObject().SetActive(false);
                     });
}

void MainGameController::OnFinish(int peopleCount) {
  if (cameraFollow) cameraFollow->SetEnabled(false);
  HideSignUI();
  // Saved before the delay, so the level and the head count are already stored when Leave runs.
  FinishLevel(peopleCount);
  world().scheduler().DelayedCall(
      kLeaveDelaySeconds, [this] { Leave(); }, this, true);
}

void MainGameController::FinishLevel(int peopleCount) {
  if (!GF::Setting) return;
  // Finishing level 7 stores 8, which the next run's LoadMap reads.
  GF::Setting->SetInt(kLevelKey, loadLevel + 1);
  SendLevelEvent("Runner_Finish", loadLevel);
  // Works like the first start check, with its own key: a repeated finish of a level sends only
  // Runner_Finish.
  if (GF::Setting->GetInt(kFirstFinishKey, 0) < loadLevel) {
    SendLevelEvent("Runner_FirstFinish", loadLevel);
    GF::Setting->SetInt(kFirstFinishKey, loadLevel);
  }
  // Written on every finish, so the kind from an earlier run does not carry over to these people.
  // The count below likewise replaces the old one and is not added to it.
  GF::Setting->SetString(kCreateFollowerKey, FollowerSkin == TestFollowerSkin::Participant ? kParticipantKind : "");
  GF::Setting->SetInt(kAddPeopleKey, peopleCount);
}

void MainGameController::Leave() {
  // Having a switcher is not enough: it must be in the mini-game stage, or the scene is restarted
  // instead.
  if (MiniGameSwitcher* switcher = MiniGameSwitcher::Instance(); switcher && switcher->inMiniGame()) {
    switcher->SwitchToMainGame();
    return;
  }
  // Played on its own (no level behind it), the scene starts again.
  if (!GF::Scene) return;
  // The address is built first because unloading the scene may destroy this controller along with
  // SceneName.
  std::string address = AssetPath::GetScenePath(SceneName);
  GF::Scene->UnloadScene(address);
  GF::Scene->LoadScene(address);
}

}  // namespace game::MiniGame_RunnerGame
