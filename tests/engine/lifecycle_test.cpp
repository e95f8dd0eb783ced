/*
 * Pins down when the world calls each component hook, and in what order. Journal components append
 * "name.Hook" lines to a log owned by the fixture; a test changes the tree or steps the world,
 * then drains the log with Take and compares it with the expected lines. Awake, OnEnable and
 * OnDisable come at once from the call that causes them, while Start waits for a frame and the
 * teardown of destroyed objects waits for the frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Records every hook as "name.Hook" into a shared journal.
struct Journal : Component {
  // The log is borrowed: it has to outlive the component, whose OnDestroy still writes to it.
  explicit Journal(std::vector<std::string>* log) : log_(log) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { log_->push_back(gameObject().name() + "." + hook); }
  std::vector<std::string>* log_;
};

// Spawns a new object from its first Update.
struct Spawner : Component {
  explicit Spawner(std::vector<std::string>* log) : log_(log) {}
  void Update() override {
    // Without the flag a new "late" object would appear each frame and spoil the line counts of
    // the second one.
    if (spawned) return;
    spawned = true;
    world().CreateGameObject("late")->AddComponent<Journal>(log_);
  }
  std::vector<std::string>* log_;
  bool spawned = false;
};

// Overrides no per-frame hook, so Start must not depend on the component also having an Update.
struct OnlyStart : Component {
  void Start() override { ++starts; }
  int starts = 0;
};

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // Swapping leaves the log empty, so each call returns just the lines written since the last one.
  // Calling it without using the result discards setup noise.
  Lines Take() {
    Lines out;
    out.swap(log);
    return out;
  }
  // The dot is part of the match: "go.LateUpdate" ends with "Update" but not with ".Update", so
  // asking for Update leaves out the late and fixed ones. The order of the lines is kept.
  Lines Only(const Lines& lines, const std::string& hook) {
    Lines out;
    for (auto& l : lines) {
      if (l.ends_with("." + hook)) out.push_back(l);
    }
    return out;
  }
  // The journal outlives the world: destroying the world still writes OnDestroy lines.
  Lines log;
  World world;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartOnTheNextFrameInTreeOrder) {
  GameObject* manager = world.CreateGameObject("manager");
  manager->AddComponent<Journal>(&log);
  GameObject* facility = manager->CreateChild("facility");
  facility->AddComponent<Journal>(&log);
  GameObject* second = world.CreateGameObject("second");
  second->AddComponent<Journal>(&log);
  EXPECT_EQ(Take(), (Lines{"manager.Awake", "manager.OnEnable", "facility.Awake", "facility.OnEnable", "second.Awake",
                           "second.OnEnable"}));
  world.Step(0.01f);
  Lines frame = Take();
  EXPECT_EQ(Only(frame, "Start"), (Lines{"manager.Start", "facility.Start", "second.Start"}));
  EXPECT_EQ(Only(frame, "Update"), (Lines{"manager.Update", "facility.Update", "second.Update"}));
  // Every Start precedes every Update.
  EXPECT_EQ(frame[0], "manager.Start");
  // The three Starts fill places 0 to 2. The step of 0.01 s is too short for a fixed step, so no
  // FixedUpdate line gets in between.
  EXPECT_EQ(frame[3], "manager.Update");
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = parent->CreateChild("child");
  child->AddComponent<Journal>(&log);
  world.Step(0.01f);
  // Adding a component under an inactive parent runs no hook, not even Awake, and frames pass it
  // by.
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"child.Awake", "child.OnEnable"}));
  world.Step(0.01f);
  EXPECT_EQ(Only(Take(), "Start"), Lines{"child.Start"});
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake is not repeated: once woken, a component just alternates between disable and enable.
  EXPECT_EQ(Take(), (Lines{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
  GameObject* go = world.CreateGameObject("go");
  auto* j = go->AddComponent<Journal>(&log);
  j->SetEnabled(false);
  Take();
  world.Step(0.01f);
  EXPECT_TRUE(Take().empty());
  j->SetEnabled(true);
  world.Step(0.01f);
  // Nothing was drained since SetEnabled, so these lines hold both its immediate OnEnable and the
  // Start that had been held back while the component was disabled.
  Lines frame = Take();
  EXPECT_EQ(frame.front(), "go.OnEnable");
  EXPECT_EQ(Only(frame, "Start"), Lines{"go.Start"});
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
  world.CreateGameObject("spawner")->AddComponent<Spawner>(&log);
  world.Step(0.01f);
  Lines first = Take();
  // The new object wakes inside the running Update, but gets neither Start nor Update in that same
  // frame.
  EXPECT_EQ(first, (Lines{"late.Awake", "late.OnEnable"}));
  world.Step(0.01f);
  Lines second = Take();
  EXPECT_EQ(Only(second, "Start"), Lines{"late.Start"});
  EXPECT_EQ(Only(second, "Update"), Lines{"late.Update"});
}

TEST_F(LifecycleTest, StartRunsOnceForComponentsWithoutUpdate) {
  auto* c = world.CreateGameObject("go")->AddComponent<OnlyStart>();
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(c->starts, 1);
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyOnceAtFrameEnd) {
  GameObject* go = world.CreateGameObject("go");
  go->AddComponent<Journal>(&log);
  world.Step(0.01f);
  Take();
  world.Destroy(go);
  // A second Destroy before the frame ends must not queue the object again, or its hooks would run
  // twice.
  world.Destroy(go);
  EXPECT_TRUE(Take().empty());
  world.Step(0.01f);
  // The whole list is compared, so it also shows that the doomed object got no Update in this last
  // frame.
  EXPECT_EQ(Take(), (Lines{"go.OnDisable", "go.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectsSkipTheRestOfTheFrame) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override { world().Destroy(victim); }
  };
  // Roots update in the order they were made, so a destroys b before b's turn comes.
  a->AddComponent<Killer>()->victim = b;
  b->AddComponent<Journal>(&log);
  world.Step(0.01f);
  Lines frame = Take();
  EXPECT_TRUE(Only(frame, "Update").empty());
  EXPECT_EQ(Only(frame, "OnDestroy"), Lines{"b.OnDestroy"});
}

TEST_F(LifecycleTest, FixedUpdateRunsPerFixedStepOfGameTime) {
  world.CreateGameObject("go")->AddComponent<Journal>(&log);
  world.Step(0.01f);  // start frame: half a step of time
  Take();
  // The 0.01 s left from the start frame counts: 0.01 + 0.05 makes three steps of 0.02, where 0.05
  // alone would make two.
  world.Step(0.05f);
  EXPECT_EQ(Only(Take(), "FixedUpdate").size(), 3u);  // 0.06 s in all
  world.time().timeScale = 0;
  world.Step(0.05f);
  Lines paused = Take();
  EXPECT_TRUE(Only(paused, "FixedUpdate").empty());
  EXPECT_EQ(Only(paused, "Update").size(), 1u);
}

TEST_F(LifecycleTest, PauseStopsGameTimeButNotUnscaledTime) {
  world.Step(0.1f);
  world.time().timeScale = 0;
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(world.time().time, 0.1f);
  EXPECT_FLOAT_EQ(world.time().unscaledTime, 0.2f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0);
}

TEST_F(LifecycleTest, DetachedTreeWakesAsAWholeWhenAttached) {
  auto tree = world.CreateDetached("prefab");
  tree->AddComponent<Journal>(&log);
  tree->CreateChild("part")->AddComponent<Journal>(&log);
  EXPECT_TRUE(Take().empty());
  // The move hands the tree over to the scene. Both hooks of the parent run before the child's.
  world.activeScene().AddRoot(std::move(tree));
  EXPECT_EQ(Take(), (Lines{"prefab.Awake", "prefab.OnEnable", "part.Awake", "part.OnEnable"}));
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjects) {
  Scene& extra = world.CreateScene("Runner");
  GameObject* go = extra.CreateRoot("runner");
  go->AddComponent<Journal>(&log);
  Ref<GameObject> ref(go);
  Take();
  world.UnloadScene(extra);
  // The reference reads as empty straight after unloading, though the object's hooks run only in
  // the next Step.
  EXPECT_FALSE(ref);
  world.Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"runner.OnDisable", "runner.OnDestroy"}));
  EXPECT_EQ(world.FindScene("Runner"), nullptr);
}

}  // namespace
