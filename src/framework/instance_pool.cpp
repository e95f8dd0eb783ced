#include "framework/instance_pool.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"

namespace framework {

InstancePool::InstancePool(engine::World& world, int capacity, float expireTime)
    : world_(world), capacity_(std::max(capacity, 0)), expireTime_(expireTime) {}

InstancePool::~InstancePool() = default;

void InstancePool::SetCapacity(int capacity) {
  capacity_ = std::max(capacity, 0);
  Trim(static_cast<std::size_t>(capacity_));
}

engine::GameObject* InstancePool::Take(std::string_view asset, std::string_view kind) {
  for (auto it = kept_.end(); it != kept_.begin();) {
    --it;
    if (!it->instance) {
      it = kept_.erase(it);
      continue;
    }
    if (it->asset != asset || it->kind != kind) continue;
    engine::GameObject* instance = it->instance.get();
    kept_.erase(it);
    return instance;
  }
  return nullptr;
}

void InstancePool::Put(engine::GameObject& instance, std::string asset, std::string kind) {
  kept_.push_back(Kept{&instance, std::move(asset), std::move(kind), world_.time().unscaledTime});
  Trim(static_cast<std::size_t>(capacity_));
}

void InstancePool::ReleaseExpired() {
  float now = world_.time().unscaledTime;
  std::erase_if(kept_, [&](Kept& kept) {
    if (!kept.instance) return true;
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
  return static_cast<std::size_t>(
      std::count_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.instance && k.asset == asset; }));
}

void InstancePool::Release(Kept& kept) {
  if (engine::GameObject* instance = kept.instance.get()) world_.Destroy(instance);
}

void InstancePool::Trim(std::size_t keep) {
  if (kept_.size() > keep) std::erase_if(kept_, [](const Kept& kept) { return !kept.instance; });
  while (kept_.size() > keep) {
    Release(kept_.front());
    kept_.pop_front();
  }
}

}  // namespace framework
