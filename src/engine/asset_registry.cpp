/*
 * Finds content by address, reads it and keeps the results for later requests. A read looks in the
 * mounted overlay first and then on disk under the root folder. Texts, JSON documents and prefabs
 * have separate caches keyed by the address as given; loaders return shared pointers, or null on
 * failure, and a failure is not cached, so the next call tries again. Changing the root or the
 * overlay empties the caches, whose entries came from the earlier source.
 */
#include "engine/asset_registry.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/load_errors.h"
#include "engine/log.h"
#include "engine/prefab.h"

namespace engine {

namespace {
// Content sits beside the sources; ARENA_ASSETS (or the command line) points elsewhere.
std::filesystem::path DefaultRoot() {
  if (const char* env = std::getenv("ARENA_ASSETS")) return env;
  // A relative path, so it depends on the working directory of the process.
  return "assets/MainGame";
}
}  // namespace

AssetRegistry::AssetRegistry() : root_(DefaultRoot()) {}

void AssetRegistry::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  Clear();
}

// Drops only the registry's share of each entry; a document or prefab that a caller still holds
// stays valid.
void AssetRegistry::Clear() {
  texts_.clear();
  jsons_.clear();
  prefabs_.clear();
}

std::optional<std::filesystem::path> AssetRegistry::Resolve(std::string_view address) const {
  std::string_view relative = address;
  if (relative.starts_with(kAddressPrefix)) relative.remove_prefix(kAddressPrefix.size());
  // Normalising must come before the test below: "a/../../b" becomes "../b" and is refused, while
  // "a/../b" becomes "b" and passes. It works on the text alone, so the file need not exist.
  std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  // The empty test goes first because an empty path has no first element to read.
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
  return root_ / rel;
}

// A null overlay unmounts the current one, as lookups treat null like an empty overlay.
void AssetRegistry::Mount(std::shared_ptr<const Overlay> overlay) {
  overlay_ = std::move(overlay);
  Clear();
}

const std::string* AssetRegistry::FindInOverlay(std::string_view address) const {
  if (!overlay_ || overlay_->empty()) return nullptr;
  std::string_view relative = address;
  if (relative.starts_with(kAddressPrefix)) relative.remove_prefix(kAddressPrefix.size());
  // Overlay keys must therefore be normalised, use forward slashes and leave out the address
  // prefix, or they are not found. The pointer returned belongs to the overlay.
  auto it = overlay_->find(std::filesystem::path(relative).lexically_normal().generic_string());
  return it == overlay_->end() ? nullptr : it->second.get();
}

bool AssetRegistry::Exists(std::string_view address) const {
  if (FindInOverlay(address)) return true;
  auto path = Resolve(address);
  std::error_code ec;
  // The error code keeps a file system failure from throwing; it counts as not existing, and so
  // does a folder.
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> AssetRegistry::ReadFile(std::string_view address) const {
  if (const std::string* mounted = FindInOverlay(address)) return *mounted;
  auto path = Resolve(address);
  if (!path) {
    Log::Error("Asset address '{0}' is outside the content folder.", address);
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, without line end translation.
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Error("Asset '{0}' not found at '{1}'.", address, path->string());
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

std::shared_ptr<const std::string> AssetRegistry::LoadText(std::string_view address) {
  std::string key(address);
  // The same file asked for with and without the address prefix takes two entries, since the key
  // is not normalised.
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  auto bytes = ReadFile(address);
  if (!bytes) return nullptr;
  auto text = std::make_shared<const std::string>(std::move(*bytes));
  texts_.emplace(std::move(key), text);
  return text;
}

std::shared_ptr<const nlohmann::json> AssetRegistry::ParseFile(std::string_view address) const {
  auto bytes = ReadFile(address);
  if (!bytes) return nullptr;
  try {
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(*bytes));
  } catch (const nlohmann::json::exception& error) {
    // A syntax fault or a number beyond a double (1e400); the library's message carries the
    // line and column or the offending text.
    Log::Error("Asset '{0}' is not valid JSON: {1}", address, error.what());
    return nullptr;
  }
}

std::shared_ptr<const nlohmann::json> AssetRegistry::LoadJson(std::string_view address) {
  std::string key(address);
  if (auto it = jsons_.find(key); it != jsons_.end()) return it->second;
  auto document = ParseFile(address);
  if (document) jsons_.emplace(std::move(key), document);
  return document;
}

std::string AssetRegistry::PrefabFileAddress(std::string_view address) {
  // Only the last path segment is searched for a dot, so "v1.2/Shop" becomes "v1.2/Shop.json" and
  // "Shop.prefab" stays as it is. Without a slash, rfind gives npos, and adding 1 wraps it to 0,
  // which takes the whole address.
  std::string_view file = address.substr(address.rfind('/') + 1);
  std::string out(address);
  if (file.find('.') == std::string_view::npos) out += ".json";
  return out;
}

std::shared_ptr<const Prefab> AssetRegistry::LoadPrefab(std::string_view address) {
  LoadErrors errors;
  return LoadPrefab(address, errors);
}

std::shared_ptr<const Prefab> AssetRegistry::LoadPrefab(std::string_view address, LoadErrors& errors) {
  std::string key(address);
  // A cached prefab returns without touching errors, so only a call that really parses can add to
  // them.
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second;
  // The prefab keeps its own document; caching the text or the JSON as well would only
  // keep a broken file's bytes around after it is fixed.
  auto document = ParseFile(PrefabFileAddress(address));
  if (!document) return nullptr;
  auto prefab = Prefab::Parse(key, document, errors);
  if (!prefab) return nullptr;
  prefabs_.emplace(std::move(key), prefab);
  return prefab;
}

}  // namespace engine
