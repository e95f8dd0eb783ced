#pragma once
// Component: behaviour attached to a GameObject. The engine calls the life-cycle hooks in a
// fixed order:
//   Awake      once, when the object is first active in a live hierarchy (an inactive object
//              wakes when it is first activated; a prefab wakes once it is placed in a scene);
//   OnEnable   each time the component becomes active-and-enabled, right after Awake the first
//              time;
//   Start      once, before the component's first Update, on the frame after it was created,
//              in depth-first tree order among the components starting that frame;
//   Update / LateUpdate every frame while active and enabled, in depth-first tree order;
//   FixedUpdate once per fixed physics step;
//   OnDisable  each time it stops being active-and-enabled (also before destruction);
//   OnDestroy  once, when the engine releases it at the end of the frame it was destroyed in.
// Trigger callbacks reach the components of both objects of a trigger pair.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object.h"

namespace engine {

class Collider;
class FieldVisitor;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Inline: every pass of the frame asks it of every component it visits.
  bool isActiveAndEnabled() const { return activeState_ && !destroyed_; }

  // Binds the component's configurable fields by name (prefabs, overrides, saved data).
  virtual void Reflect(FieldVisitor&) {}
  // The name the component registry knows the class by; empty for unregistered classes.
  const std::string& TypeName() const { return typeName_; }

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Life-cycle hooks. Overrides stay public: the world finds out from the member types which
  // per-frame hooks a class has (OverriddenHooks) and only visits those.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentRegistry;
  friend class RunningOrder;

  enum Hook : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kStart = 8 };

  void SetActiveState(bool activeAndEnabled);
  void RunAwakeIfNeeded();

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  unsigned hooks_ = 0;  // which per-frame hooks the class overrides
  int createdFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool activeState_ = false;  // last state reported through OnEnable / OnDisable
  bool destroyed_ = false;
  bool isTransform_ = false;
  bool listed_ = false;        // in the world's running lists
  bool orderPending_ = false;  // noted for the world's running lists to look at
};

// Which per-frame hooks a class overrides, found from its member types so that the world only
// visits components that have work to do.
template <class T>
constexpr unsigned OverriddenHooks() {
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= 1;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= 4;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= 8;
  return hooks;
}

}  // namespace engine
