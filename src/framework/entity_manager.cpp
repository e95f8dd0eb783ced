/*
 * Shows, hides, attaches and updates entities, reusing hidden instances from a pool in each group.
 * ShowEntity only queues a request; Update hands the queue this manager, whose Claim,
 * TakeFromPool, Build, Present and Fail are the steps of a show. Three records describe a shown
 * entity and must change together: shown_ by id, shownIds_ by address, and the slot in its group.
 * Game hooks run in the middle of these steps and may call back into the manager, so lists are
 * copied before they are walked and ids are looked up again.
 */
#include "framework/entity_manager.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/entity_events.h"
#include "framework/event_pool.h"
#include "framework/prefab_instance.h"

namespace framework {

using engine::Format;
using engine::Log;

namespace {

// A prefab may already carry its logic component. A name match alone is not enough: the component
// must also be an EntityLogic and not be marked destroyed.
EntityLogic* FindLogic(const engine::GameObject& root, std::string_view logicTypeName) {
  for (const auto& component : root.components()) {
    if (component->IsDestroyed() || component->TypeName() != logicTypeName) continue;
    if (auto* logic = dynamic_cast<EntityLogic*>(component.get())) return logic;
  }
  return nullptr;
}

}  // namespace

EntityManager::EntityManager(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events,
                             engine::GameObject& root)
    : world_(world), registry_(registry), events_(events), root_(&root), instantiator_(world, registry) {}

EntityManager::~EntityManager() = default;

// Unscaled time keeps running while the game is paused, so show durations are in real seconds.
float EntityManager::Now() const { return world_.time().unscaledTime; }

// --- groups ---

EntityGroup* EntityManager::AddEntityGroup(std::string name, int instanceCapacity, float instanceExpireTime) {
  if (name.empty()) {
    Log::Warning("An entity group needs a name.");
    return nullptr;
  }
  if (HasEntityGroup(name)) {
    Log::Warning("Entity group '{0}' already exists.", name);
    return nullptr;
  }
  engine::GameObject* root = root_.get();
  if (!root) {
    Log::Error("The entities' root object is gone; can not add entity group '{0}'.", name);
    return nullptr;
  }
  // The child object is created before the next line moves the name away. Groups are held by
  // pointer, so their addresses stay valid for the entities that refer to them when the vector
  // grows.
  engine::GameObject* groupRoot = root->CreateChild(name);
  groups_.push_back(std::make_unique<EntityGroup>(std::move(name), *groupRoot, instanceCapacity, instanceExpireTime));
  return groups_.back().get();
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->name() == name) return group.get();
  }
  return nullptr;
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const {
  std::vector<EntityGroup*> out;
  for (const auto& group : groups_) out.push_back(group.get());
  return out;
}

// --- showing ---

std::string_view EntityManager::Intern(std::string_view name) {
  // Each distinct name is stored once, and the returned view points at the stored copy rather than
  // at the caller's text, which may be gone by the time the request is served.
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.emplace(name).first;
  return *it;
}

// A refused request is queued like any other, carrying its reason, but leaves loading_ alone. If
// entity 7 is loading under serial 5 and is asked for again, the second request gets serial 6 and
// a refusal, while loading_[7] stays 5 and the first show goes on.
void EntityManager::ShowEntity(int entityId, std::string_view logicTypeName, std::string_view entityAssetName,
                               std::string_view entityGroupName, int priority, UserData userData) {
  Request request{.serial = nextSerial_++,
                  .entityId = entityId,
                  .logicTypeName = Intern(logicTypeName),
                  .assetName = Intern(entityAssetName),
                  .groupName = Intern(entityGroupName),
                  .priority = priority,
                  .userData = std::move(userData),
                  .requestedAt = Now(),
                  .refusal = {}};
  if (!HasEntityGroup(request.groupName)) {
    request.refusal = Format("entity group '{0}' does not exist", request.groupName);
  } else if (HasEntity(entityId)) {
    request.refusal = Format("entity {0} is already shown", entityId);
  } else if (IsLoadingEntity(entityId)) {
    request.refusal = Format("entity {0} is already being loaded", entityId);
  } else {
    loading_[entityId] = request.serial;
  }
  requests_.Push(std::move(request));
}

// The serial tells apart requests for one id. Show 7 (serial 5), hide 7, show 7 again (serial 6)
// leaves loading_[7] at 6: request 5 finds a different serial and is dropped, and request 6 is
// claimed. A successful claim removes the entry, so a request can be claimed once.
bool EntityManager::Claim(const Request& request) {
  auto loading = loading_.find(request.entityId);
  if (loading == loading_.end() || loading->second != request.serial) return false;  // hidden while loading
  loading_.erase(loading);
  return true;
}

