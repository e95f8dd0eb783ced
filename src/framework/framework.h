#pragma once
// Framework: the application framework of one World, every service in one object. It makes the
// services in dependency order, gives them their objects (a scene "GameFramework" holding the
// root "GameFramework" with "Entity", under which the entity groups go, and "UI" with the
// canvas "UICanvasRoot", under which the UI groups go), and runs them once a frame.
//
// Update() is called once a frame after input and before the components' Update, and runs, in
// this order:
//   1. reads and loads: resources, data tables, config, dictionaries, web requests, scenes;
//   2. entities: shows complete, then every shown entity's OnUpdate;
//   3. UI forms: opens complete, then every open, unpaused form's OnUpdate;
//   4. event dispatch: every record fired by the steps above (and by handlers) is heard;
//   5. the current procedure's OnUpdate.
// So a load, a show or an open asked for before a frame's Update() is complete and heard by the
// time the procedure runs in that frame.
//
// Shutdown() leaves the current procedure (isShutdown = true), closes every form, hides every
// entity (both also with isShutdown, firing nothing), drops web requests, stops all sounds,
// drops queued events and subscriptions, and unloads the framework's scene. It neither saves
// the settings store (the game saves when it records its exit) nor unloads the game's scenes.
// Restarting is making a new Framework. The World must outlive the Framework.

#include <chrono>
#include <memory>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/base_service.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"
#include "framework/localization_manager.h"
#include "framework/procedure_manager.h"
#include "framework/resource_manager.h"
#include "framework/scene_service.h"
#include "framework/settings_store.h"
#include "framework/sound_manager.h"
#include "framework/sound_output.h"
#include "framework/ui_manager.h"
#include "framework/web_request_manager.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class World;
}  // namespace engine

namespace framework {

struct FrameworkOptions {
  engine::Vector2 uiDesignSize = UIManager::kDefaultDesignSize;
  // Null: sounds are logged (LoggingSoundOutput).
  std::unique_ptr<SoundOutput> soundOutput;
  // How long a frame may wait for the network while an HTTP request is in flight (headless
  // runs, whose frames would otherwise outrun any answer); zero never waits.
  std::chrono::milliseconds networkFrameWait{0};
};

class Framework {
 public:
  static constexpr std::string_view kRootName = "GameFramework";

  // The settings store starts in memory; the application opens its file.
  Framework(engine::World& world, const engine::ComponentRegistry& registry, FrameworkOptions options = {});
  ~Framework();
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;

  engine::World& world() const { return world_; }
  // Null after Shutdown().
  engine::GameObject* root() const { return root_.get(); }

  BaseService& base() { return base_; }
  EventPool& events() { return events_; }
  SettingsStore& settings() { return settings_; }
  ConfigManager& config() { return config_; }
  DataTableManager& dataTables() { return dataTables_; }
  LocalizationManager& localization() { return localization_; }
  SoundManager& sound() { return sound_; }
  ResourceManager& resources() { return resources_; }
  WebRequestManager& webRequests() { return webRequests_; }
  SceneService& scenes() { return scenes_; }
  EntityManager& entities() { return entities_; }
  UIManager& ui() { return ui_; }
  ProcedureManager& procedures() { return procedures_; }

  // `elapseSeconds` is the frame's game time (zero while paused), `realElapseSeconds` real time.
  void Update(float elapseSeconds, float realElapseSeconds);
  void Shutdown();
  bool isShutdown() const { return shutdown_; }

 private:
  static engine::GameObject& CreateRoot(engine::World& world);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  // In the order they are made; each depends only on those above it.
  BaseService base_;
  EventPool events_;
  SettingsStore settings_;
  ConfigManager config_;
  DataTableManager dataTables_;
  LocalizationManager localization_;
  SoundManager sound_;
  ResourceManager resources_;
  WebRequestManager webRequests_;
  SceneService scenes_;
  EntityManager entities_;
  UIManager ui_;
  ProcedureManager procedures_;
  bool shutdown_ = false;
};

}  // namespace framework
