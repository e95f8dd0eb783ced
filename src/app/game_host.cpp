#include "app/game_host.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "app/game_sprite_recipes.h"
#include "app/level_summary.h"
#include "app/view_guard_feed.h"
#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/type_name.h"
#include "framework/ui_form.h"
#include "game/ads/ad_component.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/util/asset_path.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "platform/sdl/gles_backend.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_sound_output.h"
#include "platform/sdl/sdl_window.h"
#include "render/image.h"
#include "render/sprite_table.h"
#include "render/ui_draw_list_builder.h"
#include "render/world_renderer.h"

namespace app {

namespace {

// Content beside the sources unless the command line or ARENA_ASSETS says otherwise, so the
// program runs from any folder.
std::filesystem::path AssetsFolder(const CommandLine& options) {
  if (options.assetsDir) return *options.assetsDir;
  if (const char* env = std::getenv("ARENA_ASSETS")) return env;
  return ARENA_DEFAULT_ASSETS;
}

// A frame that took longer than this (a breakpoint, a dragged window) counts as this long, so
// the game never leaps ahead.
constexpr float kLongestFrame = 0.1f;

// The exit status of a run whose screenshot or report could not be written.
constexpr int kFailedOutput = 1;

// The one calm track that loops under the whole game.
constexpr std::string_view kMusic = "music_calm.wav";

bool SaveScreenshot(render::RenderBackend& backend, const std::string& path) {
  render::Image image;
  if (!backend.ReadPixels(image)) return false;
  if (!platform::WritePng(image, path)) return false;
  engine::Log::Info("Screenshot saved to '{0}'.", path);
  return true;
}

std::filesystem::path SaveFolder(const CommandLine& options) {
  if (options.saveDir) return *options.saveDir;
  return framework::SettingsStore::DefaultFolder();
}

}  // namespace

GameHost::GameHost(CommandLine options) : options_(std::move(options)) {
  engine::Log::SetMinimumLevel(options_.logLevel);
  world_ = std::make_unique<engine::World>();
  // Nobody sees a headless run: its characters keep their state but skip swinging their limbs.
  world_->SetDrawn(!options_.headless);
  engine::World::SetCurrent(world_.get());
  world_->random().Seed(options_.seed);
  world_->assets().SetRoot(AssetsFolder(options_));
  world_->input().screenSize = {static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
  registry_ = std::make_unique<engine::ComponentRegistry>();
  engine::RegisterEngineComponents(*registry_);
  game::RegisterGameComponents(*registry_);
  inputDriver_ = std::make_unique<InputDriver>(*world_);
  // Walks steer the user's own character, not whichever worker carries the same tag.
  inputDriver_->SetPlayerFinder([]() -> engine::GameObject* {
    game::PlayerEntity* player = game::LevelEntity::Instance ? game::LevelEntity::Instance->player() : nullptr;
    return player ? &player->gameObject() : nullptr;
  });
  if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>(*world_, *inputDriver_);
  StartFramework();
}

void GameHost::SetScript(std::vector<ScriptStep> steps) {
  script_ = std::make_unique<ScriptPlayer>(std::move(steps), *inputDriver_);
}

GameHost::~GameHost() {
  StopFramework();
  world_.reset();
}

void GameHost::StartFramework() {
  game::GF::ClearShutdownRequest();
  // Headless runs stay silent and never touch SDL; the window plays through the speakers.
  framework::FrameworkOptions frameworkOptions;
  if (!options_.headless) frameworkOptions.soundOutput = std::make_unique<platform::SdlSoundOutput>(world_->assets());
  // A headless frame stands for --dt of real time: while the network is asked, it waits that
  // long for the answer, so time-outs and answers keep pace with the run's clock.
  if (options_.headless) {
    frameworkOptions.networkFrameWait = std::chrono::milliseconds(static_cast<long long>(options_.dt * 1000));
  }
  framework_ = std::make_unique<framework::Framework>(*world_, *registry_, std::move(frameworkOptions));
  musicStarted_ = false;
  std::filesystem::path saveFolder = SaveFolder(options_);
  framework_->settings().Open(saveFolder);
  ApplySettingOverrides();
  game::AdConfig adConfig;
  adConfig.applicationVersion = ARENA_VERSION;
  // Nobody is at a headless run's screen to close an ad.
  adConfig.unattended = options_.headless;
  framework_->root()->AddComponent<game::GF>(*framework_, game::GF::Options{saveFolder, adConfig});
}

void GameHost::StopFramework() {
  if (!framework_) return;
  framework_->Shutdown();
  if (framework_->root()) world_->Destroy(framework_->root());
  world_->EndFrame();
  framework_.reset();
}

void GameHost::ApplySettingOverrides() {
  framework::SettingsStore& settings = framework_->settings();
  for (const SettingOverride& o : options_.settings) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int>) settings.SetInt(o.key, value);
          if constexpr (std::is_same_v<T, float>) settings.SetFloat(o.key, value);
          if constexpr (std::is_same_v<T, bool>) settings.SetBool(o.key, value);
          if constexpr (std::is_same_v<T, std::string>) settings.SetString(o.key, value);
        },
        o.value);
  }
}