// Valid only for a request without a refusal: ShowEntity has then already found the group, and
// groups are not removed here.
EntityGroup& EntityManager::GroupOf(const Request& request) const { return *GetEntityGroup(request.groupName); }

// Serves both new and pooled instances. The id is set again because a pooled instance may return
// under another one, and the fresh record starts without parent or children. All records are in
// place before the first hook, so OnInit and OnShow can already find the entity by id.
void EntityManager::Present(Entity& entity, EntityGroup& group, const Request& request, bool isNew) {
  EntityLogic* logic = entity.logic();
  entity.id_ = request.entityId;
  logic->entity_ = &entity;
  shown_[request.entityId] = Shown{&entity, &group, {}, {}};
  shownIds_[&entity] = request.entityId;
  group.Add(entity);

  if (isNew) logic->OnInit(request.userData);
  logic->available_ = true;
  logic->visible_ = true;
  // The instance must be active before OnShow, which relies on that; a pooled one was deactivated
  // when it was hidden.
  entity.gameObject().SetActive(true);
  logic->OnShow(request.userData);

  auto e = ShowEntitySuccessEventArgs::Acquire();
  e->entity = &entity;
  e->logic = logic;
  // Counted from the ShowEntity call, so time spent in the queue is included: requested at 12.0
  // and shown at 12.5 gives 0.5.
  e->duration = Now() - request.requestedAt;
  e->userData = request.userData;
  events_.Fire(this, std::move(e));
}

// An instance fits only if both its asset and its logic class match. Damaged ones are destroyed
// and the next is tried; null means that a new instance has to be built.
Entity* EntityManager::TakeFromPool(EntityGroup& group, const Request& request) {
  while (engine::GameObject* instance = group.instancePool().Take(request.assetName, request.logicTypeName)) {
    Entity* entity = instance->GetComponent<Entity>();
    if (entity && entity->logic()) return entity;
    // Other code took the instance apart while it waited; it cannot be shown again.
    Log::Warning("A pooled instance of '{0}' lost its entity or logic component; it is destroyed.", request.assetName);
    world_.Destroy(instance);
  }
  return nullptr;
}

// Returns null with the reason in `error`. The logic class and the group's root are checked before
// the prefab is built, so those failures leave no object tree behind.
Entity* EntityManager::Build(EntityGroup& group, const Request& request, std::string& error) {
  engine::ComponentRegistry::Created created = registry_.Create(request.logicTypeName);
  if (!created.component) {
    error = Format("the logic class '{0}' is not registered", request.logicTypeName);
    return nullptr;
  }
  // This check is what makes the static_cast below valid.
  if (!dynamic_cast<EntityLogic*>(created.component.get())) {
    error = Format("'{0}' is not an entity logic class", request.logicTypeName);
    return nullptr;
  }
  engine::GameObject* groupRoot = group.root();
  if (!groupRoot) {
    error = Format("the root object of entity group '{0}' is gone", group.name());
    return nullptr;
  }
  std::unique_ptr<engine::GameObject> tree =
      BuildPrefabInstance(world_, instantiator_, std::string(request.assetName), error);
  if (!tree) return nullptr;
  EntityLogic* logic = FindLogic(*tree, request.logicTypeName);
  // The component created above is used only when the prefab has no logic of that class; otherwise
  // it is discarded on return.
  if (!logic) logic = static_cast<EntityLogic*>(tree->AddComponent(std::move(created.component), created.hooks));
  Entity* entity = tree->AddComponent<Entity>();
  entity->id_ = request.entityId;
  // Asset name and group are set only here and last for the life of the instance, through every
  // stay in the pool; Hide needs both to put it back in the right place.
  entity->assetName_ = request.assetName;
  entity->group_ = &group;
  entity->logic_ = logic;
  logic->entity_ = entity;
  // Until this line the local pointer owns the tree. Handing it over does not move the objects, so
  // `entity` stays valid.
  groupRoot->AddChild(std::move(tree));
  return entity;
}

void EntityManager::Fail(const Request& request, const std::string& reason) {
  // The format adds the closing full stop, so reasons are written without one, as in "entity 7 is
  // already shown".
  Log::Error("Can not show entity {0} from asset '{1}' in group '{2}': {3}.", request.entityId, request.assetName,
             request.groupName, reason);
  auto e = ShowEntityFailureEventArgs::Acquire();
  e->entityId = request.entityId;
  e->entityAssetName = request.assetName;
  e->entityGroupName = request.groupName;
  e->errorMessage = reason;
  e->userData = request.userData;
  events_.Fire(this, std::move(e));
}

