/*
 * Records and logs load errors, and builds the JSON pointers that locate them.
 */
#include "engine/load_errors.h"

#include "engine/log.h"

namespace engine {

void LoadErrors::Add(std::string_view asset, std::string_view pointer, std::string_view message) {
  std::string line(asset);
  line += ": ";
  // An empty pointer, meaning the whole document, is shown as "/".
  line += pointer.empty() ? std::string_view("/") : pointer;
  line += ": ";
  line += message;
  Log::Error(line);
  lines_.push_back(std::move(line));
}

void AppendPointer(std::string& pointer, std::string_view key) {
  pointer += '/';
  for (char c : key) {
    // Escaping keeps the key "a/b" one step: it is appended as "/a~1b".
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

void AppendPointer(std::string& pointer, std::size_t index) {
  pointer += '/';
  pointer += std::to_string(index);
}

}  // namespace engine
