#pragma once
// MulticastEvent: a list of listeners that any thread may add to or remove from while the main
// thread raises it. The list is copy-on-write behind an atomic pointer: a change copies the
// current list and swaps the copy in with compare-and-swap, retrying when another change won,
// and a raise calls the list it loaded at its start, so a listener added or removed during a
// raise takes effect from the next one. It queues nothing and does not pick the thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class MulticastEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Names one added listener; std::function cannot be compared, so removal goes by this.
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    Token token = nextToken_.fetch_add(1, std::memory_order_relaxed);
    Change([&](List& list) { list.push_back({token, handler}); });
    return token;
  }
  // False when the token is not (or no longer) in the list.
  bool Remove(Token token) {
    bool found = false;
    Change([&](List& list) { found = std::erase_if(list, [token](const Entry& e) { return e.token == token; }) > 0; });
    return found;
  }
  bool HasListeners() const { return listenerCount() > 0; }
  std::size_t listenerCount() const {
    std::shared_ptr<const List> list = list_.load();
    return list ? list->size() : 0;
  }
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const Entry& entry : *list) entry.handler(args...);
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class F>
  void Change(F&& edit) {
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
      auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      edit(*copy);
      next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<Token> nextToken_{1};
};

}  // namespace game
