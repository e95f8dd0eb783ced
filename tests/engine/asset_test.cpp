/*
 * Loads JSON and prefabs through the registry from a temporary content folder, and checks the
 * address rules as plain string functions. A typical fixture test writes a file, loads it by its
 * "Assets/MainGame/" address, then rewrites it to tell a cached result from a fresh read. Failed
 * loads are judged by the null result together with the captured error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset_registry.h"
#include "engine/asset_test_folder.h"
#include "engine/prefab.h"

using namespace engine;

namespace {

// Members are built in the order declared, before the constructor body, so the folder exists by
// the time its root is handed to the registry. The error capture comes first and is destroyed
// last, so it listens for the whole life of the other two.
class AssetTest : public ::testing::Test {
 protected:
  AssetTest() { assets.SetRoot(folder.root()); }

  arena_test::ErrorCapture errors;
  arena_test::AssetTestFolder folder;
  AssetRegistry assets;
};

TEST_F(AssetTest, JsonIsParsedOnceAndCached) {
  folder.Write("Language/English.json", R"({"Hello": "Hello"})");
  auto first = assets.LoadJson("Assets/MainGame/Language/English.json");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)["Hello"], "Hello");
  folder.Write("Language/English.json", R"({"Hello": "Hi"})");
  // The same pointer comes back although the file now says "Hi": a cached entry is not compared
  // with the disk, and it takes Clear to have the file read again.
  EXPECT_EQ(assets.LoadJson("Assets/MainGame/Language/English.json"), first);
  assets.Clear();
  auto fresh = assets.LoadJson("Assets/MainGame/Language/English.json");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ((*fresh)["Hello"], "Hi");
}

TEST_F(AssetTest, MalformedJsonIsReportedWithItsPlaceAndNotCached) {
  // The value of "b" is missing, so the parser goes on to the closing brace and fails there, on
  // the fourth line of this text, not on the line of "b".
  folder.Write("Config/Broken.json", "{\n  \"a\": 1,\n  \"b\": \n}");
  EXPECT_EQ(assets.LoadJson("Assets/MainGame/Config/Broken.json"), nullptr);
  EXPECT_TRUE(errors.Has({"Config/Broken.json", "not valid JSON", "line 4"})) << errors.All();
  folder.Write("Config/Broken.json", R"({"a": 1})");
  // No Clear is needed here, because a failed load must leave no entry behind that would hide the
  // corrected file.
  EXPECT_NE(assets.LoadJson("Assets/MainGame/Config/Broken.json"), nullptr);
}

TEST_F(AssetTest, MissingAndOutsideAssetsAreRefused) {
  EXPECT_EQ(assets.LoadJson("Assets/MainGame/Nothing.json"), nullptr);
  EXPECT_TRUE(errors.Has({"Nothing.json", "not found"})) << errors.All();
  // The ".." climbs out of the content root, so the address is refused for where it points, with a
  // different error from that of a missing file.
  EXPECT_EQ(assets.LoadPrefab("Assets/MainGame/../secret"), nullptr);
  EXPECT_TRUE(errors.Has({"outside the content folder"})) << errors.All();
}

// An address that already ends in ".json" stays as it is. The "Effect.v2" case has a dot in a
// folder name, which must not be mistaken for an extension.
TEST(AssetAddresses, PrefabAddressesGainTheJsonExtension) {
  struct Case {
    const char* address;
    const char* file;
  } cases[] = {
      {"Assets/MainGame/Entity/Level/Level_1", "Assets/MainGame/Entity/Level/Level_1.json"},
      {"Assets/MainGame/UI/UIForms/GameForm.json", "Assets/MainGame/UI/UIForms/GameForm.json"},
      {"Assets/MainGame/Entity/Effect.v2/Cash_1", "Assets/MainGame/Entity/Effect.v2/Cash_1.json"},
      {"Entity/Dorm", "Entity/Dorm.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetRegistry::PrefabFileAddress(c.address), c.file) << c.address;
}

// The name is joined to the first folder below the content root: from "Entity/Level/Level_1",
// "Facilities/Dorm" becomes "Entity/Facilities/Dorm". A full "Assets/" address is kept whole, and
// a prefab lying directly in the root resolves against the root itself.
TEST(AssetAddresses, NestedPrefabNamesAreRelativeToTheirTopFolder) {
  struct Case {
    const char* containing;
    const char* name;
    const char* address;
  } cases[] = {
      {"Assets/MainGame/Entity/Level/Level_1", "Facilities/Dorm", "Assets/MainGame/Entity/Facilities/Dorm"},
      {"Assets/MainGame/Entity/Facilities/Dorm", "Props/DormBuilding", "Assets/MainGame/Entity/Props/DormBuilding"},
      {"Assets/MainGame/UI/UIForms/GameForm", "Widgets/Coin", "Assets/MainGame/UI/Widgets/Coin"},
      {"Assets/MainGame/Entity/Level/Level_1", "Assets/MainGame/UI/Widgets/Coin", "Assets/MainGame/UI/Widgets/Coin"},
      {"Assets/MainGame/Thing", "Other", "Assets/MainGame/Other"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePrefabAddress(c.containing, c.name), c.address) << c.name;
}

TEST_F(AssetTest, PrefabsAreParsedOnceAndCached) {
  folder.Write("Entity/Props/Bench.json", R"({"children": [{"name": "Seat", "position": [0, 0.5, 0]}]})");
  auto prefab = assets.LoadPrefab("Assets/MainGame/Entity/Props/Bench");
  ASSERT_NE(prefab, nullptr) << errors.All();
  EXPECT_EQ(prefab->root().properties.name, "Bench");  // an unnamed root is named after its file
  ASSERT_EQ(prefab->root().children.size(), 1u);
  EXPECT_EQ(prefab->root().children[0].properties.position, Vector3(0, 0.5f, 0));
  // The pointer records where the node stands in its JSON, in the same form that load errors use
  // to name a faulty place.
  EXPECT_EQ(prefab->root().children[0].pointer, "/children/0");
  EXPECT_EQ(assets.LoadPrefab("Assets/MainGame/Entity/Props/Bench"), prefab);
}

TEST_F(AssetTest, AMalformedPrefabIsNotCached) {
  folder.Write("Entity/Props/Bench.json", R"({"children": [{"name": 4}]})");
  LoadErrors found;
  EXPECT_EQ(assets.LoadPrefab("Assets/MainGame/Entity/Props/Bench", found), nullptr);
  // This has to be an ASSERT, since the next check reads the first line and would go out of range
  // on an empty list.
  ASSERT_EQ(found.count(), 1);
  EXPECT_NE(found.lines()[0].find("Entity/Props/Bench: /children/0/name: expected a string"), std::string::npos)
      << found.lines()[0];
  folder.Write("Entity/Props/Bench.json", R"({"children": [{"name": "Seat"}]})");
  EXPECT_NE(assets.LoadPrefab("Assets/MainGame/Entity/Props/Bench"), nullptr);
}

}  // namespace
