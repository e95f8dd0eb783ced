/*
 * Cuts the text into views without copying and hands on those that are rows.
 */
#include "framework/table_text.h"

namespace framework {

bool ForEachRowLine(std::string_view text, const std::function<bool(std::string_view line)>& row) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // Drops one end character, so "\r\n" yields an extra empty line, which is skipped below.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (!row(line)) return false;
  }
  return true;
}

}  // namespace framework
