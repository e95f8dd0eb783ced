/*
 * Fills a component registry with the game's component classes, so that an object described in
 * data can ask for a class by its name. One function walks a fixed list and hands each class to a
 * small template, which pairs the type, known at compile time, with the name text the class itself
 * carries. No component is created here and no state is kept: the registry's entries are the whole
 * result. Code that knows a class at compile time can also add it by type, as GF does with several
 * of the classes listed.
 */
#include "game/boot/game_components.h"

#include "engine/component_registry.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/screen_size_fitter.h"
#include "game/characters/ads_guard_entity.h"
#include "game/characters/ai_player_entity.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/characters/cloth_changer.h"
#include "game/characters/follower_entity.h"
#include "game/characters/pet_item_manager.h"
#include "game/characters/pet_mover.h"
#include "game/characters/player_entity.h"
#include "game/characters/player_item_switcher.h"
#include "game/characters/staff_cap.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_rig.h"
#include "game/input/camera_switcher.h"
#include "game/input/global_touch_manager3.h"
#include "game/input/my_joystick_toggle.h"
#include "game/input/test_camera_size_updater.h"
#include "game/input/ui_touch_tip.h"
#include "game/input/virtual_camera.h"
#include "game/minigames/game_mode_a.h"
#include "game/minigames/game_mode_b.h"
#include "game/minigames/game_mode_c.h"
#include "game/minigames/game_mode_d.h"
#include "game/minigames/game_mode_e.h"
#include "game/minigames/game_mode_f.h"
#include "game/minigames/tug_rope.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/minigames/runner/door_zone_script.h"
#include "game/minigames/runner/human_control.h"
#include "game/minigames/runner/idle_human_control.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/my_player_control.h"
#include "game/minigames/runner/runner_camera_follow.h"
#include "game/minigames/runner/sign_zone_script.h"
#include "game/minigames/runner/title_cursor_script.h"
#include "game/ui/buff_dialog.h"
#include "game/ui/common_dialog.h"
#include "game/ui/custom_ui_group_helper.h"
#include "game/ui/debug_dialog.h"
#include "game/ui/earn_cash_dialog.h"
#include "game/ui/game_over_ui_form.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/guard_hire_dialog.h"
#include "game/ui/hud_keep_out_tracker.h"
#include "game/ui/items_pet_shop_dialog.h"
#include "game/ui/items_shop_dialog.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/link_opener.h"
#include "game/ui/localization_key.h"
#include "game/ui/localization_text_mesh.h"
#include "game/ui/menu_ui_form.h"
#include "game/ui/money_effect_entity.h"
#include "game/ui/offline_bonus_dialog.h"
#include "game/ui/pet_found_popup.h"
#include "game/ui/privacy_dialog.h"
#include "game/ui/ratings_dialog.h"
#include "game/ui/room_upgrade_ads_dialog.h"
#include "game/ui/setting_dialog.h"
#include "game/ui/star_rating_dialog.h"
#include "game/ui/toast_tips.h"
#include "game/ui/top_guard_hire_dialog.h"
#include "game/world/ai_sleep_zone.h"
#include "game/world/ai_workers_area.h"
#include "game/world/beggar_entity.h"
#include "game/world/billboard_entity.h"
#include "game/world/buff_entities.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/candy_frags.h"
#include "game/world/car_entity.h"
#include "game/world/change_level_area.h"
#include "game/world/character_spawn_point.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/common_unlock_item.h"
#include "game/world/dorm.h"
#include "game/world/employees_shop.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/glass_quad.h"
#include "game/world/guide_line.h"
#include "game/world/guide_manager.h"
#include "game/world/guide_step.h"
#include "game/world/items_shop.h"
#include "game/world/level_entity.h"
#include "game/world/npc_entity.h"
#include "game/world/out_destroyer.h"
#include "game/world/outside_follower_creator.h"
#include "game/world/outside_follower_point.h"
#include "game/world/particle_entity.h"
#include "game/world/sample_entity.h"
#include "game/world/status.h"
#include "game/world/subway_entrance.h"
#include "game/world/subway_entrance_ads.h"
#include "game/world/top_guard_platform.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

namespace {
// The name comes from the class, so a class and its registered name can not drift apart in this
// list. T must have an accessible kTypeName or the line that names it does not compile. A class
// derived from another component has to declare its own: member lookup would otherwise find the
// base's constant, and the derived class would be registered under the base's name without a
// compile error.
template <class T>
void Register(engine::ComponentRegistry& registry) {
  // The explicit std::string makes an owning text from the constant. It is needed when kTypeName
  // is a string view, which does not convert to a string by itself.
  registry.Register<T>(std::string(T::kTypeName));
}
}  // namespace

