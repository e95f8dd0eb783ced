#pragma once
// EntityLogic: the base of the game's entity classes (the level, characters, cars, effects). It
// is an engine component on the root of an entity instance, made by class name through the
// component registry, and it hears the entity manager's hooks on top of the engine's own:
//   OnInit     once per instance, when it is first built (the user data of that first show);
//   OnShow     on every show, after the instance is active again;
//   OnHide     on every hide, before the instance is deactivated and pooled;
//   OnAttached / OnDetached      a child entity was attached to / detached from this one;
//   OnAttachTo / OnDetachFrom    this entity was attached to / detached from a parent;
//   OnUpdate   once per frame while shown, from the entity manager's update.
//
// Pooled instances are shown again as they were hidden: the manager resets nothing but the
// attachments. A logic must therefore set up all its per-show state in OnShow (and drop what it
// holds in OnHide); nothing it kept from an earlier show may leak into the next one.

#include "engine/component.h"
#include "framework/user_data.h"

namespace engine {
class Transform;
}

namespace framework {

class Entity;

class EntityLogic : public engine::Component {
 public:
  // The entity this logic belongs to; null before its first show.
  Entity* entity() const { return entity_; }
  // The entity's id (0 before the first show).
  int Id() const;
  // Between OnShow and OnHide.
  bool available() const { return available_; }
  bool visible() const { return visible_; }
  // Deactivates or reactivates the instance while it stays shown (OnUpdate still runs).
  void SetVisible(bool visible);

  virtual void OnInit(const UserData& /*userData*/) {}
  virtual void OnShow(const UserData& /*userData*/) {}
  virtual void OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {}
  virtual void OnAttached(EntityLogic& /*child*/, engine::Transform& /*parentTransform*/,
                          const UserData& /*userData*/) {}
  virtual void OnDetached(EntityLogic& /*child*/, const UserData& /*userData*/) {}
  virtual void OnAttachTo(EntityLogic& /*parent*/, engine::Transform& /*parentTransform*/,
                          const UserData& /*userData*/) {}
  virtual void OnDetachFrom(EntityLogic& /*parent*/, const UserData& /*userData*/) {}
  // `elapseSeconds` is the frame's game time (zero while paused), `realElapseSeconds` real time.
  virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

 private:
  friend class EntityManager;
  Entity* entity_ = nullptr;
  bool available_ = false;
  bool visible_ = false;
};

}  // namespace framework
