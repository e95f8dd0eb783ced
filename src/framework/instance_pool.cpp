/*
 * Keeps hidden instances in one list ordered by when they were put back. Put appends at the back
 * and Trim cuts from the front, while Take searches from the back, so reuse favours the newest and
 * eviction hits the oldest. Each entry stores an index into the name list, which only grows, so
 * the indices stay valid. An entry whose reference has gone empty still takes up a place until one
 * of these passes drops it.
 */
#include "framework/instance_pool.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"

namespace framework {

InstancePool::InstancePool(engine::World& world, int capacity, float expireTime)
    : world_(world), capacity_(std::max(capacity, 0)), expireTime_(expireTime) {}

InstancePool::~InstancePool() = default;

void InstancePool::SetCapacity(int capacity) {
  // A negative capacity becomes 0, which keeps the cast to an unsigned size below from turning it
  // into a huge limit. With 0, Put destroys the instance it has just added.
  capacity_ = std::max(capacity, 0);
  Trim(static_cast<std::size_t>(capacity_));
}

engine::GameObject* InstancePool::Take(std::string_view asset, std::string_view kind) {
  for (auto it = kept_.end(); it != kept_.begin();) {
    --it;
    if (!it->instance) {
      // erase returns the position after the removed entry, so the next decrement lands on the one
      // before it and none is skipped.
      it = kept_.erase(it);
      continue;
    }
    if (!Matches(*it, asset, kind)) continue;
    engine::GameObject* instance = it->instance.get();
    kept_.erase(it);
    return instance;
  }
  return nullptr;
}

void InstancePool::Put(engine::GameObject& instance, std::string_view asset, std::string_view kind) {
  kept_.push_back(Kept{&instance, NameIndex(asset, kind), world_.time().unscaledTime});
  Trim(static_cast<std::size_t>(capacity_));
}

std::size_t InstancePool::NameIndex(std::string_view asset, std::string_view kind) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].asset == asset && names_[i].kind == kind) return i;
  }
  names_.push_back(Name{std::string(asset), std::string(kind)});
  return names_.size() - 1;
}

bool InstancePool::Matches(const Kept& kept, std::string_view asset, std::string_view kind) const {
  const Name& name = names_[kept.name];
  return name.asset == asset && name.kind == kind;
}

void InstancePool::ReleaseExpired() {
  float now = world_.time().unscaledTime;
  std::erase_if(kept_, [&](Kept& kept) {
    if (!kept.instance) return true;
    // An instance hidden at 100 with an expiry of 60 stays at 159 and goes at exactly 160.
    if (now - kept.hiddenAt < expireTime_) return false;
    Release(kept);
    return true;
  });
}

void InstancePool::ReleaseAll() { Trim(0); }

std::size_t InstancePool::count() const {
  return static_cast<std::size_t>(
      std::count_if(kept_.begin(), kept_.end(), [](const Kept& k) { return bool(k.instance); }));
}

std::size_t InstancePool::Count(std::string_view asset) const {
  return static_cast<std::size_t>(std::count_if(
      kept_.begin(), kept_.end(), [&](const Kept& k) { return k.instance && names_[k.name].asset == asset; }));
}

void InstancePool::Release(Kept& kept) {
  if (engine::GameObject* instance = kept.instance.get()) world_.Destroy(instance);
}

void InstancePool::Trim(std::size_t keep) {
  // Empty entries go first, so they never push out a live instance.
  if (kept_.size() > keep) std::erase_if(kept_, [](const Kept& kept) { return !kept.instance; });
  if (kept_.size() <= keep) return;
  // With 5 entries and keep at 3, this points at index 2, and the first two are destroyed.
  const auto oldest = kept_.begin() + static_cast<std::ptrdiff_t>(kept_.size() - keep);
  std::for_each(kept_.begin(), oldest, [this](Kept& kept) { Release(kept); });
  kept_.erase(kept_.begin(), oldest);
}

}  // namespace framework
