#pragma once
// ResourcePackage: the file format of one resource package, the assets of one content folder
// in one file. It starts with "ARPK", a format number and the entry count, then each entry's
// address (relative to the content root, "DataTable/LevelTable.txt") and bytes, each behind its
// length as a little-endian 32-bit number. A package is padded with zero bytes to at least
// kMinimumSize, so the stored format's coded head always fits inside it. It only turns assets
// into bytes and back; hashing, compression and coding are separate steps.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace framework::ResourcePackage {

inline constexpr std::size_t kMinimumSize = 256;

using Assets = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

std::string Build(const Assets& assets);
// The assets of a package, or nothing (with the reason in `error`) for bytes that are not one:
// a wrong header, a length past the end, an address that leaves the content root, or bytes
// other than padding after the last entry.
std::optional<Assets> Parse(std::string_view bytes, std::string* error = nullptr);

}  // namespace framework::ResourcePackage