// Runs straight through with no condition, so the same set of classes is offered on each call. It
// has to run before the first prefab or table asks for one of these classes by name. A new class
// that data names needs two things here: its header among the includes, since the template needs
// the complete type, and a line in this list.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  Register<LevelEntity>(registry);
  Register<CharacterSpawnPoint>(registry);
  Register<TriggerHelper>(registry);
  Register<UnlockableItem>(registry);
  Register<GuideManager>(registry);
  Register<GuideStep>(registry);
  Register<GuideLine>(registry);
  Register<UpgradableUnlockable>(registry);
  Register<Status>(registry);
  Register<GameModeA>(registry);
  Register<Dorm>(registry);
  Register<CircleProgressBar>(registry);
  Register<HudKeepOutTracker>(registry);
  Register<CommonUnlockItem>(registry);
  Register<GameBlock>(registry);
  Register<GameBlocksManager>(registry);
  Register<BusStop>(registry);
  Register<BusStopManager>(registry);
  Register<CarEntity>(registry);
  // The three buff classes have no header of their own names among the includes, so an include can
  // not be judged unused by looking for a class of the same name.
  Register<GameBonusBuffEntity>(registry);
  Register<BusStopBuffEntity>(registry);
  Register<PiggyBankBuffEntity>(registry);
  Register<SampleEntity>(registry);
  Register<BillboardEntity>(registry);
  Register<ParticleEntity>(registry);
  Register<OutDestroyer>(registry);
  Register<CandyFrags>(registry);
  Register<GlassQuad>(registry);
  Register<NpcEntity>(registry);
  Register<BeggarEntity>(registry);
  Register<SubwayEntrance>(registry);
  Register<SubwayEntranceAds>(registry);
  Register<OutsideFollowerCreator>(registry);
  Register<OutsideFollowerPoint>(registry);
  Register<ChangeLevelArea>(registry);
  // The modes do not stand in letter order. Each call passes only its own type and takes nothing
  // from the one before, so a missing mode has to be looked for by name and not by its place.
  Register<GameModeB>(registry);
  Register<GameModeD>(registry);
  Register<GameModeC>(registry);
  Register<GameModeE>(registry);
  Register<GameModeF>(registry);
  Register<TugRope>(registry);
  Register<MiniGameSwitcher>(registry);
  // The runner's classes live in a namespace of their own and must be qualified here. The
  // qualifier only helps the compiler find the type: Register does not add it to the name, so data
  // has to use exactly what each kTypeName says, and that text must not clash with a class outside
  // the namespace.
  Register<MiniGame_RunnerGame::MainGameController>(registry);
  Register<MiniGame_RunnerGame::MyPlayerControl>(registry);
  Register<MiniGame_RunnerGame::HumanControl>(registry);
  Register<MiniGame_RunnerGame::IdleHumanControl>(registry);
  Register<MiniGame_RunnerGame::DoorZoneScript>(registry);
  Register<MiniGame_RunnerGame::SignZoneScript>(registry);
  Register<MiniGame_RunnerGame::TitleCursorScript>(registry);
  Register<MiniGame_RunnerGame::RunnerCameraFollow>(registry);
  Register<MenuUIForm>(registry);
  Register<GameUIForm>(registry);
  Register<LevelUpDialog>(registry);
  Register<OfflineBonusDialog>(registry);
  Register<EarnCashDialog>(registry);
  Register<BuffDialog>(registry);
  Register<RoomUpgradeAdsDialog>(registry);
  Register<GuardHireDialog>(registry);
  Register<ItemsShopDialog>(registry);
  Register<ItemsPetShopDialog>(registry);
  Register<PetFoundPopup>(registry);
  Register<TopGuardHireDialog>(registry);
  // A character class standing among the dialogs: the list is only loosely grouped, so search the
  // whole of it before adding a line, or a class may end up registered twice.
  Register<AdsGuardEntity>(registry);
  Register<SettingDialog>(registry);
  Register<StarRatingDialog>(registry);
  Register<RatingsDialog>(registry);
  Register<PrivacyDialog>(registry);
  Register<GameOverUIForm>(registry);
  Register<DebugDialog>(registry);
  // A different class from PrivacyDialog a few lines up: this one is declared in the boot folder,
  // that one in the UI folder. Data that names one does not get the other.
  Register<PrivacyAndGDPRDialog>(registry);
  // GF::SetUpCanvas also adds this one by type to the forms' root canvas. That path does not need
  // this line, which serves objects that name the class in data.
  Register<ScreenSizeFitter>(registry);
  Register<ToastTips>(registry);
  Register<CommonDialog>(registry);
  Register<LinkOpener>(registry);
  Register<LocalizationKey>(registry);
  Register<LocalizationTextMesh>(registry);
  // GF::FillSlots adds this helper by type to each form group's root and sets its depth right
  // after. An instance made by name gets no such call from there.
  Register<CustomUIGroupHelper>(registry);
  Register<MoneyEffectEntity>(registry);
  Register<PlayerEntity>(registry);
  Register<AIPlayerEntity>(registry);
  Register<StaffCap>(registry);
  Register<ClothChanger>(registry);
  Register<PetItemManager>(registry);
  Register<PetMover>(registry);
  Register<PlayerItemSwitcher>(registry);
  Register<AISleepZone>(registry);
  Register<AIWorkersArea>(registry);
  Register<TopGuardPlatform>(registry);
  Register<EmployeesShop>(registry);
  Register<ItemsShop>(registry);
  // No include bears this class's name, so its declaration arrives through another header. Tidying
  // the includes can break this line.
  Register<ItemPetShop>(registry);
  Register<FollowerEntity>(registry);
  Register<Animator>(registry);
  Register<CharacterRig>(registry);
  Register<GlobalTouchManager3>(registry);
  // GF::Awake puts one on the built-in joystick by type, before any data is needed.
  Register<MyJoystickToggle>(registry);
  Register<UITouchTip>(registry);
  Register<VirtualCamera>(registry);
  Register<CameraRig>(registry);
  Register<CameraFollower>(registry);
  Register<CameraSwitcher>(registry);
  Register<TestCameraSizeUpdater>(registry);
}

}  // namespace game
