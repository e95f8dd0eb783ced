// The resource manager's updatable mode against a packed server folder read through a fake
// downloader: what is downloaded, verified, kept and mounted, and what is thrown away.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/asset_registry.h"
#include "framework/read_file.h"
#include "framework/resource_manager.h"
#include "framework/resource_packer.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace framework;
using engine::LogLevel;

namespace {

using framework_test::ReadFile;

// The address of DataTable/LevelTable.txt under the content root. The table's text differs between
// the packaged content and each update, so reading it tells which one is mounted.
constexpr std::string_view kTableAddress = "Assets/MainGame/DataTable/LevelTable.txt";

// A packaged content folder, an update of it packed into a server folder, and a resource
// manager whose downloads read that folder (or the damaged bytes a test puts in their place).
class ResourceUpdateTest : public ::testing::Test {
 protected:
  ResourceUpdateTest() {
    packaged.Write("DataTable/LevelTable.txt", "packaged table");
    packaged.Write("Entity/Car.json", "{}");
    assets.SetRoot(packaged.path());
    resources.SetResourceMode(ResourceMode::Updatable);
    resources.SetCacheFolder(save.path() / "ResourceCache");
    resources.SetUpdatePrefixUri("http://server/Android");
    // Answers before it returns, with no thread or later update involved, so a whole check and
    // update runs inside one call. Each address is noted first, even when the answer is a failure.
    resources.SetDownloader([this](std::string uri, std::function<void(WebResponse)> done) {
      requests.push_back(uri);
      std::string name = uri.substr(std::string("http://server/").size());
      // Damaged bytes win over the file on disk and still count as a successful download, so the
      // manager itself has to notice that they are wrong.
      if (auto it = served.find(name); it != served.end()) return done(WebResponse{true, it->second, {}});
      std::filesystem::path file = server.path() / name;
      if (!std::filesystem::exists(file)) return done(WebResponse{false, {}, "404"});
      done(WebResponse{true, ReadFile(file), {}});
    });
  }

  // Packs content holding `table` as its level table, with the car prefab beside it.
  VersionInfo Publish(std::string_view table, int version) {
    TempFolder content;
    content.Write("DataTable/LevelTable.txt", table);
    content.Write("Entity/Car.json", R"({"updated": true})");
    std::string error;
    // The function passed in gives the bytes back unchanged. The content folder is temporary and
    // goes away on return; what stays is the packed output in the server folder.
    EXPECT_TRUE(ResourcePacker::Pack(
        content.path(), server.path(), [](std::string b) { return b; }, version, error))
        << error;
    // Read from the top of the server folder, while the lists and packages the manager asks for
    // lie under Android.
    return *VersionInfo::Parse(ReadFile(server.path() / "version.txt"));
  }

  // The whole check, the way the boot drives it; the result of the resource update.
  std::optional<bool> RunUpdate(const VersionInfo& info) {
    // Stays empty if no callback arrives, so a check that silently stops is equal to neither true
    // nor false in the tests.
    std::optional<bool> result;
    auto checkAndUpdate = [&] {
      resources.CheckResources([&](int count, std::int64_t) {
        if (count == 0) {
          // With nothing to fetch the update counts as successful, and UpdateResources is not
          // called at all.
          result = true;
          return;
        }
        resources.UpdateResources([&](bool ok) { result = ok; });
      });
    };
    // A list that is already current is not downloaded again. Otherwise the same check runs as the
    // success callback of the list download.
    if (resources.CheckVersionList(info.InternalResourceVersion) == CheckVersionListResult::Updated) {
      checkAndUpdate();
    } else {
      // The callbacks refer to locals of this function, so they have to run before it returns; the
      // downloader's immediate answers see to that.
      resources.UpdateVersionList(info, checkAndUpdate, [&](const std::string& reason) {
        listFailure = reason;
        result = false;
      });
    }
    return result;
  }

  // Initialises a fresh manager on the same cache, as the next start of the game does.
  std::string TableAfterRestart() {
    // Takes away whatever is mounted, so the text read below can come only from the packaged
    // folder or from what the new manager mounts.
    assets.Mount(nullptr);
    // No downloader is given to it: it has to work from the cache alone. What it mounts stays on
    // the shared registry after it is destroyed, so a test can go on reading other assets.
    ResourceManager next(assets);
    next.SetResourceMode(ResourceMode::Updatable);
    next.SetCacheFolder(save.path() / "ResourceCache");
    bool ready = false;
    next.InitResources([&] { ready = true; });
    next.Update();
    EXPECT_TRUE(ready);
    auto text = assets.LoadText(kTableAddress);
    // An empty string stands for a missing table; no test publishes an empty one.
    return text ? *text : std::string();
  }

  std::vector<std::filesystem::path> CacheFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error code keeps a missing cache folder from throwing; the result is then an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(save.path() / "ResourceCache", ec)) {
      // Paths are relative to the cache folder, so a test can compare the start of a file name
      // directly.
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(save.path() / "ResourceCache"));
    }
    return files;
  }

  bool HasTemporaryFiles() const {
    for (const auto& file : CacheFiles()) {
      if (file.string().ends_with(ResourceManager::kTemporarySuffix)) return true;
    }
    return false;
  }

  LogCapture log;
  TempFolder packaged, server, save;
  engine::AssetRegistry assets;
  // Refers to the registry above, so it has to come after it.
  ResourceManager resources{assets};
  std::vector<std::string> requests;
  std::map<std::string, std::string> served;  // bytes served instead of the file's
  std::string listFailure;
};

