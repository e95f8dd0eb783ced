#pragma once
// EntityGroup: a named set of shown entities (the level, the players, the effects) with its own
// root object in the world and its own pool of hidden instances. Shown entities sit under the
// root unless attached to another entity; hidden ones wait there, inactive, for reuse. The
// group is changed only by the entity manager; callers read it.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_allocator.h"
#include "framework/instance_pool.h"

namespace engine {
class GameObject;
}

namespace framework {

class Entity;

class EntityGroup {
 public:
  EntityGroup(std::string name, engine::GameObject& root, int instanceCapacity, float instanceExpireTime);

  const std::string& name() const { return name_; }
  // Null only if something outside the framework destroyed it.
  engine::GameObject* root() const { return root_.get(); }

  std::size_t entityCount() const;
  bool HasEntity(int entityId) const;
  Entity* GetEntity(int entityId) const;
  // The shown entities of the group, in the order they were shown.
  std::vector<Entity*> GetAllEntities() const;

  InstancePool& instancePool() { return pool_; }
  const InstancePool& instancePool() const { return pool_; }

 private:
  friend class EntityManager;
  void Add(Entity& entity);
  // Takes the entity out by address alone: it may have been destroyed already.
  void Remove(const Entity* entity);
  void Compact();

  std::string name_;
  engine::Ref<engine::GameObject> root_;
  InstancePool pool_;
  // In show order; a hidden entity leaves an empty slot, and the slots are compacted once they
  // outnumber the shown entities, so hiding any one of many entities costs the same.
  std::vector<engine::Ref<Entity>> entities_;
  std::unordered_map<const Entity*, std::size_t, std::hash<const Entity*>, std::equal_to<const Entity*>,
                     engine::RecyclingAllocator<std::pair<const Entity* const, std::size_t>>>
      slots_;  // nodes recycled, since every show and hide makes and drops one
  std::size_t emptySlots_ = 0;
};

}  // namespace framework
