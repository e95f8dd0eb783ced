#pragma once
// GF: the game's root component and its one door to the framework. It sits on the root object
// of the game next to the framework, and publishes every service as a static slot, so any class
// reaches a service as GF::Entity, GF::UI, GF::Setting. The slots are filled once when the root
// starts and are only read afterwards. Game code takes every slot as present; only teardown
// code that can run after the root is gone (an object's OnDestroy at quit) checks them. The root also writes the exit
// time that the offline bonus is measured from, when the game quits or goes to the background.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "game/ads/ad_config.h"

namespace framework {
class BaseService;
class ConfigManager;
class DataTableManager;
class EntityManager;
class EventPool;
class Framework;
class LocalizationManager;
class ProcedureManager;
class ResourceManager;
class SceneService;
class SettingsStore;
class SoundManager;
class UIManager;
class WebRequestManager;
}  // namespace framework

namespace engine::ui {
class CanvasScaler;
}

namespace game {

class ADComponent;
class ScreenSizeFitter;
struct TextSpriteAsset;
class BuiltinViewComponent;
class DebuggerSettings;
class UserDataComponent;

enum class ShutdownType { None, Restart, Quit };

class GF : public engine::Component {
 public:
  static inline GF* Instance = nullptr;
  static inline framework::BaseService* Base = nullptr;
  static inline framework::ConfigManager* Config = nullptr;
  static inline framework::DataTableManager* DataTable = nullptr;
  static inline DebuggerSettings* Debugger = nullptr;
  static inline framework::EntityManager* Entity = nullptr;
  static inline framework::EventPool* Event = nullptr;
  static inline framework::ProcedureManager* Fsm = nullptr;
  static inline framework::LocalizationManager* Localization = nullptr;
  static inline framework::ResourceManager* Resource = nullptr;
  static inline framework::SceneService* Scene = nullptr;
  static inline framework::SettingsStore* Setting = nullptr;
  static inline framework::SoundManager* Sound = nullptr;
  static inline framework::UIManager* UI = nullptr;
  static inline framework::WebRequestManager* WebRequest = nullptr;
  static inline ADComponent* AD = nullptr;
  static inline UserDataComponent* UserData = nullptr;
  static inline BuiltinViewComponent* BuiltinView = nullptr;

  struct Options {
    // Where the settings store lives; the analytics log is kept beside it.
    std::filesystem::path saveFolder;
    AdConfig adConfig;
  };

  GF(framework::Framework& framework, Options options);
  ~GF() override;

  void Awake() override;
  // Fills the slots, then starts the game's flow at the launch procedure.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Fills every slot from the framework and makes the game's own services (user data, ads, the
  // canvas, consent). Start calls it before the flow begins; a test that wants the services
  // without the flow calls it on a root it keeps disabled.
  void FillSlots();

  // Writes the exit time and saves the store; the level records itself first, through the
  // synchronous ExitGame event.
  void OnExitGame();
  // Fits the UI canvases and the UI camera to the screen (see ScreenSizeFitter).
  void UpdateCanvasScaler();
  // The icon set rich text inlines sprites from ("Sprite Assets/Icons"). Each name is read once;
  // a set that could not be read is remembered as absent and read again on the next request.
  std::shared_ptr<const TextSpriteAsset> GetTextSpriteAsset(std::string_view name);
  // Half the height the UI camera shows, in design units, after the last fitting.
  float uiOrthographicSize() const { return uiOrthographicSize_; }
  // Reads a file of the application through the web request service, the way package files
  // are read on phones; `onSuccess` receives the bytes. A failed read calls only `onFailure`,
  // with the reason, when one is given.
  void WebRequestLoad(const std::filesystem::path& fullName, std::function<void(const std::string&)> onSuccess,
                      std::function<void(const std::string&)> onFailure = {});
  // The folder of the settings store, the analytics log and the resource cache.
  const std::filesystem::path& saveFolder() const { return options_.saveFolder; }
  // Asks the application to restart the framework or to quit at the end of the frame.
  static void Shutdown(ShutdownType type);
  static ShutdownType requestedShutdown() { return shutdown_; }
  static void ClearShutdownRequest() { shutdown_ = ShutdownType::None; }
  // True when a UI element would take a press at this screen position. The window layer
  // installs the test; without one nothing on screen can take a press.
  static bool IsPointerOverUIObject(const engine::Vector2& screenPosition);
  static inline std::function<bool(const engine::Vector2&)> uiRaycast;

 private:
  void SetUpCanvas();
  static void ClearSlots();

  framework::Framework* framework_;
  Options options_;
  std::unique_ptr<DebuggerSettings> debugger_;
  std::unique_ptr<UserDataComponent> userData_;
  std::unique_ptr<ADComponent> ad_;
  ScreenSizeFitter* screenFitter_ = nullptr;
  engine::ui::CanvasScaler* canvasScaler_ = nullptr;
  float uiOrthographicSize_ = 0;
  std::map<std::string, std::shared_ptr<const TextSpriteAsset>, std::less<>> spriteAssets_;
  static inline ShutdownType shutdown_ = ShutdownType::None;
};

}  // namespace game
