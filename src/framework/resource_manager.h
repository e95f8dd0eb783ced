#pragma once
// ResourceManager: the game's way to its content. In the package mode, the one this build
// plays in, every asset ships in the content folder and is read through the engine's asset
// registry: InitResources() checks that the folder is there and completes on a later Update(),
// and LoadAsset() reads an asset on a later Update(), handing its bytes or a failure message to
// the caller's callbacks together with the caller's user data.
//
// The updatable modes fetch a version list and changed resources from a hot-update server
// before anything loads. That check and download are not part of this build: the manager
// accepts the mode but refuses to initialise in it, so a game set up for updates fails loudly
// instead of silently playing from the package.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/user_data.h"

namespace engine {
class AssetRegistry;
}

namespace framework {

enum class ResourceMode { Package, Updatable, UpdatableWhilePlaying };

std::string_view ResourceModeName(ResourceMode mode);

class ResourceManager {
 public:
  using LoadAssetSuccess = std::function<void(const std::string& assetName, std::shared_ptr<const std::string> bytes,
                                              const UserData& userData)>;
  using LoadAssetFailure =
      std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>;

  explicit ResourceManager(engine::AssetRegistry& assets);

  ResourceMode resourceMode() const { return mode_; }
  // Only before InitResources(); false (with an error) afterwards.
  bool SetResourceMode(ResourceMode mode);

  // Starts initialising; `onComplete` runs on a later Update(). False (with an error) outside the
  // package mode or when initialisation has already begun.
  bool InitResources(std::function<void()> onComplete);
  bool resourcesReady() const { return ready_; }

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

  std::string FileAddress(std::string_view assetName) const;

  engine::AssetRegistry& assets_;
  ResourceMode mode_ = ResourceMode::Package;
  bool initStarted_ = false;
  bool ready_ = false;
  std::function<void()> onInitComplete_;
  std::vector<Load> loads_;
};

}  // namespace framework
