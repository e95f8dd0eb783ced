/*
 * Converts between local paths and file URIs byte by byte. FileUri escapes the bytes of the
 * absolute path; FilePathFromUri checks scheme and host, then decodes the rest. HasUriScheme looks
 * only at the characters up to the first colon.
 */
#include "framework/file_uri.h"

#include <cctype>

namespace framework {

namespace {

constexpr std::string_view kFileScheme = "file://";

bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only the text is lowercased, so the prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string FileUri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(kFileScheme);
  // The bytes must be unsigned: a negative char is not valid input for isalnum, and its shift
  // would give a negative index into kHex.
  for (unsigned char c : std::filesystem::absolute(path).generic_string()) {
    if (Unreserved(c) || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space, 0x20, gives digits 2 and 0, hence "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::filesystem::path> FilePathFromUri(std::string_view uri) {
  if (!StartsWithNoCase(uri, kFileScheme)) return std::nullopt;
  std::string_view rest = uri.substr(kFileScheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  std::string_view encoded = rest.substr(slash);
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    // Both digits must lie inside the text: in "/a%4" the escape starts at 2 and 2 + 2 is not
    // below the size 4, so the URI is refused. "%41" gives 4 * 16 + 1 = 65, "A".
    int high = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
    int low = i + 2 < encoded.size() ? HexValue(encoded[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::filesystem::path(path);
}

bool HasUriScheme(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  // A slash before the colon ends the match, so "a/b:c" counts as a plain path.
  for (std::size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace framework
