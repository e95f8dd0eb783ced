#pragma once
// InstancePool: hidden object trees kept for reuse, so that showing the same asset again skips
// building it. An instance is put back inactive where it already sits in the tree and taken out
// again by its asset address and kind (the entity manager's kind is the logic class, since an
// instance keeps the logic it was built with). The pool holds at most `capacity` instances: the
// one hidden longest ago is destroyed to make room. An instance hidden for `expireTime` seconds
// of real time is destroyed at the next ReleaseExpired(). The pool resets nothing on the
// instances it keeps; whoever shows one again sets it up afresh. Each asset and kind is written
// down once, so putting an instance back and taking it out allocate nothing once warm.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace framework {

class InstancePool {
 public:
  InstancePool(engine::World& world, int capacity, float expireTime);
  ~InstancePool();
  InstancePool(const InstancePool&) = delete;
  InstancePool& operator=(const InstancePool&) = delete;

  int capacity() const { return capacity_; }
  // A smaller capacity destroys the instances hidden longest ago at once.
  void SetCapacity(int capacity);
  float expireTime() const { return expireTime_; }
  void SetExpireTime(float seconds) { expireTime_ = seconds; }

  // The most recently hidden instance of that asset and kind, now owned by the caller again;
  // null when the pool has none.
  engine::GameObject* Take(std::string_view asset, std::string_view kind = {});
  // Keeps an instance the caller has already deactivated.
  void Put(engine::GameObject& instance, std::string_view asset, std::string_view kind = {});
  void ReleaseExpired();
  void ReleaseAll();

  std::size_t count() const;
  std::size_t Count(std::string_view asset) const;

 private:
  struct Name {
    std::string asset;
    std::string kind;
  };
  struct Kept {
    engine::Ref<engine::GameObject> instance;
    std::size_t name;  // into names_
    float hiddenAt;
  };

  std::size_t NameIndex(std::string_view asset, std::string_view kind);
  bool Matches(const Kept& kept, std::string_view asset, std::string_view kind) const;
  void Release(Kept& kept);
  void Trim(std::size_t keep);

  engine::World& world_;
  int capacity_;
  float expireTime_;
  // Oldest first. Instances something else destroyed (their scene, a parent) are dropped when
  // met; there is nothing left to release of them.
  std::vector<Kept> kept_;
  // Every asset and kind ever put back; a pool sees a few dozen.
  std::vector<Name> names_;
};

}  // namespace framework
