/*
 * Brings the game up on top of the framework and publishes its services through static slots that
 * other code reads. Awake sets the instance and builds the first view; Start fills the slots, sets
 * up groups, user data, ads and the canvas, and only then starts the first procedure. The slots
 * are plain pointers: the framework or this component's own members hold the objects behind them.
 * When the component goes away, the slots are cleared, but only if it is still the current
 * instance.
 */
#include "game/boot/gf.h"

#include "engine/asset_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_raycast.h"
#include "engine/world.h"
#include "framework/file_uri.h"
#include "framework/framework.h"
#include "framework/ui_group.h"
#include "framework/web_request_events.h"
#include "game/ads/ad_component.h"
#include "game/ads/ad_game_wiring.h"
#include "game/ads/consent_entry.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/debugger_settings.h"
#include "game/boot/procedures/change_scene_procedure.h"
#include "game/boot/procedures/check_resource_procedure.h"
#include "game/boot/procedures/game_over_procedure.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/boot/procedures/lunch_procedure.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/boot/procedures/preload_procedure.h"
#include "game/boot/screen_size_fitter.h"
#include "game/data/const.h"
#include "game/data/data_table_extension.h"
#include "game/data/events/player_event_args.h"
#include "game/input/my_joystick_toggle.h"
#include "game/progress/user_data_component.h"
#include "game/ui/custom_ui_group_helper.h"
#include "game/ui/text_sprite_asset.h"
#include "game/util/enum_names.h"
#include "game/util/exit_time_text.h"
#include "game/util/game_clock.h"

