/*
 * Reads a cell's occupant from text, either an actor number alone or actor and color joined by an
 * underscore, and gives nothing for malformed text.
 */
#include "game/world/follower_cell_info.h"

#include <charconv>

namespace game {

namespace {

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts a minus sign and stops quietly at the first non-digit, so "-3" and "12a"
  // are refused here.
  if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FollowerCellInfo::Occupant> FollowerCellInfo::ParseActIdColorId(std::string_view text) {
  const std::size_t split = text.find('_');
  std::optional<int> actor = WholeNumber(text.substr(0, split));
  if (!actor) return std::nullopt;
  // "7" gives actor 7 with color 0 and "7_2" gives color 2, while "7_" fails on its empty color.
  if (split == std::string_view::npos) return Occupant{*actor, 0};
  std::optional<int> color = WholeNumber(text.substr(split + 1));
  if (!color) return std::nullopt;
  return Occupant{*actor, *color};
}

}  // namespace game
