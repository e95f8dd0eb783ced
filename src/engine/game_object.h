#pragma once
// GameObject: a named node of the object tree. It owns its children (in sibling order) and its
// components; its Transform is always its first component. Other code keeps Ref<GameObject>
// handles, never owning pointers. Destroy() takes the object out of every query at once and
// releases it at the end of the frame.
//
// An object is "live" when it sits in a scene of a World: only live objects run life-cycle
// hooks. A detached tree (a prefab being built) stays asleep until it is attached, and then
// wakes as a whole, in depth-first order, with all its fields and references already set.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/component_cast.h"
#include "engine/transform.h"

namespace engine {

class RectTransform;
class Scene;
class World;

class GameObject final : public Object {
 public:
  // Objects are made by World::CreateGameObject / World::CreateDetached / CreateChild.
  GameObject(World& world, std::string name, bool isRect);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  // The RectTransform of a UI object, or null.
  RectTransform* rectTransform() const;
  World& world() const { return *world_; }
  Scene* scene() const;
  bool isLive() const { return live_; }

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  GameObject* root();
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject* CreateChild(std::string name, bool isRect = false);
  // Takes ownership of a detached tree and makes it the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  int childCount() const;
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // "a/b/c": a path of child names below this object; inactive children are found too.
  GameObject* Find(std::string_view path) const;
  // Depth-first search of the subtree (this object included) for an object with this name.
  GameObject* FindInChildren(std::string_view name, bool includeInactive = true);
  bool IsChildOf(const GameObject& ancestor) const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), OverriddenHooks<T>());
    return raw;
  }
  // For components created by name (the registry passes the hooks it computed for the class).
  Component* AddComponent(std::unique_ptr<Component> component, unsigned hooks);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  // Calls `visit` with each live component of type T in order until it returns false; unlike
  // GetComponents it builds no list, so per-frame queries stay off the heap.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = ComponentCast<T>(c.get()); t && !visit(*t)) return;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (auto& c : go.components_) {
        if (c->destroyed_) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
      }
      return true;
    });
  }
  // This object first, then its ancestors; only active objects, as component engines do.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
      if (!go->activeInHierarchy_ && go != this) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  bool pendingDestroy() const { return destroyed_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class RunningOrder;

  // Visits this object and its descendants depth-first, skipping destroyed ones; the visitor
  // returns false to stop.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (destroyed_) return true;
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (auto& child : children_) {
      if (!child->VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

  void AttachComponent(std::unique_ptr<Component> component, unsigned hooks);
  std::unique_ptr<GameObject> DetachFromParent();
  // Recomputes activeInHierarchy for the subtree and runs the Awake / OnEnable / OnDisable
  // hooks that the change calls for.
  void RefreshStates();
  void SetLive(bool live);
  void MarkDestroyedRecursive();
  void RunDestroyHooks();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
