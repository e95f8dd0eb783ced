#include "engine/asset_registry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace {
// Content sits beside the sources; ARENA_ASSETS (or the command line) points elsewhere.
std::filesystem::path DefaultRoot() {
  if (const char* env = std::getenv("ARENA_ASSETS")) return env;
  return "assets/MainGame";
}
}  // namespace

AssetRegistry::AssetRegistry() : root_(DefaultRoot()) {}

void AssetRegistry::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  texts_.clear();
}

std::optional<std::filesystem::path> AssetRegistry::Resolve(std::string_view address) const {
  std::string_view relative = address;
  if (relative.starts_with(kAddressPrefix)) relative.remove_prefix(kAddressPrefix.size());
  std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
  return root_ / rel;
}

bool AssetRegistry::Exists(std::string_view address) const {
  auto path = Resolve(address);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::shared_ptr<const std::string> AssetRegistry::LoadText(std::string_view address) {
  std::string key(address);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  auto path = Resolve(address);
  if (!path) {
    Log::Error("Asset address '{0}' is outside the content folder.", key);
    return nullptr;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Error("Asset '{0}' not found at '{1}'.", key, path->string());
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto text = std::make_shared<const std::string>(bytes.str());
  texts_.emplace(std::move(key), text);
  return text;
}

}  // namespace engine