void GameHost::Frame(float dt) {
  engine::World& w = *world_;
  if (script_) script_->Update(w.time().unscaledTime);
  if (autoplay_) autoplay_->Update();
  inputDriver_->Apply();
  w.BeginFrame(dt);
  framework_->Update(w.time().deltaTime, w.time().unscaledDeltaTime);
  w.RunUpdate();
  w.RunFixedSteps();
  w.RunTweens();
  w.RunLateUpdate();
  w.EndFrame();
  // The game applies the player's sound settings in its first frame; starting the music after
  // it means a player who muted the music never hears a note of it.
  if (!musicStarted_) {
    framework_->sound().PlaySound(game::AssetPath::GetSoundPath(kMusic), framework::SoundManager::kMusicGroup,
                                  {.loop = true});
    musicStarted_ = true;
  }
  // What the platform reported was this frame's; the held pointer carries over.
  w.input().NewFrame();
  ++frames_;
  WatchGuide();

  switch (game::GF::requestedShutdown()) {
    case game::ShutdownType::Restart:
      engine::Log::Info("Restarting the framework.");
      StopFramework();
      StartFramework();
      break;
    case game::ShutdownType::Quit:
      quit_ = true;
      break;
    case game::ShutdownType::None:
      break;
  }
}

void GameHost::WatchGuide() {
  const game::LevelEntity* level = game::LevelEntity::Instance;
  const game::GuideManager* guide = level ? level->Guide() : nullptr;
  if (!guide || guideDoneAt_) return;
  if (guide->IsDoingSteps()) guideRunning_ = true;
  if (guideRunning_ && guide->guideAllFinished) guideDoneAt_ = world_->time().time;
}

bool GameHost::ShouldStop() const {
  if (quit_) return true;
  if (options_.frames && frames_ >= *options_.frames) return true;
  if (options_.seconds && world_->time().unscaledTime >= *options_.seconds - 1e-6) return true;
  return false;
}

int GameHost::Run() { return options_.headless ? RunHeadless() : RunWindowed(); }

int GameHost::RunHeadless() {
  float dt = static_cast<float>(options_.dt);
  while (!ShouldStop()) Frame(dt);
  Quit();
  return reportFailed_ ? kFailedOutput : 0;
}

int GameHost::RunWindowed() {
  std::unique_ptr<platform::SdlWindow> window =
      platform::SdlWindow::Open(options_.windowWidth, options_.windowHeight, "Arena Idle");
  if (!window) return 2;
  // The renderer paints the game's sprites the first time it draws.
  render::UseSpriteTable(GameSpriteRecipes());
  // The window manager may not grant the size asked for; the game fits to what it got.
  world_->input().screenSize = {static_cast<float>(window->width()), static_cast<float>(window->height())};
  int status = 0;
  {
    platform::GlesBackend backend;
    render::WorldRenderer renderer;
    render::UiDrawListBuilder uiBuilder;
    render::UiDrawList uiList;
    render::ViewGuard guard;
    backend.SetUiPass(&uiList);
    bool screenshotTaken = false;
    auto last = std::chrono::steady_clock::now();
    while (!ShouldStop()) {
      platform::WindowSignals signals = window->PumpEvents(world_->input());
      if (signals.quit) break;
      // A phone may end a backgrounded app without warning, so going away is saved like a quit.
      if (signals.background && game::GF::Instance) game::GF::Instance->OnExitGame();
      auto now = std::chrono::steady_clock::now();
      float dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
      last = now;
      Frame(dt);
      uiBuilder.Build(*world_, uiList);
      renderer.SetGuard(FillViewGuard(guard), guard);
      drawCalls_ = renderer.Render(*world_, backend, window->width(), window->height());
      // The last frame is read before it is presented: after that the back buffer is gone.
      if (options_.screenshot && ShouldStop()) screenshotTaken = SaveScreenshot(backend, *options_.screenshot);
      window->Present();
    }
    if (options_.screenshot && !screenshotTaken) status = kFailedOutput;
  }
  Quit();
  return reportFailed_ ? kFailedOutput : status;
}

void GameHost::Quit() {
  if (game::GF::Instance) game::GF::Instance->OnExitGame();
  if (options_.report && !Report().Write(*options_.report)) reportFailed_ = true;
  StopFramework();
}

RunReport GameHost::Report() const {
  RunReport r;
  r.frames = frames_;
  r.game_seconds = world_->time().time;
  if (framework_ && framework_->procedures().currentProcedure()) {
    const framework::Procedure& current = *framework_->procedures().currentProcedure();
    r.procedure = framework::ShortTypeName(typeid(current).name());
  }
  if (game::GF::UserData) {
    r.level = game::GF::UserData->GAME_LEVEL();
    r.level_id = game::GF::UserData->GetCurrentLevelId();
    r.money = game::GF::UserData->MONEY();
    r.gems = game::GF::UserData->DIAMOND();
    r.exp_level = game::GF::UserData->Exp_CurLevel();
  }
  if (framework_) {
    for (framework::UIForm* form : framework_->ui().GetAllLoadedUIForms()) {
      r.forms_open.push_back(std::filesystem::path(form->uiFormAssetName()).stem().string());
    }
  }
  if (game::GF::AD) r.analytics_events = game::GF::AD->sentEventCounts();
  SummarizeLevel(r);
  if (game::GF::Setting) r.worn = WornItems();
  if (autoplay_) {
    r.unlock_times = autoplay_->unlockTimes();
    r.earned = autoplay_->earned();
    r.first_room_entry = autoplay_->firstRoomEntry();
    const game::LevelEntity* level = game::LevelEntity::Instance;
    if (level && level->BlocksManager()) r.buffs_taken = level->BlocksManager()->BuffsTaken();
    r.maps = autoplay_->maps();
    // The rooms of maps left behind count too.
    r.eliminations = autoplay_->eliminations();
  }
  r.guide_done_at = guideDoneAt_;
  r.draw_calls = drawCalls_;
  r.errors = errors_.lines();
  return r;
}

}  // namespace app
