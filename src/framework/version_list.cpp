/*
 * Writes a version list as JSON, reads one back, and builds the file names that belong to its
 * packages. Parse checks the outer object first and then each entry, and a single bad entry
 * rejects the whole list, so a returned list has passed every check.
 */
#include "framework/version_list.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/resource_hash.h"

namespace framework {

namespace {

// A name must equal its own normalized form with forward slashes: "Entity/Level" passes, while
// "a/../b", "./a" and "../a" do not. The empty test comes first because an empty path has no first
// element to look at.
bool SafeName(const std::string& name) {
  std::filesystem::path path = std::filesystem::path(name).lexically_normal();
  return !name.empty() && !path.is_absolute() && *path.begin() != ".." && path.generic_string() == name;
}

bool ReadInt(const nlohmann::json& entry, const char* key, int& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  auto value = it->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string VersionList::ToText() const {
  nlohmann::json list = nlohmann::json::array();
  for (const ResourceInfo& r : resources) {
    list.push_back({{"Name", r.name},
                    {"Length", r.length},
                    {"HashCode", r.hashCode},
                    {"ZipLength", r.zipLength},
                    {"ZipHashCode", r.zipHashCode}});
  }
  return nlohmann::json{{"InternalResourceVersion", internalResourceVersion}, {"Resources", list}}.dump(1);
}

std::optional<VersionList> VersionList::Parse(std::string_view text) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  VersionList out;
  auto resources = document.find("Resources");
  if (!ReadInt(document, "InternalResourceVersion", out.internalResourceVersion) || resources == document.end() ||
      !resources->is_array()) {
    return std::nullopt;
  }
  for (const nlohmann::json& entry : *resources) {
    ResourceInfo r;
    // An entry that is not an object gets end() in place of a lookup, and the next line tests the
    // type again before it touches the iterator.
    auto name = entry.is_object() ? entry.find("Name") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string()) return std::nullopt;
    r.name = name->get<std::string>();
    if (!SafeName(r.name) || !ReadInt(entry, "Length", r.length) || !ReadInt(entry, "HashCode", r.hashCode) ||
        !ReadInt(entry, "ZipLength", r.zipLength) || !ReadInt(entry, "ZipHashCode", r.zipHashCode) || r.length < 0 ||
        r.zipLength < 0) {
      return std::nullopt;
    }
    out.resources.push_back(std::move(r));
  }
  return out;
}

// Here and in RemoteFileName the name carries the hash code of the inflated package, not the
// compressed one, so both names change together.
std::string VersionList::CacheFileName(const ResourceInfo& resource) {
  return resource.name + "." + ResourceHash::HashName(resource.hashCode) + ".pak";
}

std::string VersionList::RemoteFileName(const ResourceInfo& resource) {
  return resource.name + "." + ResourceHash::HashName(resource.hashCode) + ".dat";
}

std::string VersionList::RemoteListName(int hashCode) {
  return "VersionList." + ResourceHash::HashName(hashCode) + ".dat";
}

}  // namespace framework
