/*
 * Runs three flows over one cache folder and one asset registry. The update flow sets currentList_
 * from the cache or a download, collects the packages the cache lacks in toUpdate_, downloads them
 * a few at a time and stores the list last. Start-up begins on the first Update() after
 * InitResources(), reads the cached list from disk again, checks its packages and mounts them
 * together or not at all. Asset loads wait in loads_ for the next Update(). Callbacks hold a plain
 * this and nothing is locked, so the manager must stay in place and be used from one thread.
 */
#include "framework/resource_manager.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/asset_registry.h"
#include "engine/log.h"
#include "framework/resource_compression.h"
#include "framework/resource_hash.h"

namespace framework {

using engine::Log;

namespace {

// Nothing means the file could not be opened; an empty file gives an empty string. A read that
// stops early gives fewer bytes, which callers catch by comparing lengths and hashes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// The cheap length test comes first, so bytes of the wrong size are never hashed. A negative
// length turns into a huge size_t and matches nothing.
bool Matches(std::string_view bytes, int length, int hashCode) {
  return bytes.size() == static_cast<std::size_t>(length) && ResourceHash::HashCode(bytes) == hashCode;
}

// Writes under a temporary name and renames over `file` only once the whole file is on disk,
// so a killed game never leaves a half-written file under the real name.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  // The temporary file sits in the same folder as the target, so the rename stays within one file
  // system.
  temporary += ResourceManager::kTemporarySuffix;
  {
    // The inner block closes the stream before the rename, because some platforms refuse to rename
    // an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // A failed open, write or flush all leave the stream in a failed state, so this one test
    // covers them, including a folder that could not be created above.
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

std::string JoinUri(std::string_view base, std::string_view name) {
  std::string out(base);
  if (!out.empty() && out.back() != '/') out += '/';
  return out + std::string(name);
}

}  // namespace

std::string_view ResourceModeName(ResourceMode mode) {
  switch (mode) {
    case ResourceMode::Package:
      return "Package";
    case ResourceMode::Updatable:
      return "Updatable";
    case ResourceMode::UpdatableWhilePlaying:
      return "UpdatableWhilePlaying";
  }
  return "Unknown";
}

std::optional<ResourceMode> ResourceModeFromName(std::string_view name) {
  // Compares with the names ResourceModeName gives, case included, so the two directions can not
  // drift apart. A new mode must be added to this list as well as to the switch.
  for (ResourceMode mode : {ResourceMode::Package, ResourceMode::Updatable, ResourceMode::UpdatableWhilePlaying}) {
    if (ResourceModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

std::string_view CheckVersionListResultName(CheckVersionListResult result) {
  return result == CheckVersionListResult::Updated ? "Updated" : "NeedUpdate";
}

ResourceManager::ResourceManager(engine::AssetRegistry& assets) : assets_(assets) {}

bool ResourceManager::SetResourceMode(ResourceMode mode) {
  if (initStarted_) {
    Log::Error("Can not change the resource mode to '{0}' after the resources were initialised.",
               ResourceModeName(mode));
    return false;
  }
  mode_ = mode;
  return true;
}

void ResourceManager::SetLoadResourceAgentHelper(std::unique_ptr<LoadResourceAgentHelper> helper) {
  agent_ = std::move(helper);
  // Without a helper, StartCachedReads reads the files itself, and no callbacks are needed.
  if (!agent_) return;
  agent_->onReadComplete = [this](const std::filesystem::path& file, std::string stored, std::string package) {
    OnCachedRead(file, stored, package);
  };
  agent_->onReadProgress = [](const std::filesystem::path&, float) {};
  agent_->onReadError = [this](const std::filesystem::path& file, const std::string& message) {
    OnCachedReadFailed(file, message);
  };
}

bool ResourceManager::InitResources(std::function<void()> onComplete) {
  if (initStarted_) {
    Log::Error("The resources are already being initialised.");
    return false;
  }
  // Only the request is recorded here; the work starts in Update(), so onComplete never runs
  // inside this call.
  initStarted_ = true;
  onInitComplete_ = std::move(onComplete);
  return true;
}

std::filesystem::path ResourceManager::CacheFile(const ResourceInfo& resource) const {
  return cacheFolder_ / VersionList::CacheFileName(resource);
}

std::optional<VersionList> ResourceManager::ReadCachedList() const {
  // Without a cache folder the path would be a bare file name, looked up in the working directory.
  if (cacheFolder_.empty()) return std::nullopt;
  std::optional<std::string> text = ReadWholeFile(cacheFolder_ / kVersionListFile);
  // A missing list is normal before the first update and stays quiet; only one that does not parse
  // is logged.
  if (!text) return std::nullopt;
  std::optional<VersionList> list = VersionList::Parse(*text);
  if (!list) Log::Error("The cached version list '{0}' is damaged; it is not used.", kVersionListFile);
  return list;
}

CheckVersionListResult ResourceManager::CheckVersionList(int internalResourceVersion) {
  std::optional<VersionList> cached = ReadCachedList();
  // The versions must be equal, not merely recent enough: a cached 12 does not serve a request for
  // 11. On NeedUpdate currentList_ keeps its old value, so UpdateVersionList must succeed before
  // CheckResources looks at the new list.
  if (cached && cached->internalResourceVersion == internalResourceVersion) {
    currentList_ = std::move(cached);
    return CheckVersionListResult::Updated;
  }
  return CheckVersionListResult::NeedUpdate;
}

void ResourceManager::UpdateVersionList(const VersionInfo& info, std::function<void()> onSuccess, Failure onFailure) {
  if (!downloader_) {
    onFailure("there is no downloader");
    return;
  }
  std::string uri = JoinUri(updatePrefixUri_, VersionList::RemoteListName(info.VersionListHashCode));
  // onSuccess and onFailure are called without a test for empty, so callers must supply both.
  downloader_(uri, [this, info, uri, onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](const WebResponse& response) {
    if (!response.success) return onFailure(response.errorMessage);
    if (!Matches(response.bytes, info.VersionListZipLength, info.VersionListZipHashCode)) {
      return onFailure("the downloaded version list '" + uri + "' does not match its length and hash");
    }
    std::optional<std::string> text =
        ResourceCompression::Inflate(response.bytes, static_cast<std::size_t>(info.VersionListLength));
    // The download was checked in its compressed form; this checks the inflated text against its
    // own length and hash before it is parsed.
    std::optional<VersionList> list = text && Matches(*text, info.VersionListLength, info.VersionListHashCode)
                                          ? VersionList::Parse(*text)
                                          : std::nullopt;
    // A list of another version would be cached as complete, yet CheckVersionList would go on
    // answering NeedUpdate for the version asked for.
    if (!list || list->internalResourceVersion != info.InternalResourceVersion) {
      return onFailure("the version list '" + uri + "' is damaged");
    }
    currentList_ = std::move(list);
    onSuccess();
  });
}

bool ResourceManager::CachedFileIsGood(const ResourceInfo& resource) const {
  std::error_code ec;
  std::filesystem::path file = CacheFile(resource);
  // The size test spares reading and hashing a file that is plainly wrong. On error file_size
  // returns the largest uintmax_t, which a length of -1 also converts to, so ec is tested as well.
  if (std::filesystem::file_size(file, ec) != static_cast<std::uintmax_t>(resource.length) || ec) return false;
  std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes && Matches(*bytes, resource.length, resource.hashCode);
}

// Reads and hashes each cached file of the right size before it returns, so the cost grows with
// the cache. Without a current list it reports 0 packages and 0 bytes, the same as for a complete
// cache.
void ResourceManager::CheckResources(const std::function<void(int, std::int64_t)>& onComplete) {
  toUpdate_.clear();
  std::int64_t zipLength = 0;
  if (currentList_) {
    for (const ResourceInfo& resource : currentList_->resources) {
      if (CachedFileIsGood(resource)) continue;
      toUpdate_.push_back(resource);
      zipLength += resource.zipLength;
    }
  }
  onComplete(static_cast<int>(toUpdate_.size()), zipLength);
}

void ResourceManager::UpdateResources(std::function<void(bool)> onComplete) {
  onUpdateComplete_ = std::move(onComplete);
  downloadsLeft_ = static_cast<int>(toUpdate_.size());
  downloadsFailed_ = 0;
  // A missing list counts as a failure, because an empty queue would otherwise pass for success
  // and FinishResourceUpdate would dereference an empty currentList_.
  if (!currentList_ || !downloader_) downloadsFailed_ = 1;
  // With nothing to download the update still goes through FinishResourceUpdate, which stores the
  // new list and removes stale packages.
  if (downloadsLeft_ == 0 || !downloader_) {
    FinishResourceUpdate();
    return;
  }
  nextDownload_ = 0;
  // Starts up to four chains; each finished download starts the next one. With 10 packages, 4
  // start here and the other 6 follow as places free up; with 2, the spare calls return at once.
  for (int i = 0; i < kParallelDownloads; ++i) DownloadNext();
}

void ResourceManager::DownloadNext() {
  if (nextDownload_ >= toUpdate_.size()) return;
  // The copy outlives toUpdate_, which is cleared at the end of the update. The index moves on
  // before the downloader runs, so a download that finishes inside that call does not fetch the
  // same package again.
  ResourceInfo resource = toUpdate_[nextDownload_++];
  downloader_(JoinUri(updatePrefixUri_, VersionList::RemoteFileName(resource)),
              [this, resource](const WebResponse& response) { OnResourceDownloaded(resource, response); });
}

void ResourceManager::OnResourceDownloaded(const ResourceInfo& resource, const WebResponse& response) {
  std::string problem;
  if (!response.success) {
    problem = response.errorMessage;
  } else if (!Matches(response.bytes, resource.zipLength, resource.zipHashCode)) {
    // The compressed bytes are checked before inflating, and the inflated bytes before writing, so
    // a package that fails either check never reaches the cache.
    problem = "the download does not match its length and hash";
  } else {
    std::optional<std::string> stored =
        ResourceCompression::Inflate(response.bytes, static_cast<std::size_t>(resource.length));
    if (!stored || !Matches(*stored, resource.length, resource.hashCode)) {
      problem = "the package does not match its length and hash";
    } else if (!WriteAtomically(CacheFile(resource), *stored)) {
      problem = "it could not be written into the resource cache";
    }
  }
  if (!problem.empty()) {
    Log::Error("Resource '{0}' was not updated: {1}; it is discarded.", resource.name, problem);
    // One failure does not stop the rest: the remaining packages are still fetched and leave less
    // for the next attempt.
    ++downloadsFailed_;
  }
  // Counts finished downloads, not started ones, so the update ends with the last answer even when
  // the queue ran dry earlier.
  if (--downloadsLeft_ == 0) {
    FinishResourceUpdate();
    return;
  }
  DownloadNext();
}

void ResourceManager::FinishResourceUpdate() {
  bool success = downloadsFailed_ == 0;
  // The list is written after the packages, since the next start takes the cached list as its
  // guide to what should be there.
  if (success && !WriteAtomically(cacheFolder_ / kVersionListFile, currentList_->ToText())) {
    Log::Error("The version list could not be written into the resource cache '{0}'.", cacheFolder_.string());
    success = false;
  }
  // Stale files go only after the new list is stored; removed earlier, they could still be named
  // by the list on disk.
  if (success) RemoveStalePackages(*currentList_);
  // Run CheckResources again before another UpdateResources: an empty queue counts as nothing
  // missing, even after a failed update.
  toUpdate_.clear();
  // The callback is moved to a local first, so it may itself start another update and set a new
  // onUpdateComplete_.
  if (auto done = std::move(onUpdateComplete_)) done(success);
}

void ResourceManager::RemoveStalePackages(const VersionList& list) const {
  // Any regular file under the cache folder that is not in this set gets deleted, leftover
  // temporary files included, so the folder must hold nothing else.
  std::set<std::filesystem::path> keep{cacheFolder_ / kVersionListFile};
  for (const ResourceInfo& resource : list.resources) keep.insert(CacheFile(resource));
  std::error_code ec;
  // Paths are collected first and deleted afterwards, because changing a directory while iterating
  // over it gives unspecified results.
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cacheFolder_, ec)) {
    if (entry.is_regular_file() && !keep.contains(entry.path())) stale.push_back(entry.path());
  }
  for (const auto& file : stale) std::filesystem::remove(file, ec);
}

void ResourceManager::StartCachedReads() {
  readsStarted_ = true;
  std::optional<VersionList> list = updatable() ? ReadCachedList() : std::nullopt;
  if (!list || list->resources.empty()) {
    CompleteInit();
    return;
  }
  // All reads are entered before the first one starts. The fallback below finishes each read on
  // the spot, and FinishCachedReads would take a partly filled list for the whole.
  for (const ResourceInfo& resource : list->resources) cachedReads_.push_back(CachedRead{resource});
  std::vector<std::filesystem::path> files;
  for (const CachedRead& read : cachedReads_) files.push_back(CacheFile(read.info));
  for (const auto& file : files) {
    if (agent_) {
      agent_->ReadPackageFile(file);
      continue;
    }
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (bytes) {
      OnCachedRead(file, *bytes, *bytes);
    } else {
      OnCachedReadFailed(file, "it can not be read");
    }
  }
}

ResourceManager::CachedRead* ResourceManager::FindRead(const std::filesystem::path& file) {
  auto it = std::find_if(cachedReads_.begin(), cachedReads_.end(),
                         [&](const CachedRead& read) { return !read.done && CacheFile(read.info) == file; });
  return it == cachedReads_.end() ? nullptr : &*it;
}

void ResourceManager::OnCachedRead(const std::filesystem::path& file, const std::string& stored,
                                   const std::string& package) {
  CachedRead* read = FindRead(file);
  if (!read) return;
  // The hash covers the bytes as stored on disk, while the parser gets the package bytes; in the
  // fallback without a helper both are the same.
  if (!Matches(stored, read->info.length, read->info.hashCode)) {
    return OnCachedReadFailed(file, "it does not match its length and hash");
  }
  std::string error;
  std::optional<ResourcePackage::Assets> assets = ResourcePackage::Parse(package, &error);
  if (!assets) return OnCachedReadFailed(file, error);
  // Set only after both checks, because OnCachedReadFailed looks the read up again and would
  // ignore one already done.
  read->done = true;
  read->good = true;
  // merge leaves an address that is already present untouched, so when two packages share one, the
  // package that finished first wins.
  mounted_.merge(*assets);
  FinishCachedReads();
}

void ResourceManager::OnCachedReadFailed(const std::filesystem::path& file, const std::string& message) {
  CachedRead* read = FindRead(file);
  if (!read) return;
  read->done = true;
  Log::Error("The cached resource '{0}' is damaged ({1}); it is deleted and will be downloaded again.", read->info.name,
             message);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  FinishCachedReads();
}

void ResourceManager::FinishCachedReads() {
  // Called after each settled read, but goes on only when the last one is in.
  if (!std::all_of(cachedReads_.begin(), cachedReads_.end(), [](const CachedRead& read) { return read.done; })) {
    return;
  }
  bool whole = std::all_of(cachedReads_.begin(), cachedReads_.end(), [](const CachedRead& read) { return read.good; });
  // Half an update could pair new tables with old prefabs: either the whole list or none.
  if (whole) {
    assets_.Mount(std::make_shared<const ResourcePackage::Assets>(std::move(mounted_)));
    Log::Info("Mounted {0} updated resource packages from the resource cache.", static_cast<int>(cachedReads_.size()));
  } else {
    Log::Error("The resource cache is incomplete; playing with the packaged resources.");
  }
  mounted_.clear();
  CompleteInit();
}

void ResourceManager::CompleteInit() {
  // Set before the callback, so code run from it already sees resourcesReady() as true.
  ready_ = true;
  if (auto done = std::move(onInitComplete_)) done();
}

void ResourceManager::LoadAsset(std::string assetName, LoadAssetSuccess onSuccess, LoadAssetFailure onFailure,
                                UserData userData) {
  loads_.push_back(Load{std::move(assetName), std::move(onSuccess), std::move(onFailure), std::move(userData)});
}

// Tries the exact address first, then the prefab file address; an empty string means neither
// exists.
std::string ResourceManager::FileAddress(std::string_view assetName) const {
  if (assets_.Exists(assetName)) return std::string(assetName);
  std::string prefab = engine::AssetRegistry::PrefabFileAddress(assetName);
  return assets_.Exists(prefab) ? prefab : std::string();
}

bool ResourceManager::HasAsset(std::string_view assetName) const { return !FileAddress(assetName).empty(); }

void ResourceManager::Update() {
  // A missing content folder is only logged; initialisation still goes on and completes.
  if (initStarted_ && !readsStarted_) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assets_.root(), ec)) {
      Log::Error("The content folder '{0}' does not exist; no asset will load.", assets_.root().string());
    }
    StartCachedReads();
  }

  std::vector<Load> due;
  // Loads requested from a callback land in the emptied loads_ and wait for the next Update(), so
  // the loop never walks a vector that is growing. Loads do not wait for ready_; they see whatever
  // the registry holds at this moment.
  due.swap(loads_);
  for (Load& load : due) {
    std::string address = FileAddress(load.assetName);
    std::shared_ptr<const std::string> bytes = address.empty() ? nullptr : assets_.LoadText(address);
    if (bytes) {
      if (load.onSuccess) load.onSuccess(load.assetName, std::move(bytes), load.userData);
      continue;
    }
    std::string error = address.empty() ? "the asset does not exist" : "the asset could not be read";
    Log::Error("Can not load asset '{0}': {1}.", load.assetName, error);
    if (load.onFailure) load.onFailure(load.assetName, error, load.userData);
  }
}

}  // namespace framework
