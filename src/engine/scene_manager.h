#pragma once
// SceneManager: loads scenes from prefab assets and unloads them the way an engine's scene
// loading behaves for its callers: a request completes on a later frame, reporting progress,
// success or failure through the caller's callbacks, each carrying the caller's user data. A
// loaded scene is named by its asset address and holds one root, the instance of that asset.
// Single mode replaces every other loaded scene once the new one is ready; Additive loads on top
// (the runner mini-game over the level). It runs no frames: the application calls Update once a
// frame, and a request advances one step per frame.

#include <any>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab_instantiator.h"

namespace engine {

class ComponentRegistry;
class World;

enum class LoadSceneMode { Single, Additive };

struct LoadSceneCallbacks {
  std::function<void(const std::string& sceneAsset, const std::any& userData)> success;
  std::function<void(const std::string& sceneAsset, const std::string& error, const std::any& userData)> failure;
  std::function<void(const std::string& sceneAsset, float progress, const std::any& userData)> update;
};

struct UnloadSceneCallbacks {
  std::function<void(const std::string& sceneAsset, const std::any& userData)> success;
  std::function<void(const std::string& sceneAsset, const std::string& error, const std::any& userData)> failure;
};

class SceneManager {
 public:
  SceneManager(World& world, const ComponentRegistry& registry);

  // Starts loading; a scene that is loaded or loading already fails (on a later frame, too).
  void LoadScene(std::string sceneAsset, LoadSceneMode mode, LoadSceneCallbacks callbacks, std::any userData = {});
  // Starts unloading; everything in the scene is destroyed when the request runs.
  void UnloadScene(std::string sceneAsset, UnloadSceneCallbacks callbacks, std::any userData = {});
  // Advances every request made before this frame by one step.
  void Update();
  // Builds a prefab at once as the last child of `parent`, for content a scene makes while it
  // runs (a mini-game's map and its crowd); null when it fails
  // (the instantiator logs why).
  GameObject* Instantiate(std::string_view address, GameObject& parent);

  bool SceneIsLoaded(std::string_view sceneAsset) const;
  bool SceneIsLoading(std::string_view sceneAsset) const;
  bool SceneIsUnloading(std::string_view sceneAsset) const;
  // The asset names of the loaded scenes, in load order.
  const std::vector<std::string>& loadedSceneAssetNames() const { return loaded_; }

 private:
  enum class Stage { Read, Build, Unload };
  struct Request {
    std::string sceneAsset;
    Stage stage;
    LoadSceneMode mode = LoadSceneMode::Additive;
    LoadSceneCallbacks load;
    UnloadSceneCallbacks unload;
    std::any userData;
    int frame;            // the frame of the last step; the next one waits for a later frame
    std::string refusal;  // set when the request was wrong from the start
  };

  // Runs the request's next step; true when it is finished.
  bool Advance(Request& request);
  bool Read(Request& request);
  bool BuildScene(Request& request);
  bool Unload(Request& request);
  void FailLoad(Request& request, const std::string& error);
  bool HasRequest(std::string_view sceneAsset, bool loading) const;

  World& world_;
  PrefabInstantiator instantiator_;
  std::list<Request> requests_;  // a list: callbacks may add requests while others are advanced
  std::vector<std::string> loaded_;
};

}  // namespace engine
