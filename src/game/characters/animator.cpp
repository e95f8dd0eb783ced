/*
 * Keeps three separate name-to-value lists, for floats, flags and triggers, all searched and
 * filled by the same small helpers. Writers add a name the first time they set it, while readers
 * never add one and fall back to 0 or false. A trigger is a flag that its consumer switches off.
 */
#include "game/characters/animator.h"

#include <algorithm>

namespace game {

namespace {

template <class T>
auto Entry(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
}

// The const twin serves the getters.
template <class T>
auto Entry(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
}

template <class T>
void Store(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
  // The search comes first so a name has one entry; a duplicate appended later would never be
  // found.
  auto it = Entry(list, name);
  if (it == list.end()) {
    list.emplace_back(std::string(name), value);
  } else {
    it->second = value;
  }
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) { Store(values_, name, value); }

float Animator::GetFloat(std::string_view name) const {
  auto it = Entry(values_, name);
  return it == values_.end() ? 0.0f : it->second;
}

void Animator::SetBool(std::string_view name, bool value) { Store(flags_, name, value); }

bool Animator::GetBool(std::string_view name) const {
  auto it = Entry(flags_, name);
  return it != flags_.end() && it->second;
}

// Setting a trigger twice before it is consumed still yields one play, since only a flag is kept
// and no count.
void Animator::SetTrigger(std::string_view name) { Store(triggers_, name, true); }

void Animator::ResetTrigger(std::string_view name) { Store(triggers_, name, false); }

bool Animator::GetTrigger(std::string_view name) const {
  auto it = Entry(triggers_, name);
  return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = Entry(triggers_, name);
  if (it == triggers_.end() || !it->second) return false;
  it->second = false;
  return true;
}

void Animator::Play(std::string_view state) {
  state_ = std::string(state);
  ++playCount_;
}

// Also forgets the state but leaves playCount_ alone, so a reader that compares counts does not
// take a swap for a jump.
void Animator::SetController(std::string_view name) {
  controller_ = name.empty() ? std::string(kDefaultController) : std::string(name);
  flags_.clear();
  triggers_.clear();
  state_.clear();
}

}  // namespace game