// --- hiding ---

bool EntityManager::HideEntity(int entityId, UserData userData) { return Hide(entityId, userData, false); }

// The pointer is used only as a lookup key and is not dereferenced here.
bool EntityManager::HideEntity(const Entity* entity, UserData userData) {
  auto it = shownIds_.find(entity);
  if (it == shownIds_.end()) {
    Log::Warning("Can not hide an entity that is not shown.");
    return false;
  }
  return Hide(it->second, userData, false);
}

// Hides a loading or a shown entity. For a loading one it is enough to drop the loading_ entry:
// the queued request then fails its Claim, and no hide event is fired. For a shown one the order
// is children, detach from the parent, OnHide, removal from the records, then the pool.
bool EntityManager::Hide(int entityId, const UserData& userData, bool isShutdown) {
  if (auto loading = loading_.find(entityId); loading != loading_.end()) {
    loading_.erase(loading);
    return true;
  }
  Shown* shown = FindShown(entityId);
  if (!shown) {
    Log::Warning("Can not hide entity {0}, which is neither shown nor loading.", entityId);
    return false;
  }
  // A hook that hides the same entity again while its hide is under way ends here, so OnHide does
  // not run twice.
  if (shown->hiding) return true;
  shown->hiding = true;
  engine::Ref<Entity> handle = shown->entity;
  Entity* entity = handle.get();

  // Children go first, so each hears its own detach while its parent is still whole.
  std::vector<int> children = shown->childIds;
  for (int child : children) {
    if (FindShown(child)) Hide(child, userData, isShutdown);
  }
  Detach(entityId, userData);

  EntityLogic* logic = entity->logic();
  if (logic) {
    logic->OnHide(isShutdown, userData);
    logic->available_ = false;
    logic->visible_ = false;
  }

  EntityGroup& group = *entity->entityGroup();
  // The id is free again from here on, before the hide event is fired, so it can be requested
  // anew.
  shown_.erase(entityId);
  shownIds_.erase(entity);
  group.Remove(entity);
  if (!handle) return true;  // its own OnHide destroyed it: nothing is left to pool
  entity->gameObject().SetActive(false);
  // Pooled under the same pair of asset and logic class that TakeFromPool asks for.
  group.instancePool().Put(entity->gameObject(), entity->entityAssetName(),
                           logic ? std::string_view(logic->TypeName()) : std::string_view());

  // During shutdown OnHide still runs, but the hide event is left out.
  if (!isShutdown) FireHidden(entityId, *entity, userData);
  return true;
}

void EntityManager::FireHidden(int entityId, const Entity& entity, const UserData& userData) {
  auto e = HideEntityCompleteEventArgs::Acquire();
  e->entityId = entityId;
  e->entityAssetName = entity.entityAssetName();
  e->entityGroupName = entity.entityGroup()->name();
  e->userData = userData;
  events_.Fire(this, std::move(e));
}

void EntityManager::HideAllLoadedEntities(UserData userData) {
  // Ids are collected first because hiding changes the groups. Hiding entity 1 also hides its
  // attached child 2, so the loop checks each id again rather than warn about 2.
  std::vector<int> ids;
  for (Entity* entity : GetAllLoadedEntities()) ids.push_back(entity->id());
  for (int id : ids) {
    if (FindShown(id)) Hide(id, userData, false);
  }
}

// The requests stay queued, but without their entries here they can no longer be claimed.
void EntityManager::HideAllLoadingEntities() { loading_.clear(); }

// --- queries ---

EntityManager::Shown* EntityManager::FindShown(int entityId) {
  auto it = shown_.find(entityId);
  // An entity destroyed from outside keeps its record until DropDestroyed runs; until then it
  // already counts as not shown.
  return it == shown_.end() || !it->second.entity ? nullptr : &it->second;
}

const EntityManager::Shown* EntityManager::FindShown(int entityId) const {
  return const_cast<EntityManager*>(this)->FindShown(entityId);
}

Entity* EntityManager::GetEntity(int entityId) const {
  const Shown* shown = FindShown(entityId);
  return shown ? shown->entity.get() : nullptr;
}

// Goes from address to id and back to the live handle. A destroyed entity may still have its
// address listed, but its handle is empty and the comparison fails; null is not listed at all.
bool EntityManager::IsValidEntity(const Entity* entity) const {
  auto it = shownIds_.find(entity);
  return it != shownIds_.end() && GetEntity(it->second) == entity;
}

