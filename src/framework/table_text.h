#pragma once
// The line rules of the framework's table text (data tables and the config file): lines end
// with "\n", "\r" or both; empty lines and lines whose first character is "#" (headers and
// column notes) carry no row. A UTF-8 byte-order mark at the very start, which spreadsheet
// exports like to add, is skipped so that it cannot hide the first comment. Splitting a row
// into cells is TextRowReader's job.

#include <functional>
#include <string_view>

namespace framework {

// Calls `row` for each row line in order; stops and returns false as soon as `row` does.
bool ForEachRowLine(std::string_view text, const std::function<bool(std::string_view line)>& row);

}  // namespace framework
