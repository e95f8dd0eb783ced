#pragma once
// ResourceManager: the game's way to its content. Every asset ships in the content folder and
// is read through the engine's asset registry. LoadAsset() reads an asset on a later Update(),
// handing its bytes or a failure message to the caller's callbacks with the caller's user data.
//
// In the package mode InitResources() only checks that the folder is there. In the updatable
// modes the manager also keeps a resource cache in the save folder: the version list of the
// last complete update and its packages, each file named by its hash. The hot-update check
// drives it step by step (CheckVersionList, UpdateVersionList, CheckResources,
// UpdateResources; every download verified by length and hash, written under a temporary name
// and renamed only once whole and right); InitResources() then reads the cached list's
// packages, verifies each, and mounts their assets over the content folder. A damaged cache is
// not used: the bad file is deleted, the packaged content plays, and the next check fetches it
// again. A version list is only kept once all its packages are in the cache, so a failed update
// leaves the last complete one in use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/load_resource_agent_helper.h"
#include "framework/resource_package.h"
#include "framework/user_data.h"
#include "framework/version_info.h"
#include "framework/version_list.h"
#include "framework/web_request_transport.h"

namespace engine {
class AssetRegistry;
}

namespace framework {

enum class ResourceMode { Package, Updatable, UpdatableWhilePlaying };
enum class CheckVersionListResult { Updated, NeedUpdate };

std::string_view ResourceModeName(ResourceMode mode);
std::optional<ResourceMode> ResourceModeFromName(std::string_view name);
std::string_view CheckVersionListResultName(CheckVersionListResult result);

class ResourceManager {
 public:
  using LoadAssetSuccess = std::function<void(const std::string& assetName, std::shared_ptr<const std::string> bytes,
                                              const UserData& userData)>;
  using LoadAssetFailure =
      std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>;
  using Downloader = std::function<void(std::string uri, std::function<void(WebResponse)> done)>;
  using Failure = std::function<void(const std::string& reason)>;

  // The cache's file of the version list; packages sit beside it.
  static constexpr std::string_view kVersionListFile = "VersionList.dat";
  static constexpr std::string_view kTemporarySuffix = ".download";
  // Downloads in flight at once: a small server drops connections beyond its queue.
  static constexpr int kParallelDownloads = 4;

  explicit ResourceManager(engine::AssetRegistry& assets);

  ResourceMode resourceMode() const { return mode_; }
  bool updatable() const { return mode_ != ResourceMode::Package; }
  // Only before InitResources(); false (with an error) afterwards.
  bool SetResourceMode(ResourceMode mode);
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  void SetDownloader(Downloader downloader) { downloader_ = std::move(downloader); }
  void SetLoadResourceAgentHelper(std::unique_ptr<LoadResourceAgentHelper> helper);
  // Where packages are downloaded from ("http://host/arena/Android").
  void SetUpdatePrefixUri(std::string uri) { updatePrefixUri_ = std::move(uri); }
  const std::string& updatePrefixUri() const { return updatePrefixUri_; }

  // Starts initialising; `onComplete` runs on a later Update(). False (with an error) when
  // initialisation has already begun.
  bool InitResources(std::function<void()> onComplete);
  bool resourcesReady() const { return ready_; }

  // Updated when the cache holds a whole version list of this resource version.
  CheckVersionListResult CheckVersionList(int internalResourceVersion);
  // Downloads the version list `info` describes; it is kept in memory until UpdateResources()
  // has all its packages.
  void UpdateVersionList(const VersionInfo& info, std::function<void()> onSuccess, Failure onFailure);
  // The packages of the current list the cache lacks (or holds damaged), with their compressed
  // size in all; answered at once.
  void CheckResources(const std::function<void(int count, std::int64_t zipLength)>& onComplete);
  // Downloads what CheckResources() found; `onComplete(true)` once every one is cached and the
  // list kept, false when any failed (the ones that arrived stay for the next try).
  void UpdateResources(std::function<void(bool success)> onComplete);

  // An asset address ("Assets/MainGame/Config/GameConfig.txt"); a prefab address without an
  // extension names its ".json" file.
  void LoadAsset(std::string assetName, LoadAssetSuccess onSuccess, LoadAssetFailure onFailure = {},
                 UserData userData = {});
  bool HasAsset(std::string_view assetName) const;

  // Completes the initialisation and the loads asked for before this call.
  void Update();

 private:
  struct Load {
    std::string assetName;
    LoadAssetSuccess onSuccess;
    LoadAssetFailure onFailure;
    UserData userData;
  };
  struct CachedRead {
    ResourceInfo info;
    bool done = false;
    bool good = false;
  };

  std::string FileAddress(std::string_view assetName) const;
  std::filesystem::path CacheFile(const ResourceInfo& resource) const;
  std::optional<VersionList> ReadCachedList() const;
  bool CachedFileIsGood(const ResourceInfo& resource) const;
  void DownloadNext();
  void OnResourceDownloaded(const ResourceInfo& resource, const WebResponse& response);
  void FinishResourceUpdate();
  void RemoveStalePackages(const VersionList& list) const;
  void StartCachedReads();
  void OnCachedRead(const std::filesystem::path& file, const std::string& stored, const std::string& package);
  void OnCachedReadFailed(const std::filesystem::path& file, const std::string& message);
  CachedRead* FindRead(const std::filesystem::path& file);
  void FinishCachedReads();
  void CompleteInit();

  engine::AssetRegistry& assets_;
  ResourceMode mode_ = ResourceMode::Package;
  std::filesystem::path cacheFolder_;
  Downloader downloader_;
  std::unique_ptr<LoadResourceAgentHelper> agent_;
  std::string updatePrefixUri_;
  bool initStarted_ = false;
  bool readsStarted_ = false;
  bool ready_ = false;
  std::function<void()> onInitComplete_;
  std::vector<Load> loads_;

  std::optional<VersionList> currentList_;  // the list being checked or updated
  std::vector<ResourceInfo> toUpdate_;
  std::size_t nextDownload_ = 0;
  int downloadsLeft_ = 0;
  int downloadsFailed_ = 0;
  std::function<void(bool)> onUpdateComplete_;

  std::vector<CachedRead> cachedReads_;
  ResourcePackage::Assets mounted_;
};

}  // namespace framework
