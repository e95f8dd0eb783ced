#pragma once
// ComponentCast: the dynamic_cast from a Component to a component class that the GetComponent
// family makes, with the answer remembered per concrete class. A failed dynamic_cast compares
// class names one by one, and a busy level asks "is this a ... ?" of thousands of components a
// frame, so each class asked for keeps a small table: concrete class -> castable or not.
//
// It caches yes/no only, never pointer offsets: a yes is answered by static_cast, which the
// compiler checks. Casts to classes that are not plain bases of Component (interfaces, virtual
// bases) fall back to dynamic_cast. The tables are not locked: the object tree belongs to the
// main thread, as everything that calls this does.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace engine {

// Remembers, for one target class, which concrete classes cast to it.
class CastAnswers {
 public:
  enum Answer : unsigned char { kUnknown, kYes, kNo };

  // Asked on every component a query visits, so it stays in the header to be inlined.
  Answer Find(const std::type_info* type) const {
    if (slots_.empty()) return kUnknown;
    const Slot& slot = slots_[SlotOf(type)];
    if (!slot.type) return kUnknown;
    return slot.castable ? kYes : kNo;
  }
  void Remember(const std::type_info* type, bool castable);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    bool castable = false;
  };
  std::size_t SlotOf(const std::type_info* type) const {
    // type_info objects are at least pointer-aligned: the low bits carry nothing.
    auto bits = reinterpret_cast<std::uintptr_t>(type);
    std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    return i;
  }
  void Grow();

  std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
  std::size_t used_ = 0;
};

template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
    static CastAnswers answers;
    const std::type_info* type = &typeid(*component);
    switch (answers.Find(type)) {
      case CastAnswers::kYes:
        return static_cast<T*>(component);
      case CastAnswers::kNo:
        return nullptr;
      case CastAnswers::kUnknown:
        break;
    }
    T* cast = dynamic_cast<T*>(component);
    answers.Remember(type, cast != nullptr);
    return cast;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
