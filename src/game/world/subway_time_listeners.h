#pragma once
// SubwayTimeListeners: who hears the HUD's subway countdown. The subway entrance adds itself
// while it is enabled and leaves when it is disabled; the HUD tells every listener the seconds
// left as they change. It counts nothing itself: the countdown and its stored value are the
// HUD's.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace game {

class SubwayTimeListeners {
 public:
  using Listener = std::function<void(int seconds)>;

  // One listener per owner: adding again replaces the owner's earlier one.
  static void Add(const void* owner, Listener listener);
  static void Remove(const void* owner);
  static void Tell(int seconds);
  // Keeps `seconds` as the latest count without telling anyone (the countdown was stopped).
  static void Remember(int seconds);
  // The count told or kept last; none before the HUD counted. An entrance enabled later (bought,
  // or its level shown again) starts from it.
  static std::optional<int> Latest();
  // A new HUD has not counted yet.
  static void Forget();
  static bool Has(const void* owner);

 private:
  static std::vector<std::pair<const void*, Listener>>& List();
  static std::optional<int>& LatestCount();
};

}  // namespace game
