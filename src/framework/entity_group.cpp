#include "framework/entity_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/entity.h"

namespace framework {

EntityGroup::EntityGroup(std::string name, engine::GameObject& root, int instanceCapacity, float instanceExpireTime)
    : name_(std::move(name)), root_(&root), pool_(root.world(), instanceCapacity, instanceExpireTime) {}

std::size_t EntityGroup::entityCount() const {
  return static_cast<std::size_t>(
      std::count_if(entities_.begin(), entities_.end(), [](const auto& e) { return bool(e); }));
}

bool EntityGroup::HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }

Entity* EntityGroup::GetEntity(int entityId) const {
  for (const auto& entity : entities_) {
    if (entity && entity->id() == entityId) return entity.get();
  }
  return nullptr;
}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
  std::vector<Entity*> out;
  for (const auto& entity : entities_) {
    if (entity) out.push_back(entity.get());
  }
  return out;
}

void EntityGroup::Add(Entity& entity) { entities_.emplace_back(&entity); }

void EntityGroup::Remove(const Entity& entity) {
  std::erase_if(entities_, [&](const auto& e) { return !e || e.get() == &entity; });
}

}  // namespace framework
