#pragma once
// UiEvent: the listener list of a control (a button's click, a toggle's or slider's change).
// Listeners run in the order they were added; one added during a call waits for the next.

#include <functional>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    std::vector<Listener> calling = listeners_;  // a listener may clear or add listeners
    for (const Listener& listener : calling) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine::ui
