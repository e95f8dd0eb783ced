/*
 * Keeps a group's shown entities in show order, with a map from address to slot so that removal
 * needs no search. Removing empties a slot instead of shifting the rest, and Compact() later
 * closes the gaps and renumbers the map.
 */
#include "framework/entity_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/entity.h"

namespace framework {

EntityGroup::EntityGroup(std::string name, engine::GameObject& root, int instanceCapacity, float instanceExpireTime)
    : name_(std::move(name)), root_(&root), pool_(root.world(), instanceCapacity, instanceExpireTime) {}

std::size_t EntityGroup::entityCount() const { return entities_.size() - emptySlots_; }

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

void EntityGroup::Add(Entity& entity) {
  slots_[&entity] = entities_.size();
  entities_.emplace_back(&entity);
}

void EntityGroup::Remove(const Entity* entity) {
  auto slot = slots_.find(entity);
  if (slot == slots_.end()) return;
  entities_[slot->second].reset();
  slots_.erase(slot);
  // With 4 slots the second removal leaves them alone (2 * 2 is not above 4), and the third
  // compacts (3 * 2 is).
  if (++emptySlots_ * 2 > entities_.size()) Compact();
}

void EntityGroup::Compact() {
  // Tests the raw address, so a destroyed entity keeps its slot until Remove() is called for it.
  std::erase_if(entities_, [](const auto& e) { return !e.rawPointer(); });
  emptySlots_ = 0;
  for (std::size_t i = 0; i < entities_.size(); ++i) slots_[entities_[i].rawPointer()] = i;
}

}  // namespace framework