std::vector<Entity*> EntityManager::GetAllLoadedEntities() const {
  std::vector<Entity*> out;
  for (const auto& group : groups_) {
    for (Entity* entity : group->GetAllEntities()) out.push_back(entity);
  }
  return out;
}

// Refused requests and those hidden while waiting are left out by comparing serials, so an id that
// was hidden and requested again is listed once.
std::vector<int> EntityManager::GetAllLoadingEntityIds() const {
  std::vector<int> out;
  for (const Request& request : requests_.pending()) {
    auto it = loading_.find(request.entityId);
    if (it != loading_.end() && it->second == request.serial) out.push_back(request.entityId);
  }
  return out;
}

// --- attachments ---

bool EntityManager::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                 UserData userData) {
  Entity* parent = GetEntity(parentEntityId);
  if (!parent) {
    Log::Warning("Can not attach entity {0}: parent entity {1} is not shown.", childEntityId, parentEntityId);
    return false;
  }
  // An empty path means the root object of the parent entity.
  engine::GameObject* target =
      parentTransformPath.empty() ? &parent->gameObject() : parent->gameObject().Find(parentTransformPath);
  if (!target) {
    Log::Warning("Can not attach entity {0}: parent entity {1} has no object '{2}'.", childEntityId, parentEntityId,
                 parentTransformPath);
    return false;
  }
  return Attach(childEntityId, parentEntityId, &target->transform(), userData);
}

bool EntityManager::AttachEntity(int childEntityId, int parentEntityId, engine::Transform& parentTransform,
                                 UserData userData) {
  return Attach(childEntityId, parentEntityId, &parentTransform, userData);
}

bool EntityManager::Attach(int childEntityId, int parentEntityId, engine::Transform* parentTransform,
                           const UserData& userData) {
  Entity* child = GetEntity(childEntityId);
  Entity* parent = GetEntity(parentEntityId);
  if (!child || !parent) {
    Log::Warning("Can not attach entity {0} to entity {1}: entity {2} is not shown.", childEntityId, parentEntityId,
                 child ? parentEntityId : childEntityId);
    return false;
  }
  engine::GameObject& target = parentTransform->gameObject();
  engine::GameObject& parentObject = parent->gameObject();
  engine::GameObject& childObject = child->gameObject();
  // The target must be the parent's root or lie below it, so that the recorded parent matches the
  // object hierarchy.
  if (&target != &parentObject && !target.IsChildOf(parentObject)) {
    Log::Warning("Can not attach entity {0}: '{1}' is not part of entity {2}.", childEntityId, target.name(),
                 parentEntityId);
    return false;
  }
  // Prevents a loop in the hierarchy. With 2 attached to 1, attaching 1 to 2 is refused since 2
  // lies below 1; attaching an entity to itself is refused too.
  if (&target == &childObject || target.IsChildOf(childObject)) {
    Log::Warning("Can not attach entity {0} to entity {1}, which hangs below it.", childEntityId, parentEntityId);
    return false;
  }
  // An entity has at most one parent, so the old link is undone first, with its detach hooks.
  if (FindShown(childEntityId)->parentId) Detach(childEntityId, userData);

  childObject.SetParent(&target, true);
  // The link is kept at both ends, and every place that undoes it has to clear both.
  FindShown(childEntityId)->parentId = parentEntityId;
  FindShown(parentEntityId)->childIds.push_back(childEntityId);
  EntityLogic* childLogic = child->logic();
  EntityLogic* parentLogic = parent->logic();
  if (childLogic && parentLogic) {
    // Both hooks run after the link is complete, the child's first. If either logic is gone,
    // neither is called.
    childLogic->OnAttachTo(*parentLogic, *parentTransform, userData);
    parentLogic->OnAttached(*childLogic, *parentTransform, userData);
  }
  return true;
}

bool EntityManager::DetachEntity(int childEntityId, UserData userData) {
  if (!FindShown(childEntityId)) {
    Log::Warning("Can not detach entity {0}, which is not shown.", childEntityId);
    return false;
  }
  // False without a warning when the entity is shown but has no parent.
  return Detach(childEntityId, userData);
}

void EntityManager::DetachChildEntities(int parentEntityId, UserData userData) {
  const Shown* parent = FindShown(parentEntityId);
  if (!parent) {
    Log::Warning("Can not detach the children of entity {0}, which is not shown.", parentEntityId);
    return;
  }
  // Copied because Detach erases each child from the list being walked.
  std::vector<int> children = parent->childIds;
  for (int child : children) Detach(child, userData);
}

