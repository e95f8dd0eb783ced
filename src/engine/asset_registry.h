#pragma once
// AssetRegistry: reads an asset once and caches it. Assets are named by their addresses
// ("Assets/MainGame/DataTable/LevelTable.txt"); the leading "Assets/MainGame/" maps onto the
// content root folder, which the command line can move. Paths that try to leave the root
// ("..", absolute paths) are refused, so data can never make the game read outside its content.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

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
  // Forgets every cached asset (after the content on disk changed).
  void Clear() { texts_.clear(); }

  // The folder prefix every address starts with.
  static constexpr std::string_view kAddressPrefix = "Assets/MainGame/";

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> texts_;
};

}  // namespace engine
