#include "engine/component_cast.h"

#include <cstdint>

namespace engine {

std::size_t CastAnswers::SlotOf(const std::type_info* type) const {
  // type_info objects are at least pointer-aligned: the low bits carry nothing.
  auto bits = reinterpret_cast<std::uintptr_t>(type);
  std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
  while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
  return i;
}

CastAnswers::Answer CastAnswers::Find(const std::type_info* type) const {
  if (slots_.empty()) return kUnknown;
  const Slot& slot = slots_[SlotOf(type)];
  if (!slot.type) return kUnknown;
  return slot.castable ? kYes : kNo;
}

void CastAnswers::Remember(const std::type_info* type, bool castable) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(type)];
  if (!slot.type) ++used_;
  slot = {type, castable};
}

void CastAnswers::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.type) Remember(slot.type, slot.castable);
  }
}

}  // namespace engine
