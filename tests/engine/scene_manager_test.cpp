/*
 * Drives SceneManager frame by frame and checks which scenes exist and what its callbacks report.
 * A load or unload request only queues work; later Update calls carry it out and run the
 * callbacks, which the fixture turns into text lines in `events`. Each request carries user data
 * as std::any, which must come back with its type intact. The objects of an unloaded scene are
 * destroyed by the following world step, so tests step once more before reading `destroyed`.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/asset_test_folder.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/world.h"

using namespace engine;

namespace {

// A global because Track components are created from scene data and have no link to the fixture.
// The fixture's constructor must reset it, or counts would carry over between tests.
int destroyed = 0;

struct Track : Component {
  std::string label;
  void Reflect(FieldVisitor& v) override { v.Field("label", label); }
  void OnDestroy() override { ++destroyed; }
};

// Scene names are given without an extension; Assets/MainGame/Scene/Level is served by
// Scene/Level.json in the test folder.
constexpr const char* kLevelScene = "Assets/MainGame/Scene/Level";
constexpr const char* kRunnerScene = "Assets/MainGame/Scene/Runner";
constexpr const char* kMenu = "Assets/MainGame/Scene/Menu";

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    destroyed = 0;
    // The asset root and the Track type must both be set before a scene loads: the first lets its
    // file be found, the second lets "type": "Track" in it be turned into a component.
    world.assets().SetRoot(folder.root());
    registry.Register<Track>("Track");
    folder.Write("Scene/Level.json", R"({"name": "LevelRoot", "components": [{"type": "Track", "label": "level"}]})");
    folder.Write("Scene/Runner.json",
                 R"({"name": "RunnerRoot", "components": [{"type": "Track", "label": "runner"}]})");
    folder.Write("Scene/Menu.json", R"({"name": "MenuRoot"})");
  }

  // Callbacks that write what happened, with the user data they were handed, into `events`.
  LoadSceneCallbacks Recorder() {
    // std::any_cast throws unless the stored type matches exactly, so requests using this recorder
    // must pass std::string("..."). A bare literal would be stored as const char*.
    return {[this](const std::string& scene, const std::any& data) {
              events.push_back("loaded " + scene + " " + std::any_cast<std::string>(data));
            },
            [this](const std::string& scene, const std::string& error, const std::any& data) {
              events.push_back("failed " + scene + " " + std::any_cast<std::string>(data) + ": " + error);
            },
            [this](const std::string& scene, float progress, const std::any& data) {
              events.push_back("progress " + scene + " " + std::to_string(static_cast<int>(progress * 100)) + " " +
                               std::any_cast<std::string>(data));
            }};
  }
  UnloadSceneCallbacks UnloadRecorder() {
    // Expects an int as user data, unlike the load recorder.
    return {
        [this](const std::string& scene, const std::any& data) {
          events.push_back("unloaded " + scene + " " + std::to_string(std::any_cast<int>(data)));
        },
        [this](const std::string& scene, const std::string& error, const std::any& data) {
          events.push_back("unload failed " + scene + " " + std::to_string(std::any_cast<int>(data)) + ": " + error);
        }};
  }

  // One frame of the application loop, with the scene manager's turn in it.
  void Frame() {
    // The world steps before the scene manager takes its turn, so objects dropped by an unload in
    // this frame stay until the next world step.
    world.Step(0.02f);
    scenes.Update();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Declared first, so it is built before the other members and destroyed after them, and its
  // capture spans their whole lifetime.
  arena_test::ErrorCapture errors;
  arena_test::AssetTestFolder folder;
  World world;
  ComponentRegistry registry;
  // Must stay below world and registry, which it is constructed from.
  SceneManager scenes{world, registry};
  std::vector<std::string> events;
};

TEST_F(SceneManagerTest, AdditiveLoadCompletesOnALaterFrameWithTheUserData) {
  scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("run-1"));
  scenes.Update();  // the request frame itself does nothing
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(scenes.SceneIsLoading(kRunnerScene));
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"progress Assets/MainGame/Scene/Runner 50 run-1",
                                              "progress Assets/MainGame/Scene/Runner 100 run-1",
                                              "loaded Assets/MainGame/Scene/Runner run-1"}));
  EXPECT_FALSE(scenes.SceneIsLoading(kRunnerScene));
  EXPECT_TRUE(scenes.SceneIsLoaded(kRunnerScene));
  Scene* scene = world.FindScene(kRunnerScene);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->rootCount(), 1);
  EXPECT_EQ(scene->GetRootGameObjects()[0]->GetComponent<Track>()->label, "runner");
  EXPECT_NE(world.FindScene("Main"), nullptr);  // additive keeps what was there
  EXPECT_EQ(&world.activeScene(), world.FindScene("Main"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryLoadedScene) {
  scenes.LoadScene(kLevelScene, LoadSceneMode::Additive, Recorder(), std::string("a"));
  scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("b"));
  // Two frames are enough for both loads: the first is the request frame, in which nothing
  // happens, and the second finishes both.
  Frames(2);
  ASSERT_EQ(scenes.loadedSceneAssetNames(), (std::vector<std::string>{kLevelScene, kRunnerScene}));
  scenes.LoadScene(kMenu, LoadSceneMode::Single, Recorder(), std::string("c"));
  Frames(2);
  EXPECT_EQ(scenes.loadedSceneAssetNames(), (std::vector<std::string>{kMenu}));
  // The roots can no longer be found although the step that destroys them is still to come.
  EXPECT_EQ(world.Find("LevelRoot"), nullptr);
  EXPECT_EQ(world.Find("RunnerRoot"), nullptr);
  world.Step(0.02f);  // unloaded scenes leave at the end of the frame
  // One Track each from the level and the runner; the menu has none.
  EXPECT_EQ(destroyed, 2);
  // A single load also removes the initial "Main" scene, which no request had loaded.
  ASSERT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(world.scenes()[0]->name(), kMenu);
  EXPECT_EQ(&world.activeScene(), world.scenes()[0]);
  EXPECT_EQ(world.Find("MenuRoot")->scene(), world.scenes()[0]);
}

TEST_F(SceneManagerTest, UnloadDestroysEverythingInTheScene) {
  scenes.LoadScene(kLevelScene, LoadSceneMode::Additive, Recorder(), std::string("level"));
  scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("runner"));
  Frames(2);
  events.clear();
  scenes.UnloadScene(kRunnerScene, UnloadRecorder(), 7);
  scenes.Update();
  EXPECT_TRUE(scenes.SceneIsUnloading(kRunnerScene));
  // The scene already counts as unloading, but its callback waits for the next turn.
  EXPECT_TRUE(events.empty());
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Assets/MainGame/Scene/Runner 7"}));
  EXPECT_EQ(world.Find("RunnerRoot"), nullptr);
  world.Step(0.02f);
  // Only the runner's Track is gone; the level was left alone.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.FindScene(kRunnerScene), nullptr);
  EXPECT_EQ(scenes.loadedSceneAssetNames(), (std::vector<std::string>{kLevelScene}));
  EXPECT_NE(world.Find("LevelRoot"), nullptr);
}

TEST_F(SceneManagerTest, AMissingSceneFailsThroughItsCallbackAndLeavesNoScene) {
  scenes.LoadScene("Assets/MainGame/Scene/Nowhere", LoadSceneMode::Single, Recorder(), std::string("x"));
  scenes.Update();
  EXPECT_TRUE(events.empty());
  Frames(2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "failed Assets/MainGame/Scene/Nowhere x: the scene asset could not be loaded");
  // The one scene left is the initial one: a failed single load must not throw away what was
  // there, nor leave an empty scene behind.
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_TRUE(scenes.loadedSceneAssetNames().empty());
  // The callback gets a general message, while the log names the asset and says that it was not
  // found.
  EXPECT_TRUE(errors.Has({"Nowhere", "not found"})) << errors.All();
}

TEST_F(SceneManagerTest, ASceneWithBadDataFailsWithTheFirstError) {
  // The key "lable" is misspelt on purpose, so that binding fails on an unknown field after the
  // file itself was read.
  folder.Write("Scene/Broken.json", R"({"components": [{"type": "Track", "lable": "x"}]})");
  scenes.LoadScene("Assets/MainGame/Scene/Broken", LoadSceneMode::Single, Recorder(), std::string("y"));
  Frames(2);
  ASSERT_FALSE(events.empty());
  // The last event is checked, not the first, so progress lines may come before the failure.
  EXPECT_NE(events.back().find("failed Assets/MainGame/Scene/Broken y: "), std::string::npos) << events.back();
  EXPECT_NE(events.back().find("/components/0/lable"), std::string::npos) << events.back();
  // Whatever was built before the error is removed again, and "Main" is still there and active.
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(world.FindScene("Main"), &world.activeScene());
}

TEST_F(SceneManagerTest, RequestsThatMakeNoSenseFail) {
  scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("first"));
  // The duplicate fails through its own callback and leaves the first request running. The user
  // data "first" and "twice" tells the two outcomes apart.
  scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("twice"));
  scenes.UnloadScene(kLevelScene, UnloadRecorder(), 3);
  Frames(2);
  // The events are searched rather than compared as a list, because their order does not matter
  // here.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "failed Assets/MainGame/Scene/Runner twice: the scene is being loaded already"),
            events.end());
  EXPECT_NE(
      std::find(events.begin(), events.end(), "unload failed Assets/MainGame/Scene/Level 3: the scene is not loaded"),
      events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "loaded Assets/MainGame/Scene/Runner first"), events.end());
  // The initial scene and one copy of the runner.
  EXPECT_EQ(world.scenes().size(), 2u);
}

// The runner mini-game: loaded on top of the level from a callback, unloaded again later.
TEST_F(SceneManagerTest, CallbacksMayStartTheNextRequest) {
  LoadSceneCallbacks chain = Recorder();
  // This callback runs while the scene manager is inside Update, so a request made from it must
  // not upset the work in progress.
  chain.success = [this](const std::string&, const std::any&) {
    scenes.LoadScene(kRunnerScene, LoadSceneMode::Additive, Recorder(), std::string("runner"));
  };
  scenes.LoadScene(kLevelScene, LoadSceneMode::Single, chain, std::string("level"));
  // Two frames for the level, then two for the runner, which is requested only once the level has
  // loaded.
  Frames(4);
  EXPECT_EQ(scenes.loadedSceneAssetNames(), (std::vector<std::string>{kLevelScene, kRunnerScene}));
  scenes.UnloadScene(kRunnerScene, UnloadRecorder(), 1);
  Frame();
  // One frame is enough here, because a scene leaves the loaded list as soon as its unloading
  // starts, ahead of its callback.
  EXPECT_EQ(scenes.loadedSceneAssetNames(), (std::vector<std::string>{kLevelScene}));
}

}  // namespace
