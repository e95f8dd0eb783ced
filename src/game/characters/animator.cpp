/*
 * Keeps one entry per parameter name, found by a linear search: SetFloat overwrites an existing
 * entry or appends a new one, and GetFloat reads it without adding anything.
 */
#include "game/characters/animator.h"

#include <algorithm>

namespace game {

void Animator::SetFloat(std::string_view name, float value) {
  auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == values_.end()) {
    values_.emplace_back(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
  return it == values_.end() ? 0.0f : it->second;
}

}  // namespace game
