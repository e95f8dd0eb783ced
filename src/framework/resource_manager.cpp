#include "framework/resource_manager.h"

#include <filesystem>

#include "engine/asset_registry.h"
#include "engine/log.h"

namespace framework {

using engine::Log;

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

bool ResourceManager::InitResources(std::function<void()> onComplete) {
  if (mode_ != ResourceMode::Package) {
    Log::Error(
        "Can not initialise resources in the '{0}' mode: this build has no hot-update service, only the package.",
        ResourceModeName(mode_));
    return false;
  }
  if (initStarted_) {
    Log::Error("The resources are already being initialised.");
    return false;
  }
  initStarted_ = true;
  onInitComplete_ = std::move(onComplete);
  return true;
}

void ResourceManager::LoadAsset(std::string assetName, LoadAssetSuccess onSuccess, LoadAssetFailure onFailure,
                                UserData userData) {
  loads_.push_back(Load{std::move(assetName), std::move(onSuccess), std::move(onFailure), std::move(userData)});
}

std::string ResourceManager::FileAddress(std::string_view assetName) const {
  if (assets_.Exists(assetName)) return std::string(assetName);
  std::string prefab = engine::AssetRegistry::PrefabFileAddress(assetName);
  return assets_.Exists(prefab) ? prefab : std::string();
}

bool ResourceManager::HasAsset(std::string_view assetName) const { return !FileAddress(assetName).empty(); }

void ResourceManager::Update() {
  if (initStarted_ && !ready_) {
    ready_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets_.root(), ec)) {
      Log::Error("The content folder '{0}' does not exist; no asset will load.", assets_.root().string());
    }
    if (auto done = std::move(onInitComplete_)) done();
  }

  std::vector<Load> due;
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
