/*
 * Turns the five numbers into indented JSON and back. Parsing is all or nothing: text that is no
 * JSON object, a member that is absent or not a whole number, or a negative length gives nothing,
 * so a caller never gets a half-filled record.
 */
#include "framework/version_info.h"

#include <nlohmann/json.hpp>

namespace framework {

namespace {

// Reads through long long so that a value beyond int is refused instead of narrowed: 2147483648
// gives nothing. 3.0 is refused too, because the JSON library holds it as a float.
std::optional<int> Member(const nlohmann::json& document, const char* name) {
  auto it = document.find(name);
  if (it == document.end() || !it->is_number_integer()) return std::nullopt;
  auto value = it->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string VersionInfo::ToText() const {
  nlohmann::json document = {{"InternalResourceVersion", InternalResourceVersion},
                             {"VersionListLength", VersionListLength},
                             {"VersionListHashCode", VersionListHashCode},
                             {"VersionListZipLength", VersionListZipLength},
                             {"VersionListZipHashCode", VersionListZipHashCode}};
  return document.dump(2) + "\n";
}

std::optional<VersionInfo> VersionInfo::Parse(std::string_view text) {
  // With exceptions switched off, malformed text yields a discarded value, which the object test
  // below turns away.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  VersionInfo info;
  std::optional<int> members[] = {Member(document, "InternalResourceVersion"), Member(document, "VersionListLength"),
                                  Member(document, "VersionListHashCode"), Member(document, "VersionListZipLength"),
                                  Member(document, "VersionListZipHashCode")};
  for (const auto& m : members) {
    if (!m) return std::nullopt;
  }
  info.InternalResourceVersion = *members[0];
  info.VersionListLength = *members[1];
  info.VersionListHashCode = *members[2];
  info.VersionListZipLength = *members[3];
  info.VersionListZipHashCode = *members[4];
  // Only lengths have a lower bound; a hash code may be negative.
  if (info.VersionListLength < 0 || info.VersionListZipLength < 0) return std::nullopt;
  return info;
}

}  // namespace framework
