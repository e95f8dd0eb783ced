/*
 * Forwards scene loads and unloads to scenes_ and turns its callbacks into pooled event records
 * fired through events_. The caller's user data travels inside the lambdas, so the std::any
 * argument of the callbacks is ignored. The lambdas also capture `this`, so the service must still
 * exist when they run.
 */
#include "framework/scene_service.h"

#include "engine/scene.h"
#include "engine/world.h"
#include "framework/event_pool.h"
#include "framework/scene_events.h"

namespace framework {

SceneService::SceneService(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events)
    : world_(world), events_(events), scenes_(world, registry) {}

void SceneService::LoadScene(std::string sceneAssetName, UserData userData) {
  // Captured by value as the start of the measured time: requested at 12.0 and finished at 12.5
  // gives a duration of 0.5.
  float requestedAt = world_.time().unscaledTime;
  engine::LoadSceneCallbacks callbacks;
  callbacks.success = [this, userData, requestedAt](const std::string& scene, const std::any&) {
    // The scene is made active before the event is fired. If the world finds no scene of that
    // name, the active scene is left alone and success is still reported.
    if (engine::Scene* loaded = world_.FindScene(scene)) world_.SetActiveScene(*loaded);
    auto e = LoadSceneSuccessEventArgs::Acquire();
    e->sceneAssetName = scene;
    e->duration = world_.time().unscaledTime - requestedAt;
    e->userData = userData;
    events_.Fire(this, std::move(e));
  };
  callbacks.failure = [this, userData](const std::string& scene, const std::string& error, const std::any&) {
    auto e = LoadSceneFailureEventArgs::Acquire();
    e->sceneAssetName = scene;
    e->errorMessage = error;
    e->userData = userData;
    events_.Fire(this, std::move(e));
  };
  callbacks.update = [this, userData](const std::string& scene, float progress, const std::any&) {
    auto e = LoadSceneUpdateEventArgs::Acquire();
    e->sceneAssetName = scene;
    e->progress = progress;
    // Copied, not moved: progress can be reported repeatedly, and every record needs the user
    // data.
    e->userData = userData;
    events_.Fire(this, std::move(e));
  };
  // Additive mode keeps the scenes that are already loaded; removing one takes an UnloadScene
  // call.
  scenes_.LoadScene(std::move(sceneAssetName), engine::LoadSceneMode::Additive, std::move(callbacks));
}

// Reports the outcome and nothing more: unlike a load, a successful unload does not set the active
// scene here.
void SceneService::UnloadScene(std::string sceneAssetName, UserData userData) {
  engine::UnloadSceneCallbacks callbacks;
  callbacks.success = [this, userData](const std::string& scene, const std::any&) {
    auto e = UnloadSceneSuccessEventArgs::Acquire();
    e->sceneAssetName = scene;
    e->userData = userData;
    events_.Fire(this, std::move(e));
  };
  callbacks.failure = [this, userData](const std::string& scene, const std::string& error, const std::any&) {
    auto e = UnloadSceneFailureEventArgs::Acquire();
    e->sceneAssetName = scene;
    e->errorMessage = error;
    e->userData = userData;
    events_.Fire(this, std::move(e));
  };
  scenes_.UnloadScene(std::move(sceneAssetName), std::move(callbacks));
}

}  // namespace framework
