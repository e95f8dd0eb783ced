#pragma once
// LoadErrors: the data errors met while loading one thing (a prefab, a record), each logged at
// once as "<asset>: <JSON pointer>: <what is wrong>" so an author can go straight to the value.
// Loading carries on after an error to report every problem in one pass; whoever loads decides
// at the end whether anything went wrong. It does not stop or undo anything itself.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LoadErrors {
 public:
  void Add(std::string_view asset, std::string_view pointer, std::string_view message);
  int count() const { return static_cast<int>(lines_.size()); }
  bool empty() const { return lines_.empty(); }
  // Every error line, in the order found.
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// Appends one key to a JSON pointer, escaping "~" and "/" as the pointer syntax requires.
void AppendPointer(std::string& pointer, std::string_view key);
void AppendPointer(std::string& pointer, std::size_t index);

}  // namespace engine