bool EntityManager::Detach(int childEntityId, const UserData& userData) {
  Shown* child = FindShown(childEntityId);
  if (!child || !child->parentId) return false;
  // The link is cleared before any hook runs, so a hook that detaches the same child again gets
  // false instead of repeating the work.
  int parentEntityId = *std::exchange(child->parentId, std::nullopt);
  Entity* childEntity = child->entity.get();
  Entity* parentEntity = nullptr;
  if (Shown* parent = FindShown(parentEntityId)) {
    std::erase(parent->childIds, childEntityId);
    parentEntity = parent->entity.get();
  }
  // Back to the group's root even when the parent is no longer shown; in that case only the hooks
  // are skipped. If the group's root is gone, the object stays where it hangs.
  if (engine::GameObject* groupRoot = childEntity->entityGroup()->root()) {
    childEntity->gameObject().SetParent(groupRoot, true);
  }
  EntityLogic* childLogic = childEntity->logic();
  EntityLogic* parentLogic = parentEntity ? parentEntity->logic() : nullptr;
  if (childLogic && parentLogic) {
    childLogic->OnDetachFrom(*parentLogic, userData);
    parentLogic->OnDetached(*childLogic, userData);
  }
  return true;
}

Entity* EntityManager::GetParentEntity(int childEntityId) const {
  const Shown* child = FindShown(childEntityId);
  return child && child->parentId ? GetEntity(*child->parentId) : nullptr;
}

std::vector<Entity*> EntityManager::GetChildEntities(int parentEntityId) const {
  std::vector<Entity*> out;
  if (const Shown* parent = FindShown(parentEntityId)) {
    for (int child : parent->childIds) {
      if (Entity* entity = GetEntity(child)) out.push_back(entity);
    }
  }
  return out;
}

// --- the frame ---

void EntityManager::Update(float elapseSeconds, float realElapseSeconds) {
  // Destroyed entities are cleared first, which frees their ids for requests served next. Expired
  // instances are released only after that, so waiting requests get the first chance at the pool.
  DropDestroyed();
  requests_.ServeAll(*this);
  for (const auto& group : groups_) group->instancePool().ReleaseExpired();

  // The handles are gathered after the requests were served, so an entity shown in this frame is
  // updated in it too. The loop below walks this copy because OnUpdate may hide entities and
  // change the group's slots.
  running_.clear();
  for (const auto& group : groups_) {
    for (const auto& entity : group->entities_) {
      if (entity) running_.push_back(entity);
    }
  }
  for (const auto& ref : running_) {
    Entity* entity = ref.get();
    // An earlier OnUpdate may have hidden it. An entity under an inactive parent (a level kept
    // hidden behind a mini-game) waits, as its components do.
    if (!IsValidEntity(entity) || !entity->gameObject().activeInHierarchy()) continue;
    if (EntityLogic* logic = entity->logic()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
  }
}

// Cleans up after entities destroyed without a hide. No hooks run, no hide event is fired and
// nothing goes to the pool, since the instance is gone.
void EntityManager::DropDestroyed() {
  std::vector<int> dead;
  for (const auto& [id, shown] : shown_) {
    if (!shown.entity) dead.push_back(id);
  }
  // Sorted so that errors and clean-up follow the ids, whatever order the map yields.
  std::sort(dead.begin(), dead.end());
  for (int id : dead) {
    Log::Error("Entity {0} was destroyed while shown; entities must be hidden through the entity manager.", id);
    // The record is moved out before it is erased because its links are still needed below. The
    // raw address serves only as a key, as the object behind it no longer exists.
    Shown gone = std::move(shown_.at(id));
    shown_.erase(id);
    shownIds_.erase(gone.entity.rawPointer());
    gone.group->Remove(gone.entity.rawPointer());
    if (gone.parentId) {
      if (Shown* parent = FindShown(*gone.parentId)) std::erase(parent->childIds, id);
    }
    // Children that are still alive stay shown and merely lose their parent link.
    for (int child : gone.childIds) {
      if (Shown* shown = FindShown(child)) shown->parentId.reset();
    }
  }
}

// Waiting requests are dropped first so that none can be served later. The pools are emptied last
// because each Hide above puts its instance into one.
void EntityManager::Shutdown() {
  requests_.Clear();
  loading_.clear();
  std::vector<int> ids;
  for (Entity* entity : GetAllLoadedEntities()) ids.push_back(entity->id());
  for (int id : ids) {
    if (FindShown(id)) Hide(id, {}, true);
  }
  for (const auto& group : groups_) group->instancePool().ReleaseAll();
}

}  // namespace framework
