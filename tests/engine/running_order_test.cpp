#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

using namespace engine;

namespace {

std::vector<Component*>* journal = nullptr;

struct Plain : Component {};
struct Updater : Component {
  void Update() override {
    if (journal) journal->push_back(this);
  }
};
struct LateUpdater : Component {
  void LateUpdate() override {
    if (journal) journal->push_back(this);
  }
};

// What the running list must hold: a walk of every live tree, as the world saw it before it
// kept the list change by change.
void Collect(GameObject& object, std::vector<Component*>& out) {
  if (object.pendingDestroy() || !object.activeInHierarchy() || !object.isLive()) return;
  for (auto& c : object.components()) {
    if (c.get() != &object.transform() && c->isActiveAndEnabled()) out.push_back(c.get());
  }
  for (auto& child : object.children()) Collect(*child, out);
}

class RunningOrderTest : public ::testing::Test {
 protected:
  std::vector<Component*> Expected() {
    std::vector<Component*> out;
    for (Scene* scene : world.scenes()) {
      for (GameObject* root : scene->GetRootGameObjects()) Collect(*root, out);
    }
    return out;
  }
  template <class T>
  std::vector<Component*> ExpectedOf() {
    std::vector<Component*> out;
    for (Component* c : Expected()) {
      if (dynamic_cast<T*>(c)) out.push_back(c);
    }
    return out;
  }

  // Live objects that may be picked for the next change.
  std::vector<GameObject*> Objects() {
    std::vector<GameObject*> out;
    for (Scene* scene : world.scenes()) {
      for (GameObject* root : scene->GetRootGameObjects()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
          GameObject* go = stack.back();
          stack.pop_back();
          if (go->pendingDestroy()) continue;
          out.push_back(go);
          for (auto& child : go->children()) stack.push_back(child.get());
        }
      }
    }
    return out;
  }

  void AddSomeComponents(GameObject& go) {
    switch (Pick(6)) {
      case 0:
        go.AddComponent<Plain>();
        break;
      case 4:
        go.AddComponent<ui::Canvas>();
        break;
      case 1:
        go.AddComponent<Updater>();
        break;
      case 2:
        go.AddComponent<LateUpdater>();
        break;
      case 3:
        go.AddComponent<Camera>();
        break;
      default:
        go.AddComponent<Updater>();
        go.AddComponent<Plain>();
        break;
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  // One random change of the kind a level makes: show, hide, move, reorder, add, destroy.
  void Change() {
    std::vector<GameObject*> objects = Objects();
    GameObject* go = objects[Pick(static_cast<int>(objects.size()))];
    // Mostly growth, so the tree gets big enough for the order to matter.
    bool big = objects.size() > 40;
    switch (Pick(14)) {
      case 0:
      case 1:
      case 2:
      case 3:
        AddSomeComponents(*go->CreateChild("child"));
        break;
      case 4:
      case 5:
        go->SetActive(!go->activeSelf());
        break;
      case 6: {
        GameObject* to = objects[Pick(static_cast<int>(objects.size()))];
        if (to != go && !to->IsChildOf(*go)) go->SetParent(to, Pick(2) == 0);
        break;
      }
      case 7:
        go->SetSiblingIndex(Pick(4));
        break;
      case 8: {
        auto& components = go->components();
        if (components.size() > 1) {
          Component* c = components[1 + Pick(static_cast<int>(components.size()) - 1)].get();
          if (Pick(3) == 0) {
            world.Destroy(c);
          } else {
            c->SetEnabled(!c->enabled());
          }
        }
        break;
      }
      case 9:
        if (go->parent() && big) world.Destroy(go);
        break;
      case 10: {
        // Off to a tree being built, and maybe back.
        if (!go->parent() || !big) break;
        go->SetParent(building.get());
        if (Pick(2) == 0) go->SetParent(objects[0]);
        break;
      }
      default:
        world.Step(0.02f);
        break;
    }
  }

  World world;
  std::mt19937 random{7};
  std::unique_ptr<GameObject> building = world.CreateDetached("Building");
};

// The list kept change by change must equal a walk of the tree after every change.
TEST_F(RunningOrderTest, MatchesAWalkOfTheTreeAfterEveryChange) {
  GameObject* root = world.CreateGameObject("Root");
  Scene& other = world.CreateScene("Other");
  world.SetActiveScene(other);
  world.CreateGameObject("OtherRoot")->AddComponent<Updater>();
  for (int i = 0; i < 6; ++i) AddSomeComponents(*root->CreateChild("seed"));
  for (int i = 0; i < 3000; ++i) {
    Change();
    ASSERT_EQ(world.runningComponents(), Expected()) << "after change " << i;
    std::vector<Component*> cameras(world.runningCameras().begin(), world.runningCameras().end());
    ASSERT_EQ(cameras, ExpectedOf<Camera>()) << "after change " << i;
    std::vector<Component*> canvases(world.runningCanvases().begin(), world.runningCanvases().end());
    ASSERT_EQ(canvases, ExpectedOf<ui::Canvas>()) << "after change " << i;
  }
}

// The per-frame hooks follow the same order, Update and LateUpdate each in their own pass.
TEST_F(RunningOrderTest, HooksRunInTreeOrderAfterChanges) {
  GameObject* root = world.CreateGameObject("Root");
  for (int i = 0; i < 6; ++i) AddSomeComponents(*root->CreateChild("seed"));
  std::vector<Component*> calls;
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 25; ++i) Change();
    world.Step(0.02f);  // everything created so far starts
    std::vector<Component*> expected = ExpectedOf<Updater>();
    for (Component* c : ExpectedOf<LateUpdater>()) expected.push_back(c);
    calls.clear();
    journal = &calls;
    world.Step(0.02f);
    journal = nullptr;
    ASSERT_EQ(calls, expected) << "round " << round;
  }
}

// Components freed with a tree that left the world must not linger in the lists.
TEST_F(RunningOrderTest, FreedDetachedTreesLeaveTheLists) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* child = root->CreateChild("child");
  child->AddComponent<Updater>();
  ASSERT_EQ(world.runningComponents().size(), 1u);
  child->SetParent(building.get());
  building.reset();
  EXPECT_TRUE(world.runningComponents().empty());
  world.Step(0.02f);
}

}  // namespace
