/*
 * Owns the scenes and runs them one frame at a time. Step sets the clock, runs Start and Update,
 * catches up on fixed steps with physics, then drives tweens, the scheduler and LateUpdate.
 * Destroy only marks and queues; ReleaseDestroyed, reached from EndFrame and the destructor, runs
 * the hooks and then frees, so a queued object's memory outlives the passes of the frame. The
 * passes take their lists from order_, which is synced before each kind of pass.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/asset_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::SetCurrent(World* world) { currentWorld = world; }

World::World()
    : physics_(std::make_unique<PhysicsWorld>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      assets_(std::make_unique<AssetRegistry>()) {
  // There must be an active scene from the start, since CreateGameObject uses it without a null
  // check.
  activeScene_ = &CreateScene("Main");
}

World::~World() {
  // Objects get their OnDisable / OnDestroy while every system they may call still exists.
  for (auto& scene : scenes_) {
    for (auto& root : scene->roots_) Destroy(root.get());
  }
  ReleaseDestroyed();
  scenes_.clear();
  if (currentWorld == this) currentWorld = nullptr;
}

Scene& World::CreateScene(std::string name) {
  // Scenes sit behind unique_ptr, so the returned reference survives later growth of the vector.
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
  return *scenes_.back();
}

Scene* World::FindScene(std::string_view name) const {
  for (auto& scene : scenes_) {
    if (scene->loaded_ && scene->name() == name) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (auto& scene : scenes_) {
    if (scene->loaded_) out.push_back(scene.get());
  }
  return out;
}

void World::UnloadScene(Scene& scene) {
  if (!scene.loaded_) return;
  // Cleared first so that the search below cannot pick this scene again. The Scene itself stays in
  // scenes_ until ReleaseDestroyed.
  scene.loaded_ = false;
  for (auto& root : scene.roots_) Destroy(root.get());
  unloadedScenes_.push_back(&scene);
  if (activeScene_ == &scene) {
    auto next = std::find_if(scenes_.begin(), scenes_.end(), [](auto& s) { return s->loaded_; });
    activeScene_ = next != scenes_.end() ? next->get() : &CreateScene("Main");
  }
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent, bool isRect) {
  if (parent) return parent->CreateChild(std::move(name), isRect);
  return activeScene_->CreateRoot(std::move(name), isRect);
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name, bool isRect) {
  return std::make_unique<GameObject>(*this, std::move(name), isRect);
}

// Bypasses the queue: the hooks run at once, and the tree is freed with the parameter that owns
// it.
void World::DiscardDetached(std::unique_ptr<GameObject> tree) {
  if (!tree) return;
  tree->MarkDestroyedRecursive();
  tree->RunDestroyHooks();
}

void World::Destroy(GameObject* object) {
  // An object already marked is not queued again, so its hooks and release happen once.
  if (!object || object->destroyed_) return;
  object->MarkDestroyedRecursive();
  destroyedObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (component->isTransform_) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead.");
    return;
  }
  component->destroyed_ = true;
  component->MarkDestroyed();
  if (component->listed_) order_.NoteChanged(*component);
  destroyedComponents_.push_back(component);
}

namespace {
GameObject* FindInTrees(const std::vector<std::unique_ptr<Scene>>& scenes, auto&& match) {
  for (auto& scene : scenes) {
    if (!scene->isLoaded()) continue;
    for (GameObject* root : scene->GetRootGameObjects()) {
      GameObject* found = nullptr;
      // Children are pushed last to first so they pop first to last. A root R with children A and
      // B is searched as R, A, everything under A, then B.
      std::vector<GameObject*> stack{root};
      while (!stack.empty() && !found) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Skipping here also skips the whole subtree, as its children are never pushed.
        if (go->pendingDestroy() || !go->activeInHierarchy()) continue;
        if (match(*go)) found = go;
        auto& children = go->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
      }
      if (found) return found;
    }
  }
  return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
  return FindInTrees(scenes_, [name](const GameObject& go) { return go.name() == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FindInTrees(scenes_, [tag](const GameObject& go) { return go.CompareTag(tag); });
}

const std::vector<Component*>& World::runningComponents() {
  order_.Sync();
  return order_.all();
}

const std::vector<Camera*>& World::runningCameras() {
  order_.Sync();
  return order_.cameras();
}

const std::vector<ui::Canvas*>& World::runningCanvases() {
  order_.Sync();
  return order_.canvases();
}

void World::BeginFrame(float unscaledDeltaTime) {
  Time& t = time_;
  // A long stall is cut to maximumDeltaTime and a negative delta counts as zero; timeScale then
  // affects only the scaled clock.
  float dt = std::clamp(unscaledDeltaTime, 0.0f, t.maximumDeltaTime);
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
}

namespace {
// Runs `hook` on a snapshot of the list: objects created during the pass wait for the next
// frame, and anything switched off or destroyed during the pass is skipped.
template <class Hook>
void RunPass(const std::vector<Component*>& list, std::vector<Component*>& snapshot, Hook hook) {
  // The passes share one snapshot buffer to reuse its storage, so they must not nest: a hook that
  // started another pass would overwrite the list being walked.
  snapshot.assign(list.begin(), list.end());
  for (Component* c : snapshot) {
    if (c->isActiveAndEnabled()) hook(*c);
  }
}
}  // namespace

void World::RunUpdate() {
  order_.Sync();
  // Saves a pass over every component when none is waiting for Start.
  if (unstarted_ > 0) {
    int frame = time_.frameCount;
    RunPass(order_.all(), snapshot_, [&](Component& c) {
      // A component whose createdFrame_ is 7 gets Start in frame 8 at the earliest, and the passes
      // skip its updates until then.
      if (c.started_ || c.createdFrame_ >= frame) return;
      c.started_ = true;
      NoteComponentStarted();
      c.Start();
    });
  }
  // Start may have created or switched components, so the lists are synced again before the
  // updates are read.
  order_.Sync();
  RunPass(order_.updates(), snapshot_, [](Component& c) {
    if (c.started_) c.Update();
  });
}

void World::RunFixedSteps() {
  Time& t = time_;
  fixedAccumulator_ += t.deltaTime;
  t.inFixedStep = true;
  // The clock reports the fixed step's time while the step runs.
  float frameTime = t.time, frameDelta = t.deltaTime;
  // The time already simulated. In that example, with the clock at 1.00, it is 0.95 and the steps
  // report 0.97 and 0.99.
  float stepStart = t.time - fixedAccumulator_;
  // The small tolerance keeps rounding error from putting off a step that is due.
  while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-6f) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    stepStart += t.fixedDeltaTime;
    t.fixedTime = stepStart;
    t.deltaTime = t.fixedDeltaTime;
    // Synced for each step, since the previous step's hooks may have changed the lists.
    order_.Sync();
    RunPass(order_.fixedUpdates(), snapshot_, [](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    physics_->Step(t.fixedDeltaTime);
  }
  t.time = frameTime;
  // Put back so that tweens and LateUpdate see the frame's delta, not the step's.
  t.deltaTime = frameDelta;
  t.inFixedStep = false;
}

void World::RunTweens() {
  tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  scheduler_->Update(time_.deltaTime, time_.unscaledDeltaTime);
}

void World::RunLateUpdate() {
  order_.Sync();
  RunPass(order_.lateUpdates(), snapshot_, [](Component& c) {
    if (c.started_) c.LateUpdate();
  });
}

void World::EndFrame() {
  // Runs before the release, so objects destroyed this frame still exist for it, and whatever it
  // destroys goes in the same frame.
  scheduler_->RunEndOfFrame();
  ReleaseDestroyed();
}

void World::Step(float unscaledDeltaTime) {
  BeginFrame(unscaledDeltaTime);
  RunUpdate();
  RunFixedSteps();
  RunTweens();
  RunLateUpdate();
  EndFrame();
}

void World::ReleaseDestroyed() {
  // Hooks run before anything is freed, and may destroy more: repeat until nothing is left.
  while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
    std::vector<GameObject*> objects;
    // Swapping empties the queues, so hooks can queue more without disturbing the vectors walked
    // below; the outer loop then takes those up.
    objects.swap(destroyedObjects_);
    std::vector<Component*> components;
    components.swap(destroyedComponents_);
    // An object inside a destroyed tree is released with its top-most destroyed ancestor.
    std::erase_if(objects, [](GameObject* go) { return go->parent_ && go->parent_->destroyed_; });
    // These go with their object, whose own release covers them.
    std::erase_if(components, [](Component* c) { return c->gameObject_->destroyed_; });

    for (Component* c : components) {
      if (c->activeState_) {
        // Cleared before the hook, so the component already counts as inactive while OnDisable
        // runs.
        c->activeState_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      // RunUpdate reports a component when it starts it; one that dies unstarted is reported here
      // instead.
      if (!c->started_) NoteComponentStarted();
    }
    for (GameObject* go : objects) go->RunDestroyHooks();
    // Nothing freed below may stay in the running lists.
    order_.Sync();

    for (Component* c : components) {
      auto& list = c->gameObject_->components_;
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    for (GameObject* go : objects) {
      // A detached tree is owned by whoever built it; it is only marked.
      std::unique_ptr<GameObject> owned = go->DetachFromParent();
      owned.reset();
    }
  }
  // A scene holds its root objects, so it may go only after their hooks have run and they have
  // been released.
  for (Scene* scene : unloadedScenes_) {
    std::erase_if(scenes_, [scene](auto& s) { return s.get() == scene; });
  }
  unloadedScenes_.clear();
}

}  // namespace engine
