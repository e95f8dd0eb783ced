/*
 * Fills the open-addressed table of cast answers, doubling it before an insert would leave it more
 * than half full.
 */
#include "engine/component_cast.h"

namespace engine {

void CastAnswers::Remember(const std::type_info* type, bool castable) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(type)];
  if (!slot.type) ++used_;
  slot = {type, castable};
}

void CastAnswers::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  // Remember counts the entries again as it re-inserts them.
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.type) Remember(slot.type, slot.castable);
  }
}

}  // namespace engine
