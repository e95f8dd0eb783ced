#pragma once
// EntityManager: shows and hides the game's entities, object trees built from prefab assets and
// driven by an EntityLogic, in named groups. The caller chooses each entity's id.
//
// Showing is asynchronous. ShowEntity() only records the request; the first Update() after it
// takes a hidden instance of that asset and logic class from the group's pool, or builds one
// and adds the logic (made by class name through the component registry) to its root unless
// the prefab already carries a component of that class. The logic hears OnInit once per
// instance and OnShow on every show, and ShowEntitySuccessEventArgs is fired. Requests served
// by the same Update() go in order of priority (highest first), then in the order made. A show
// that cannot be done (unknown group, an id already shown or loading, an unknown or non-logic
// class, a missing or broken asset) logs an error naming the asset and the reason and fires
// ShowEntityFailureEventArgs on that Update(); it leaves no object, pooled or shown, behind.
//
// HideEntity() hides the attached child entities first, detaches the entity from its parent,
// calls OnHide, deactivates the instance and puts it back in its group's pool, then fires
// HideEntityCompleteEventArgs. Hiding an id that is still loading cancels the show: it never
// appears and fires nothing. Attached entities follow their parent in the object tree.
//
// Every shown entity's OnUpdate runs from Update(), after the loads, group by group in the
// order the groups were added and in show order within a group. The manager runs on the main
// thread and never holds an entity alive: an entity destroyed by other code is dropped (with
// an error) at the next Update().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object.h"
#include "engine/prefab_instantiator.h"
#include "engine/recycling_allocator.h"
#include "framework/entity.h"
#include "framework/entity_group.h"
#include "framework/entity_logic.h"
#include "framework/load_queue.h"
#include "framework/user_data.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace framework {

class EventPool;

class EntityManager {
 public:
  static constexpr int kDefaultInstanceCapacity = 16;
  static constexpr float kDefaultInstanceExpireTime = 60;

  // Group roots are made under `root`.
  EntityManager(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events,
                engine::GameObject& root);
  ~EntityManager();
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  // Null (with a warning) for an empty name or one already used.
  EntityGroup* AddEntityGroup(std::string name, int instanceCapacity = kDefaultInstanceCapacity,
                              float instanceExpireTime = kDefaultInstanceExpireTime);
  bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
  EntityGroup* GetEntityGroup(std::string_view name) const;
  std::vector<EntityGroup*> GetAllEntityGroups() const;

  void ShowEntity(int entityId, std::string_view logicTypeName, std::string_view entityAssetName,
                  std::string_view entityGroupName, int priority = 0, UserData userData = {});
  // False (with a warning) when the id is neither shown nor loading.
  bool HideEntity(int entityId, UserData userData = {});
  bool HideEntity(const Entity* entity, UserData userData = {});
  void HideAllLoadedEntities(UserData userData = {});
  void HideAllLoadingEntities();

  // The shown entity of that id, or null.
  Entity* GetEntity(int entityId) const;
  bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
  bool IsLoadingEntity(int entityId) const { return loading_.contains(entityId); }
  // Whether `entity` is an entity shown now; a stale pointer is never read.
  bool IsValidEntity(const Entity* entity) const;
  std::vector<Entity*> GetAllLoadedEntities() const;
  std::vector<int> GetAllLoadingEntityIds() const;
  std::size_t entityCount() const { return shown_.size(); }

  // Attaches a shown entity to another, under the parent's object at `parentTransformPath`
  // (its root when empty) or under a transform of the parent's tree; the child keeps its world
  // pose. An entity already attached elsewhere is detached first. False (with a warning) for
  // an unknown id, a missing path, or an attachment that would make a cycle.
  bool AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                    UserData userData = {});
  bool AttachEntity(int childEntityId, int parentEntityId, engine::Transform& parentTransform, UserData userData = {});
  // Moves the child back under its group's root, keeping its world pose; false when it is not
  // attached.
  bool DetachEntity(int childEntityId, UserData userData = {});
  void DetachChildEntities(int parentEntityId, UserData userData = {});
  Entity* GetParentEntity(int childEntityId) const;
  std::vector<Entity*> GetChildEntities(int parentEntityId) const;

  // Completes the shows requested before this call, releases expired pooled instances, then runs
  // OnUpdate on every shown entity.
  void Update(float elapseSeconds, float realElapseSeconds);
  // Cancels every load, hides every entity with isShutdown = true (firing nothing) and destroys
  // every pooled instance.
  void Shutdown();

 private:
  // The names a request carries, each kept once for the manager's life, so that a show makes
  // no copies of them.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  struct Request {
    std::uint64_t serial;
    int entityId;
    std::string_view logicTypeName;  // interned, as are the two below
    std::string_view assetName;
    std::string_view groupName;
    int priority;
    UserData userData;
    float requestedAt;
    std::string refusal;  // set when the request was wrong from the start
  };
  struct Shown {
    engine::Ref<Entity> entity;
    EntityGroup* group;
    std::optional<int> parentId;
    std::vector<int> childIds;
    bool hiding = false;  // its hide has begun; hooks asking to hide it again are ignored
  };

  // The load queue serves each request through the steps below.
  friend class LoadQueue<Request>;
  bool Claim(const Request& request);
  EntityGroup& GroupOf(const Request& request) const;
  void Present(Entity& entity, EntityGroup& group, const Request& request, bool isNew);
  Entity* TakeFromPool(EntityGroup& group, const Request& request);
  Entity* Build(EntityGroup& group, const Request& request, std::string& error);
  void Fail(const Request& request, const std::string& reason);
  bool Hide(int entityId, const UserData& userData, bool isShutdown);
  void FireHidden(int entityId, const Entity& entity, const UserData& userData);
  bool Attach(int childEntityId, int parentEntityId, engine::Transform* parentTransform, const UserData& userData);
  bool Detach(int childEntityId, const UserData& userData);
  void DropDestroyed();
  Shown* FindShown(int entityId);
  const Shown* FindShown(int entityId) const;
  float Now() const;
  std::string_view Intern(std::string_view name);

  engine::World& world_;
  const engine::ComponentRegistry& registry_;
  EventPool& events_;
  engine::Ref<engine::GameObject> root_;
  engine::PrefabInstantiator instantiator_;
  std::vector<std::unique_ptr<EntityGroup>> groups_;
  LoadQueue<Request> requests_;
  std::vector<engine::Ref<Entity>> running_;  // the entities one Update runs
  // Their nodes are recycled: every show and hide adds and drops one in each.
  template <class Key, class Value>
  using Map = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                 engine::RecyclingAllocator<std::pair<const Key, Value>>>;
  Map<int, std::uint64_t> loading_;  // entity id to the serial of its live request
  Map<int, Shown> shown_;
  Map<const Entity*, int> shownIds_;
  std::uint64_t nextSerial_ = 1;
  std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
};

}  // namespace framework
