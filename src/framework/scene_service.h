#pragma once
// SceneService: the framework's scene loading over the engine's SceneManager. A load or unload
// is asked for by asset address with the caller's user data and completes on later Update()s,
// firing LoadSceneUpdateEventArgs (progress), then LoadSceneSuccessEventArgs or
// LoadSceneFailureEventArgs, and UnloadSceneSuccessEventArgs or UnloadSceneFailureEventArgs.
//
// Scenes always load on top of the others (additively): the framework's own objects live in a
// scene of their own that a scene change must never unload, so "replace the scene" is the
// caller's unload of every loaded scene followed by a load. The scene loaded last becomes the
// world's active scene, where objects made at run time go. Failures are logged by the engine.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_manager.h"
#include "framework/user_data.h"

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace framework {

class EventPool;

class SceneService {
 public:
  SceneService(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events);

  void LoadScene(std::string sceneAssetName, UserData userData = {});
  void UnloadScene(std::string sceneAssetName, UserData userData = {});

  // The scenes loaded through this service, in load order.
  const std::vector<std::string>& GetLoadedSceneAssetNames() const { return scenes_.loadedSceneAssetNames(); }
  bool SceneIsLoaded(std::string_view sceneAssetName) const { return scenes_.SceneIsLoaded(sceneAssetName); }
  bool SceneIsLoading(std::string_view sceneAssetName) const { return scenes_.SceneIsLoading(sceneAssetName); }
  bool SceneIsUnloading(std::string_view sceneAssetName) const { return scenes_.SceneIsUnloading(sceneAssetName); }

  // Advances every request made before this frame by one step.
  void Update() { scenes_.Update(); }
  // A prefab built at once under `parent` (see engine::SceneManager::Instantiate).
  engine::GameObject* Instantiate(std::string_view address, engine::GameObject& parent) {
    return scenes_.Instantiate(address, parent);
  }

 private:
  engine::World& world_;
  EventPool& events_;
  engine::SceneManager scenes_;
};

}  // namespace framework