namespace game {

namespace {

// Hidden instances kept per entity group. A busy level shows over a hundred characters in one
// group and hides dozens of them within seconds; a smaller pool would destroy instances only to
// build them again. Instances nobody takes back are still released after the group's expiry time.
constexpr int kPooledInstancesPerGroup = 128;

}  // namespace

GF::GF(framework::Framework& framework, Options options) : framework_(&framework), options_(std::move(options)) {}

GF::~GF() {
  // OnDestroy makes the same check. Whichever runs first clears Instance, so the second does
  // nothing, and an old GF can not wipe the slots of a newer one.
  if (Instance == this) ClearSlots();
}

void GF::Awake() {
  Instance = this;
  debugger_ = std::make_unique<DebuggerSettings>();
  BuiltinView = gameObject().AddComponent<BuiltinViewComponent>();
  // The stick's ring follows the player's joystick setting from the first frame on, and the
  // settings dialog's switch at once.
  BuiltinView->Joystick().gameObject().AddComponent<MyJoystickToggle>();
}

// The slots are filled before the first procedure starts, so procedures can use them from their
// first step. All procedures are added before one is started, so that each is there to be switched
// to.
void GF::Start() {
  FillSlots();
  framework::ProcedureManager& fsm = framework_->procedures();
  fsm.AddProcedure<LunchProcedure>();
  fsm.AddProcedure<CheckResourceProcedure>();
  fsm.AddProcedure<PreloadProcedure>();
  fsm.AddProcedure<ChangeSceneProcedure>();
  fsm.AddProcedure<MenuProcedure>();
  fsm.AddProcedure<GameProcedure>();
  fsm.AddProcedure<GameOverProcedure>();
  fsm.StartProcedure<LunchProcedure>();
}

// The order matters: the user data takes the settings, tables and events, and the ad component
// gets its hooks before it is started.
void GF::FillSlots() {
  framework::Framework& f = *framework_;
  Base = &f.base();
  Config = &f.config();
  DataTable = &f.dataTables();
  Debugger = debugger_.get();
  Entity = &f.entities();
  Event = &f.events();
  Fsm = &f.procedures();
  Localization = &f.localization();
  Resource = &f.resources();
  Scene = &f.scenes();
  Setting = &f.settings();
  Sound = &f.sound();
  UI = &f.ui();
  WebRequest = &f.webRequests();

  DataTableExtension::RegisterRowTypes(f.dataTables());
  // The groups the game shows entities and forms in; a form group's depth orders it on screen.
  for (Const::EntityGroup group :
       {Const::EntityGroup::Default, Const::EntityGroup::Effect, Const::EntityGroup::Player, Const::EntityGroup::Item,
        Const::EntityGroup::Level, Const::EntityGroup::Bullet, Const::EntityGroup::UnRecycle}) {
    // The group's name is the enum member's own text, so renaming a member also renames the group.
    f.entities().AddEntityGroup(std::string(engine::EnumName(group)), kPooledInstancesPerGroup);
  }
  for (Const::UIGroup group : {Const::UIGroup::UIForm, Const::UIGroup::Dialog, Const::UIGroup::Tips}) {
    // The enum's numeric value serves as the group's depth, so changing a value in Const::UIGroup
    // changes which forms cover which.
    framework::UIGroup* uiGroup = f.ui().AddUIGroup(std::string(engine::EnumName(group)), static_cast<int>(group));
    // A group that was not added, or has no root, is skipped. A root that is not null also proves
    // uiGroup is not null, which the depth call below relies on.
    if (engine::GameObject* root = uiGroup ? uiGroup->root() : nullptr) {
      root->AddComponent<CustomUIGroupHelper>()->SetDepth(uiGroup->depth());
    }
  }
  userData_ = std::make_unique<UserDataComponent>(f.settings(), f.config(), f.events(), f.dataTables());
  UserData = userData_.get();
  ad_ = std::make_unique<ADComponent>(f.settings(), options_.adConfig, options_.saveFolder);
  AD = ad_.get();
  ad_->SetGameHooks(GameAdHooks());
  SetUpCanvas();
  // The lambdas capture nothing and read the AD slot when called, so AD must be filled by then.
  BuiltinView->SetAdHooks(
      {[] { return AD->IsRewardedAdReady(); }, [](const std::string& text) { AD->ShowToast(text); }});
  gameObject().AddComponent<ConsentEntry>();
  ad_->Start();
  AddAdOverlay(gameObject(), *ad_);
}

void GF::SetUpCanvas() {
  engine::GameObject* canvas = framework_->ui().canvasRoot();
  canvas->AddComponent<engine::ui::Canvas>();
  canvasScaler_ = canvas->AddComponent<engine::ui::CanvasScaler>();
  canvasScaler_->referenceResolution = framework_->ui().designSize();
  screenFitter_ = canvas->AddComponent<ScreenSizeFitter>();
  gameObject().AddComponent<engine::ui::EventSystem>();
  engine::World* w = &world();
  // The world is captured by pointer, so the check is tied to this world's lifetime; ClearSlots
  // drops it.
  uiRaycast = [w](const engine::Vector2& position) { return engine::ui::IsPointerOverUI(*w, position); };
  UpdateCanvasScaler();
}

void GF::UpdateCanvasScaler() {
  // Before SetUpCanvas has run there is nothing to scale, so an early call is harmless.
  if (!screenFitter_ || !canvasScaler_) return;
  engine::Vector2 screen = world().input().screenSize;
  ScreenFitMode mode = screenFitter_->ModeFor(screen.x, screen.y);
  // One mode, chosen from the current screen size, drives both the canvas match and the
  // orthographic size, so the two stay in step. A changed screen size needs another call.
  canvasScaler_->matchWidthOrHeight = ScreenSizeFitter::MatchFactor(mode);
  uiOrthographicSize_ = screenFitter_->OrthographicSize(mode, screen.x, screen.y);
}

void GF::Update() {
  // ad_ is empty until Start has filled the slots. Both times are passed because the scaled one
  // follows the game's time scale and the unscaled one does not.
  if (ad_) ad_->Update(world().time().deltaTime, world().time().unscaledDeltaTime);
}

void GF::OnDestroy() {
  if (Instance == this) ClearSlots();
}

// Resets the pointers only. The user data, ad and debugger objects stay alive in their unique_ptr
// members until this component is destroyed.
void GF::ClearSlots() {
  Instance = nullptr;
  uiRaycast = nullptr;
  Base = nullptr;
  Config = nullptr;
  DataTable = nullptr;
  Debugger = nullptr;
  Entity = nullptr;
  Event = nullptr;
  Fsm = nullptr;
  Localization = nullptr;
  Resource = nullptr;
  Scene = nullptr;
  Setting = nullptr;
  Sound = nullptr;
  UI = nullptr;
  WebRequest = nullptr;
  AD = nullptr;
  UserData = nullptr;
  BuiltinView = nullptr;
}

void GF::OnExitGame() {
  // Instance is set in Awake but Setting only in Start, so an exit between the two has nothing to
  // save.
  if (Instance != this || !Setting) return;
  // The level records itself before the save below.
  Event->FireNow(this, PlayerEventArgs::Fill(PlayerEventType::ExitGame));
  std::string text = ExitTimeText::Format(GameClock().UtcNow());
  Setting->SetString(Const::UserData::EXIT_TIME, text);
  Setting->Save();
  engine::Log::Info("Exit Time:{0}", text);
}

void GF::WebRequestLoad(const std::filesystem::path& fullName, std::function<void(const std::string&)> onSuccess,
                        std::function<void(const std::string&)> onFailure) {
  // Each read waits for its own answer: the token it passes comes back with the response.
  auto token = std::make_shared<int>(0);
  // Created empty and shared, because finish has to refer to both subscriptions before either
  // exists. Whichever answer comes first then drops the pair.
  auto subscriptions = std::make_shared<std::pair<framework::EventSubscription, framework::EventSubscription>>();
  auto finish = [subscriptions] {
    Event->Unsubscribe(subscriptions->first);
    Event->Unsubscribe(subscriptions->second);
  };
  subscriptions->first = Event->Subscribe<framework::WebRequestSuccessEventArgs>(
      [token, finish, onSuccess = std::move(onSuccess)](const void*, const framework::WebRequestSuccessEventArgs& e) {
        // Events reach the handlers of all waiting reads. With reads A and B under way, A's answer
        // also calls B's handler, which returns here because the token's address differs. The
        // handlers hold the token, so its address can not be reused while they wait.
        if (!e.userData.Is(token.get())) return;
        finish();
        if (onSuccess) onSuccess(e.webResponseBytes);
      });
  subscriptions->second = Event->Subscribe<framework::WebRequestFailureEventArgs>(
      [token, finish, onFailure = std::move(onFailure)](const void*, const framework::WebRequestFailureEventArgs& e) {
        if (!e.userData.Is(token.get())) return;
        finish();
        if (onFailure) onFailure(e.errorMessage);
      });
  // Sent only after both subscriptions are in place, so even an immediate answer finds its
  // handler.
  WebRequest->AddWebRequest(framework::FileUri(fullName), token.get());
}

// Keeps loaded assets by name. An empty result is stored too but not trusted: the next call finds
// the entry, sees null and loads again, so an asset that arrives later is still picked up.
std::shared_ptr<const TextSpriteAsset> GF::GetTextSpriteAsset(std::string_view name) {
  auto it = spriteAssets_.find(name);
  if (it != spriteAssets_.end() && it->second) return it->second;
  std::shared_ptr<const TextSpriteAsset> asset = LoadTextSpriteAsset(world().assets(), name);
  if (it != spriteAssets_.end()) {
    it->second = asset;
  } else {
    spriteAssets_.emplace(std::string(name), asset);
  }
  return asset;
}

// Only records the requested type; nothing is torn down here.
void GF::Shutdown(ShutdownType type) { shutdown_ = type; }

// Answers false while no check is installed, that is before Start and after the slots are cleared.
bool GF::IsPointerOverUIObject(const engine::Vector2& screenPosition) { return uiRaycast && uiRaycast(screenPosition); }

}  // namespace game
