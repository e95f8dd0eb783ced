/*
 * Checks the events that loading and unloading scenes fire, and what happens to the world's
 * objects. The fixture turns five event types into lines of text in one list, so that order,
 * names, progress and user data are compared together. Requests are carried out while frames run:
 * the tests give a load two frames, and an unload or a failure one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "framework/scene_events.h"
#include "framework_test_world.h"

using namespace framework;
using namespace framework_test;
using engine::LogLevel;

namespace {

class SceneServiceTest : public FrameworkTest {
 protected:
  SceneServiceTest() {
    // Scenes are written as prefab files here; the child "Street" lets a test see whether the
    // scene's contents are in the world.
    Prefab("Scenes/Game", R"({"name": "Game", "children": [{"name": "Street"}]})");
    Prefab("Scenes/Runner", R"({"name": "Runner"})");
    Listen<LoadSceneUpdateEventArgs>([this](const LoadSceneUpdateEventArgs& e) {
      heard.push_back(engine::Format("progress {0} {1} {2}", e.sceneAssetName, e.progress, Text(e.userData)));
    });
    Listen<LoadSceneSuccessEventArgs>([this](const LoadSceneSuccessEventArgs& e) {
      heard.push_back(engine::Format("loaded {0} {1}", e.sceneAssetName, Text(e.userData)));
    });
    Listen<LoadSceneFailureEventArgs>([this](const LoadSceneFailureEventArgs& e) {
      heard.push_back(engine::Format("load failed {0} {1}: {2}", e.sceneAssetName, Text(e.userData), e.errorMessage));
    });
    Listen<UnloadSceneSuccessEventArgs>([this](const UnloadSceneSuccessEventArgs& e) {
      heard.push_back(engine::Format("unloaded {0} {1}", e.sceneAssetName, Text(e.userData)));
    });
    Listen<UnloadSceneFailureEventArgs>([this](const UnloadSceneFailureEventArgs& e) {
      heard.push_back(engine::Format("unload failed {0} {1}", e.sceneAssetName, Text(e.userData)));
    });
  }

  SceneService& scenes() { return fw->scenes(); }
  const std::string game = Asset("Scenes/Game");
  std::vector<std::string> heard;
};

TEST_F(SceneServiceTest, ALoadReportsProgressAndSuccessWithTheUserDataAndBecomesTheActiveScene) {
  scenes().LoadScene(game, UserData(std::string("change")));
  // The scene counts as loading from the moment of the request, before any frame has run.
  EXPECT_TRUE(scenes().SceneIsLoading(game));
  Frame();
  Frame();
  // Progress goes 0.5, then 1, and the final progress event still comes before the success event.
  EXPECT_EQ(heard, (std::vector<std::string>{"progress " + game + " 0.5 change", "progress " + game + " 1 change",
                                             "loaded " + game + " change"}));
  EXPECT_TRUE(scenes().SceneIsLoaded(game));
  EXPECT_EQ(scenes().GetLoadedSceneAssetNames(), std::vector<std::string>{game});
  // The scene carries the full asset name and not the "Game" written in its prefab.
  EXPECT_EQ(world.activeScene().name(), game);
  EXPECT_NE(world.Find("Street"), nullptr);
}

TEST_F(SceneServiceTest, ScenesLoadOnTopOfEachOtherAndUnloadOneByOne) {
  scenes().LoadScene(game);
  scenes().LoadScene(Asset("Scenes/Runner"));
  Frame();
  Frame();
  EXPECT_EQ(scenes().GetLoadedSceneAssetNames(), (std::vector<std::string>{game, Asset("Scenes/Runner")}));
  // Drops the events of the two loads, so that the next comparison sees only the unload.
  heard.clear();

  scenes().UnloadScene(game, UserData(std::string("leave")));
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"unloaded " + game + " leave"});
  EXPECT_FALSE(scenes().SceneIsLoaded(game));
  EXPECT_EQ(world.Find("Street"), nullptr);
  EXPECT_TRUE(scenes().SceneIsLoaded(Asset("Scenes/Runner")));
  EXPECT_NE(fw->root(), nullptr) << "the framework's own scene is never among the unloaded";
  EXPECT_NE(fw->ui().canvasRoot(), nullptr);
}

TEST_F(SceneServiceTest, FailuresCarryTheUserDataToo) {
  scenes().LoadScene(Asset("Scenes/Nowhere"), UserData(std::string("change")));
  // Runner has a file but was never loaded, so it is the unload that fails.
  scenes().UnloadScene(Asset("Scenes/Runner"), UserData(std::string("leave")));
  Frame();
  ASSERT_EQ(heard.size(), 2u);
  // Searching backwards from position 0 can match only at the start, which checks the prefix and
  // leaves the wording of the error free.
  EXPECT_EQ(heard[0].rfind("load failed " + Asset("Scenes/Nowhere") + " change: ", 0), 0u) << heard[0];
  EXPECT_EQ(heard[1], "unload failed " + Asset("Scenes/Runner") + " leave");
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {Asset("Scenes/Nowhere")}));
  EXPECT_TRUE(scenes().GetLoadedSceneAssetNames().empty());
}

}  // namespace
