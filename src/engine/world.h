#pragma once
// World: one running game world. It owns the scenes and their objects, the clock, the random
// generator and the engine systems (physics, tweens, delayed calls, assets), and runs a frame in
// this order:
//   BeginFrame      advance the clock
//   RunUpdate       Start for new components, then Update, in depth-first tree order
//   RunFixedSteps   per fixed step of 0.02 s of game time: FixedUpdate, then the physics step
//   RunTweens       tweens and delayed calls
//   RunLateUpdate   LateUpdate (cameras)
//   EndFrame        end-of-frame calls, then release of everything destroyed this frame
// The application inserts its own work (input, events, procedures) between these phases;
// Step() runs them all for tests and tools.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/running_order.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class AssetRegistry;
class Camera;
class Component;
class GameObject;
class PhysicsWorld;
class Scheduler;
class TweenManager;
namespace ui {
class Canvas;
}

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the running program plays in; set by the application (and by tests that need
  // code without an object at hand to find its world).
  static World* Current();
  static void SetCurrent(World* world);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  Scheduler& scheduler() { return *scheduler_; }
  AssetRegistry& assets() { return *assets_; }
  // Whether anything draws this world. A headless run says no, so work that only changes how
  // things look (a character's limbs swinging) can be left out; nothing a player could read
  // from the game's state may depend on it.
  bool drawn() const { return drawn_; }
  void SetDrawn(bool drawn) { drawn_ = drawn; }

  // --- scenes and objects ---
  Scene& CreateScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  Scene& activeScene() const { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  std::vector<Scene*> scenes() const;
  // Destroys every object of the scene now and removes the scene at the end of the frame. The
  // default scene cannot be unloaded while it is the only one.
  void UnloadScene(Scene& scene);

  // A live root object of the active scene, or a live child of `parent`.
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr, bool isRect = false);
  // An asleep tree for building (prefabs): it runs no hooks until attached to a live parent.
  std::unique_ptr<GameObject> CreateDetached(std::string name, bool isRect = false);
  // Frees a detached tree that will never be attached (a prefab whose data failed to bind),
  // settling the bookkeeping of its never-started components.
  void DiscardDetached(std::unique_ptr<GameObject> tree);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // The first live, active object with this name among every scene's roots and their trees.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;

  // --- the frame ---
  void BeginFrame(float unscaledDeltaTime);
  void RunUpdate();
  void RunFixedSteps();
  void RunTweens();
  void RunLateUpdate();
  void EndFrame();
  void Step(float unscaledDeltaTime);

  // Called by components whose running state changed, by objects whose subtree moved, and by
  // components being freed: the running lists catch up on the next read.
  void NoteRunningChanged(Component& component) { order_.NoteChanged(component); }
  void NoteRunningMoved(GameObject& subtree) { order_.NoteMoved(subtree); }
  void ForgetRunning(Component& component) { order_.Forget(component); }
  void NoteComponentCreated() { ++unstarted_; }
  void NoteComponentStarted() { --unstarted_; }
  // Components currently active and enabled, in depth-first tree order.
  const std::vector<Component*>& runningComponents();
  // The cameras among them, in the same order: every billboard looks for its camera each frame,
  // and scanning all components for it cost a busy level a fifth of its frame.
  const std::vector<Camera*>& runningCameras();
  // The UI canvases among them, in the same order: every UI walk (drawing, pointer hits) starts
  // from them, and searching the whole tree for them cost as much as the walk itself.
  const std::vector<ui::Canvas*>& runningCanvases();

 private:
  bool drawn_ = true;
  friend class RunningOrder;

  void ReleaseDestroyed();

  Time time_;
  Random random_;
  Input input_;
  RunningOrder order_{*this};
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<AssetRegistry> assets_;

  int unstarted_ = 0;
  float fixedAccumulator_ = 0;
  std::vector<Component*> snapshot_;
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;
  std::vector<Scene*> unloadedScenes_;
};

}  // namespace engine
