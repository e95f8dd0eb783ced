#pragma once
// VersionInfo: the version document "version.txt" the hot-update server publishes, a JSON
// object of five whole numbers: the resource version it offers and the length and hash code
// of its version list, inflated and compressed. The packaging tool writes it, the resource
// check reads it.

#include <optional>
#include <string>
#include <string_view>

namespace framework {

struct VersionInfo {
  int InternalResourceVersion = 0;
  int VersionListLength = 0;
  int VersionListHashCode = 0;
  int VersionListZipLength = 0;
  int VersionListZipHashCode = 0;

  std::string ToText() const;
  // Nothing for text that is not such an object (a missing member, a fraction, a negative length).
  static std::optional<VersionInfo> Parse(std::string_view text);
};

}  // namespace framework
