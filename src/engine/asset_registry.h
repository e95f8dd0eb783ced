#pragma once
// AssetRegistry: reads an asset once and caches it. Assets are named by their addresses
// ("Assets/MainGame/DataTable/LevelTable.txt"); the leading "Assets/MainGame/" maps onto the
// content root folder, which the command line can move. Paths that try to leave the root
// ("..", absolute paths) are refused, so data can never make the game read outside its content.
// On top of the text it caches parsed JSON documents and parsed prefabs, so a prefab spawned a
// hundred times is read and checked once. Failures are logged and not cached: fixing the file and
// asking again works. It does not watch the disk; Clear() after the content changed.
// A verified resource update is mounted over the folder: an address the overlay holds is read
// from it, every other from the folder.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class LoadErrors;
class Prefab;

class AssetRegistry {
 public:
  AssetRegistry();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The file behind an address, or nothing for an address outside the content root.
  std::optional<std::filesystem::path> Resolve(std::string_view address) const;
  bool Exists(std::string_view address) const;
  // The asset's bytes, read on first use; null when it does not exist (logged once per call).
  std::shared_ptr<const std::string> LoadText(std::string_view address);
  // The asset parsed as JSON; null when missing, malformed or holding a number no double holds
  // (logged with the line and column or the number).
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view address);
  // The prefab at a prefab address; null when missing or malformed (every problem logged, and
  // the prefab's data errors also added to `errors`).
  std::shared_ptr<const Prefab> LoadPrefab(std::string_view address);
  std::shared_ptr<const Prefab> LoadPrefab(std::string_view address, LoadErrors& errors);
  // Content-relative address ("DataTable/LevelTable.txt") → bytes.
  using Overlay = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;
  // Replaces the overlay (null for none) and forgets every cached asset.
  void Mount(std::shared_ptr<const Overlay> overlay);
  std::size_t overlaySize() const { return overlay_ ? overlay_->size() : 0; }

  // Forgets every cached asset (after the content on disk changed).
  void Clear();

  // The file address of a prefab: "Entity/Level/Level_1" is the file "Entity/Level/Level_1.json";
  // an address that names its own extension is kept as it is.
  static std::string PrefabFileAddress(std::string_view address);

  // The folder prefix every address starts with.
  static constexpr std::string_view kAddressPrefix = "Assets/MainGame/";

 private:
  std::optional<std::string> ReadFile(std::string_view address) const;
  const std::string* FindInOverlay(std::string_view address) const;
  std::shared_ptr<const nlohmann::json> ParseFile(std::string_view address) const;

  std::filesystem::path root_;
  std::shared_ptr<const Overlay> overlay_;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> texts_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsons_;
  std::unordered_map<std::string, std::shared_ptr<const Prefab>> prefabs_;
};

}  // namespace engine
