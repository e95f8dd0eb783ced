#pragma once
// The hash code of a resource or a version list: its CRC-32, as the signed int the version
// documents store. It detects damage and half-written files, not tampering.

#include <string>
#include <string_view>

namespace framework::ResourceHash {

int HashCode(std::string_view bytes);
// Eight lower-case hex digits of the hash, for file names on the update server.
std::string HashName(int hashCode);

}  // namespace framework::ResourceHash
