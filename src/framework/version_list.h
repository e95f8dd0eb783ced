#pragma once
// VersionList: what one resource version consists of, the list of its resource packages with
// each package's stored length and hash code and its compressed length and hash code. The
// server serves it compressed; the resource cache keeps it inflated. Names are package names
// ("DataTable", "Entity/Level"), relative and never leaving their folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct ResourceInfo {
  std::string name;
  int length = 0;
  int hashCode = 0;
  int zipLength = 0;
  int zipHashCode = 0;

  bool operator==(const ResourceInfo&) const = default;
};

struct VersionList {
  int internalResourceVersion = 0;
  std::vector<ResourceInfo> resources;

  std::string ToText() const;
  // Nothing for text that is not a version list, or one naming a package outside its folder.
  static std::optional<VersionList> Parse(std::string_view text);

  // The file of a package in the cache, and on the server under the update prefix.
  static std::string CacheFileName(const ResourceInfo& resource);
  static std::string RemoteFileName(const ResourceInfo& resource);
  // The version list's own file on the server, named by its hash code.
  static std::string RemoteListName(int hashCode);
};

}  // namespace framework
