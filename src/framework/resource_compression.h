#pragma once
// zlib compression of what the update server serves: resources and version lists travel
// compressed and are stored inflated.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace framework::ResourceCompression {

std::string Deflate(std::string_view bytes);
// The inflated bytes, or nothing when the input is not a zlib stream of exactly
// `expectedLength` bytes.
std::optional<std::string> Inflate(std::string_view compressed, std::size_t expectedLength);

}  // namespace framework::ResourceCompression
