#pragma once
// File URIs, the form in which a local file is named to the web request service
// ("file:///home/me/My%20Game/version.txt"): a path turned into a URI and back. Only local
// files are meant: a host other than "localhost" is not a local file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// "file://" and the absolute form of `path`, with every byte outside the unreserved set and
// "/" percent-encoded.
std::string FileUri(const std::filesystem::path& path);
// The local path a "file://" URI names, or nothing for another scheme, a remote host or a
// malformed escape.
std::optional<std::filesystem::path> FilePathFromUri(std::string_view uri);
// Whether the text starts with a URI scheme ("http:", "file:"), as opposed to a plain path.
bool HasUriScheme(std::string_view text);

}  // namespace framework
