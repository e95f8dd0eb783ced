/*
 * Checks the resource manager in its default mode, where content comes straight from a folder on
 * disk. Initialising and loading are both requests: the calls return first, and the callbacks run
 * from a later Update. The tests therefore look at the state before and after Update to pin down
 * that order. Errors are read back both from the callbacks and from the captured log.
 */
#include "framework/resource_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace framework;
using engine::LogLevel;

namespace {

class ResourceManagerTest : public ::testing::Test {
 protected:
  // The content folder is still empty here; each test writes the files it needs before asking for
  // them.
  ResourceManagerTest() { assets.SetRoot(content.path()); }

  LogCapture log;
  TempFolder content;
  engine::AssetRegistry assets;
  // Declared after the registry it refers to, so it is destroyed first.
  ResourceManager resources{assets};
};

TEST_F(ResourceManagerTest, PackagedResourcesInitialiseOnALaterUpdate) {
  int completions = 0;
  ASSERT_TRUE(resources.InitResources([&] { ++completions; }));
  EXPECT_FALSE(resources.resourcesReady());
  EXPECT_EQ(completions, 0);
  resources.Update();
  EXPECT_TRUE(resources.resourcesReady());
  // A second update shows that the completion callback runs once and not on every update.
  resources.Update();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(resources.InitResources([] {})) << "once per run";
  EXPECT_FALSE(resources.SetResourceMode(ResourceMode::Updatable)) << "the mode is fixed once initialising began";
}

TEST_F(ResourceManagerTest, AMissingContentFolderIsReportedAndInitialisationStillCompletes) {
  // A path inside the temporary folder that was not created, so it is sure to be missing.
  assets.SetRoot(content.path() / "gone");
  bool completed = false;
  resources.InitResources([&] { completed = true; });
  resources.Update();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"gone", "does not exist"}));
}

TEST_F(ResourceManagerTest, LoadsHandTheBytesOrTheReasonToTheCallerWithItsUserData) {
  content.Write("Config/GameConfig.txt", "a\tb\n");
  content.Write("Entity/Car.json", "{}");
  std::vector<std::string> heard;
  auto success = [&](const std::string& name, std::shared_ptr<const std::string> bytes, const UserData& userData) {
    // Notes whether the caller's own pointer came back, so a load that lost or mixed up its user
    // data would change the text.
    heard.push_back(name + "=" + *bytes + (userData.Is(this) ? " (mine)" : ""));
  };
  auto failure = [&](const std::string& name, const std::string& error, const UserData& userData) {
    heard.push_back(name + "!" + error + (userData.Is(this) ? " (mine)" : ""));
  };
  resources.LoadAsset("Assets/MainGame/Config/GameConfig.txt", success, failure, this);
  // Passed without user data and without an extension: the address is answered with the bytes of
  // Entity/Car.json.
  resources.LoadAsset("Assets/MainGame/Entity/Car", success, failure);
  resources.LoadAsset("Assets/MainGame/Config/Missing.txt", success, failure, this);
  // Even the load of a missing file reports nothing until the update.
  EXPECT_TRUE(heard.empty());

  resources.Update();
  // One update answers all three loads, in the order they were asked for, with the failure in its
  // place among the successes.
  EXPECT_EQ(heard, (std::vector<std::string>{"Assets/MainGame/Config/GameConfig.txt=a\tb\n (mine)",
                                             "Assets/MainGame/Entity/Car={}",
                                             "Assets/MainGame/Config/Missing.txt!the asset does not exist (mine)"}));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Assets/MainGame/Config/Missing.txt", "does not exist"}));
}

TEST_F(ResourceManagerTest, HasAssetKnowsFilesAndPrefabAddresses) {
  content.Write("Entity/Car.json", "{}");
  content.Write("Sound/click.wav", "RIFF");
  EXPECT_TRUE(resources.HasAsset("Assets/MainGame/Entity/Car"));
  EXPECT_TRUE(resources.HasAsset("Assets/MainGame/Entity/Car.json"));
  EXPECT_TRUE(resources.HasAsset("Assets/MainGame/Sound/click.wav"));
  EXPECT_FALSE(resources.HasAsset("Assets/MainGame/Sound/boom.wav"));
  // The folder exists on disk, but a folder is not an asset.
  EXPECT_FALSE(resources.HasAsset("Assets/MainGame/Entity"));
  EXPECT_FALSE(resources.HasAsset("../outside.txt"));
}

}  // namespace
