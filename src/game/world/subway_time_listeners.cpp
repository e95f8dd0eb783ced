#include "game/world/subway_time_listeners.h"

#include <algorithm>

namespace game {

std::vector<std::pair<const void*, SubwayTimeListeners::Listener>>& SubwayTimeListeners::List() {
  static std::vector<std::pair<const void*, Listener>> listeners;
  return listeners;
}

void SubwayTimeListeners::Add(const void* owner, Listener listener) {
  Remove(owner);
  List().emplace_back(owner, std::move(listener));
}

void SubwayTimeListeners::Remove(const void* owner) {
  std::erase_if(List(), [owner](const auto& entry) { return entry.first == owner; });
}

bool SubwayTimeListeners::Has(const void* owner) {
  return std::ranges::any_of(List(), [owner](const auto& entry) { return entry.first == owner; });
}

std::optional<int>& SubwayTimeListeners::LatestCount() {
  static std::optional<int> latest;
  return latest;
}

void SubwayTimeListeners::Remember(int seconds) { LatestCount() = seconds; }

std::optional<int> SubwayTimeListeners::Latest() { return LatestCount(); }

void SubwayTimeListeners::Forget() { LatestCount().reset(); }

void SubwayTimeListeners::Tell(int seconds) {
  Remember(seconds);
  // A listener may leave while the others are told (a level hidden from within a call), so
  // the copy is told, each only while it is still listed.
  std::vector<std::pair<const void*, Listener>> listeners = List();
  for (auto& [owner, listener] : listeners) {
    if (Has(owner) && listener) listener(seconds);
  }
}

}  // namespace game