TEST_F(ResourceUpdateTest, AnUpdateIsDownloadedVerifiedKeptAndMountedOverThePackage) {
  VersionInfo info = Publish("updated table", 7);
  EXPECT_EQ(RunUpdate(info), true);
  EXPECT_EQ(TableAfterRestart(), "updated table");
  // Read from what the restart mounted, to see that the second package arrived along with the
  // table's.
  EXPECT_EQ(*assets.LoadText("Assets/MainGame/Entity/Car.json"), R"({"updated": true})");
  EXPECT_FALSE(HasTemporaryFiles());

  requests.clear();
  EXPECT_EQ(resources.CheckVersionList(7), CheckVersionListResult::Updated);
  // Starts at a value no check can give, so a callback that did not run would not pass for
  // "nothing to update".
  int toUpdate = -1;
  resources.CheckResources([&](int count, std::int64_t) { toUpdate = count; });
  EXPECT_EQ(toUpdate, 0) << "nothing changed, nothing to fetch";
  EXPECT_TRUE(requests.empty());
}

TEST_F(ResourceUpdateTest, ANewVersionFetchesOnlyTheChangedPackageAndDropsTheOldOne) {
  EXPECT_EQ(RunUpdate(Publish("first", 1)), true);
  requests.clear();
  EXPECT_EQ(RunUpdate(Publish("second", 2)), true);
  // The car prefab is the same in both versions, so its package is not asked for again. The list
  // has to come first, as it tells which packages changed.
  ASSERT_EQ(requests.size(), 2u) << "the list and the table's package";
  EXPECT_NE(requests[1].find("DataTable."), std::string::npos);
  EXPECT_EQ(TableAfterRestart(), "second");
  EXPECT_EQ(CacheFiles().size(), 3u) << "the list and two packages; the first table's package is gone";
}

TEST_F(ResourceUpdateTest, ADownloadThatDoesNotMatchIsDiscardedAndTheLastCompleteUpdateStays) {
  EXPECT_EQ(RunUpdate(Publish("good", 1)), true);
  VersionInfo next = Publish("newer", 2);
  // Published once, outside the loop: every case tries the same update again after the one before
  // it failed.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
  };
  const Case cases[] = {
      {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"one byte changed",
       [](std::string b) {
         // Flipping bits with a value other than zero is sure to change the byte while the length
         // stays the same, so the size alone can't give it away.
         b[b.size() / 2] ^= 0x5A;
         return b;
       }},
      {"not compressed", [](std::string) { return std::string(400, 'x'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    served.clear();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.path() / "Android")) {
      std::string name = entry.path().lexically_relative(server.path()).generic_string();
      // Only the table's packages are damaged. The version list arrives whole, so the failure
      // comes from checking a package and not from the list.
      if (entry.is_regular_file() && name.find("/DataTable.") != std::string::npos) {
        served[name] = c.damage(ReadFile(entry.path()));
      }
    }
    // Guards the loop above: if no name matched, the update would run undamaged.
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(RunUpdate(next), false);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"DataTable", "discarded"}));
    EXPECT_FALSE(HasTemporaryFiles());
    EXPECT_EQ(TableAfterRestart(), "good") << "the version list is only kept once every package arrived";
  }
}

TEST_F(ResourceUpdateTest, ADamagedVersionListDownloadFailsTheUpdate) {
  VersionInfo info = Publish("table", 3);
  // Replaces the list under the name the manager will ask for, which is made from the hash in the
  // version document.
  served["Android/" + VersionList::RemoteListName(info.VersionListHashCode)] = "garbage";
  EXPECT_EQ(RunUpdate(info), false);
  EXPECT_NE(listFailure.find("does not match"), std::string::npos) << listFailure;
  // The failed list leaves nothing to mount, so the game falls back to its packaged content.
  EXPECT_EQ(TableAfterRestart(), "packaged table");
}

TEST_F(ResourceUpdateTest, ADamagedCachedPackageIsDeletedAndThePackagedContentPlays) {
  EXPECT_EQ(RunUpdate(Publish("updated", 1)), true);
  std::filesystem::path table;
  for (const auto& file : CacheFiles()) {
    if (file.string().starts_with("DataTable.")) table = save.path() / "ResourceCache" / file;
  }
  ASSERT_FALSE(table.empty());
  std::string bytes = ReadFile(table);
  // A single flipped bit, with the file's length unchanged, must be enough for the package to be
  // refused.
  bytes[10] ^= 1;
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the restart reads them.
  std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes;

  EXPECT_EQ(TableAfterRestart(), "packaged table") << "half an update is never mounted";
  EXPECT_FALSE(std::filesystem::exists(table));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"DataTable", "damaged"}));

  int toUpdate = 0;
  // This is the manager that made the update, not the one that found the damage. It has to notice
  // by itself that the file is gone from the cache.
  resources.CheckVersionList(1);
  resources.CheckResources([&](int count, std::int64_t) { toUpdate = count; });
  EXPECT_EQ(toUpdate, 1) << "the next check fetches the deleted package again";
}

TEST_F(ResourceUpdateTest, ThePackageModeNeitherReadsNorMountsTheCache) {
  EXPECT_EQ(RunUpdate(Publish("updated", 1)), true);
  assets.Mount(nullptr);
  // The mode is left at its default, although the cache folder is set and holds a complete update.
  ResourceManager packagedOnly(assets);
  packagedOnly.SetCacheFolder(save.path() / "ResourceCache");
  bool ready = false;
  packagedOnly.InitResources([&] { ready = true; });
  packagedOnly.Update();
  EXPECT_TRUE(ready);
  EXPECT_EQ(*assets.LoadText(kTableAddress), "packaged table");
}

}  // namespace
