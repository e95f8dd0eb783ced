/*
 * Works through a queue of load and unload requests, one stage per request and frame. LoadScene
 * and UnloadScene only queue, noting a refusal if the request is already pointless; Update calls
 * Advance, which picks the stage's method, and drops the request once that returns true. A load
 * passes through Read and then BuildScene, an unload takes one stage. loaded_ holds the names of
 * scenes loaded here and is updated before the success callback runs.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/asset_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

SceneManager::SceneManager(World& world, const ComponentRegistry& registry)
    : world_(world), instantiator_(world, registry) {}

GameObject* SceneManager::Instantiate(std::string_view address, GameObject& parent) {
  return instantiator_.Instantiate(address, parent);
}

void SceneManager::LoadScene(std::string sceneAsset, LoadSceneMode mode, LoadSceneCallbacks callbacks,
                             std::any userData) {
  Request request{std::move(sceneAsset),    Stage::Read, mode, std::move(callbacks), {}, std::move(userData),
                  world_.time().frameCount, {}};
  // This is judged when the request is made, before it joins the list, so it cannot find itself. A
  // load asked for while the same scene's unload is still queued is refused, because the name
  // leaves loaded_ only when the unload runs.
  if (SceneIsLoaded(request.sceneAsset)) {
    request.refusal = "the scene is loaded already";
  } else if (SceneIsLoading(request.sceneAsset)) {
    request.refusal = "the scene is being loaded already";
  }
  requests_.push_back(std::move(request));
}

void SceneManager::UnloadScene(std::string sceneAsset, UnloadSceneCallbacks callbacks, std::any userData) {
  Request request{std::move(sceneAsset), Stage::Unload,       LoadSceneMode::Additive,  {},
                  std::move(callbacks),  std::move(userData), world_.time().frameCount, {}};
  if (SceneIsUnloading(request.sceneAsset)) request.refusal = "the scene is being unloaded already";
  requests_.push_back(std::move(request));
}

void SceneManager::Update() {
  int frame = world_.time().frameCount;
  for (auto it = requests_.begin(); it != requests_.end();) {
    // A load requested in frame 10 is passed over in frame 10, read in 11 (progress 0.5) and built
    // in 12 (progress 1.0, then success).
    if (it->frame >= frame) {
      ++it;
      continue;
    }
    it->frame = frame;
    // A request added by a callback joins the end of the list and is reached by this same loop,
    // but its frame is the current one, so it waits. The running request is erased only after its
    // callbacks return; inside them SceneIsLoading is still true for an accepted load.
    it = Advance(*it) ? requests_.erase(it) : std::next(it);
  }
}

bool SceneManager::Advance(Request& request) {
  switch (request.stage) {
    case Stage::Read:
      return Read(request);
    case Stage::Build:
      return BuildScene(request);
    case Stage::Unload:
      return Unload(request);
  }
  return true;
}

void SceneManager::FailLoad(Request& request, const std::string& error) {
  Log::Error("Load scene '{0}' failure: {1}", request.sceneAsset, error);
  if (request.load.failure) request.load.failure(request.sceneAsset, error, request.userData);
}

bool SceneManager::Read(Request& request) {
  if (!request.refusal.empty()) {
    FailLoad(request, request.refusal);
    return true;
  }
  if (!world_.assets().LoadPrefab(request.sceneAsset)) {
    FailLoad(request, "the scene asset could not be loaded");
    return true;
  }
  request.stage = Stage::Build;
  if (request.load.update) request.load.update(request.sceneAsset, 0.5f, request.userData);
  return false;
}

bool SceneManager::BuildScene(Request& request) {
  // Building comes before any scene is made or unloaded, so a failed load leaves the world's
  // scenes as they were.
  std::unique_ptr<GameObject> root = instantiator_.Build(request.sceneAsset);
  if (!root) {
    const auto& lines = instantiator_.lastErrors().lines();
    FailLoad(request, lines.empty() ? std::string("the scene could not be built") : lines.front());
    return true;
  }
  Scene& scene = world_.CreateScene(request.sceneAsset);
  scene.AddRoot(std::move(root));
  if (request.mode == LoadSceneMode::Single) {
    for (Scene* other : world_.scenes()) {
      if (other != &scene) world_.UnloadScene(*other);
    }
    // The other names go before the new one is added, so after a Single load the list holds
    // exactly one.
    loaded_.clear();
    world_.SetActiveScene(scene);
  }
  loaded_.push_back(request.sceneAsset);
  if (request.load.update) request.load.update(request.sceneAsset, 1.0f, request.userData);
  if (request.load.success) request.load.success(request.sceneAsset, request.userData);
  return true;
}

bool SceneManager::Unload(Request& request) {
  auto loaded = std::find(loaded_.begin(), loaded_.end(), request.sceneAsset);
  Scene* scene = world_.FindScene(request.sceneAsset);
  // A refusal outranks the other check. A scene that the world knows but this manager did not load
  // counts as not loaded.
  std::string error = !request.refusal.empty()            ? request.refusal
                      : loaded == loaded_.end() || !scene ? std::string("the scene is not loaded")
                                                          : std::string();
  if (!error.empty()) {
    Log::Error("Unload scene '{0}' failure: {1}", request.sceneAsset, error);
    if (request.unload.failure) request.unload.failure(request.sceneAsset, error, request.userData);
    return true;
  }
  loaded_.erase(loaded);
  world_.UnloadScene(*scene);
  if (request.unload.success) request.unload.success(request.sceneAsset, request.userData);
  return true;
}

bool SceneManager::SceneIsLoaded(std::string_view sceneAsset) const {
  return std::find(loaded_.begin(), loaded_.end(), sceneAsset) != loaded_.end();
}

bool SceneManager::HasRequest(std::string_view sceneAsset, bool loading) const {
  return std::any_of(requests_.begin(), requests_.end(), [&](const Request& r) {
    // Refused requests wait in the list only to report failure, so they do not count. With loading
    // true, the stages Read and Build match; with false, only Unload does.
    return r.sceneAsset == sceneAsset && r.refusal.empty() && (r.stage != Stage::Unload) == loading;
  });
}

bool SceneManager::SceneIsLoading(std::string_view sceneAsset) const { return HasRequest(sceneAsset, true); }
bool SceneManager::SceneIsUnloading(std::string_view sceneAsset) const { return HasRequest(sceneAsset, false); }

}  // namespace engine
