#include "engine/game_object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

// The transform is pushed straight into the list instead of through AttachComponent, so it is not
// reported to the world as a created component and is marked as already awoken and started.
GameObject::GameObject(World& world, std::string name, bool isRect) : world_(&world), name_(std::move(name)) {
  std::unique_ptr<Transform> t = isRect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->gameObject_ = this;
  t->isTransform_ = true;
  t->awoken_ = t->started_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
  activeInHierarchy_ = true;
}

// Runs no hooks; those belong to RunDestroyHooks. Members go in reverse order of declaration, so
// the components are freed before the children.
GameObject::~GameObject() = default;

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

// Only a root stores its scene, so the walk to the top is needed; a detached tree yields null.
Scene* GameObject::scene() const {
  const GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top->scene_;
}

GameObject* GameObject::root() {
  GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

// Under an inactive parent this only records the wish: activeInHierarchy stays false until the
// parent is switched on.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshStates();
}

void GameObject::RefreshStates() {
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  activeInHierarchy_ = parentActive && activeSelf_;
  bool running = live_ && activeInHierarchy_ && !destroyed_;
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (running) c->RunAwakeIfNeeded();
    // Awake may have switched this object off again.
    bool stillRunning = live_ && activeInHierarchy_ && !destroyed_;
    c->SetActiveState(stillRunning && c->enabled_);
  }
  // Children come after this object's own components, so a parent's Awake runs before those of its
  // children, and they read the activeInHierarchy_ value settled above.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->destroyed_) children_[i]->RefreshStates();
  }
}

// The flag is set on the whole subtree before any hook runs, so an Awake near the top already
// finds its descendants live.
void GameObject::SetLive(bool live) {
  VisitSubtree(true, [live](const GameObject& go) {
    const_cast<GameObject&>(go).live_ = live;
    return true;
  });
  RefreshStates();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

// Hands ownership to the caller and clears both links. An object that has neither parent nor scene
// has no owner here and gives null.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (parent_) {
    owner = &parent_->children_;
  } else if (scene_) {
    owner = &scene_->roots_;
  }
  if (!owner) return nullptr;
  auto it = std::find_if(owner->begin(), owner->end(), [this](auto& p) { return p.get() == this; });
  // Moved out before the erase, which would otherwise delete this object while its own method is
  // running.
  std::unique_ptr<GameObject> self = std::move(*it);
  owner->erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("SetParent: '{0}' cannot become a child of its own descendant '{1}'.", name_, newParent->name_);
    return;
  }
  // Must be read before detaching, which clears the links that lead to the scene.
  Scene* oldScene = scene();
  if (!parent_ && !scene_) {
    Log::Error("SetParent: '{0}' is a detached root; attach it with AddChild.", name_);
    return;
  }
  // The world pose is taken under the old parent, since the same local values mean another pose
  // under the new one.
  Vector3 worldPos = transform_->position();
  Quaternion worldRot = transform_->rotation();
  Vector3 worldScale = transform_->lossyScale();

  std::unique_ptr<GameObject> self = DetachFromParent();
  bool live = false;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    live = newParent->live_;
  } else {
    Scene* target = oldScene ? oldScene : &world_->activeScene();
    scene_ = target;
    target->roots_.push_back(std::move(self));
    live = target->loaded_;
  }
  if (worldPositionStays) {
    transform_->SetPositionAndRotation(worldPos, worldRot);
    Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3(1);
    // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. With a
    // parent axis near zero the world value is used as it is, avoiding a division by zero.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    transform_->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                               safeDiv(worldScale.z, parentScale.z)});
  } else {
    transform_->MarkDirty();
  }
  if (auto* rt = rectTransform()) rt->Relayout();
  world_->NoteRunningMoved(*this);
  // Comes last so that hooks see the final parent and pose. Moving a live object into a detached
  // tree turns its components off here.
  SetLive(live);
}

GameObject* GameObject::CreateChild(std::string name, bool isRect) {
  return AddChild(std::make_unique<GameObject>(*world_, std::move(name), isRect));
}

// Unlike SetParent's default, this keeps the local values, so the child's world pose follows from
// its new parent.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  raw->transform_->MarkDirty();
  if (auto* rt = raw->rectTransform()) rt->Relayout();
  raw->SetLive(live_);
  return raw;
}

int GameObject::childCount() const {
  return static_cast<int>(std::count_if(children_.begin(), children_.end(), [](auto& c) { return !c->destroyed_; }));
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0) return nullptr;
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    if (index-- == 0) return c.get();
  }
  return nullptr;
}

// Counts only siblings that are not destroyed, so the result matches GetChild. An object without
// an owner reports 0.
int GameObject::GetSiblingIndex() const {
  const std::vector<std::unique_ptr<GameObject>>* siblings =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!siblings) return 0;
  int index = 0;
  for (auto& s : *siblings) {
    if (s.get() == this) return index;
    if (!s->destroyed_) ++index;
  }
  return index;
}

void GameObject::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<GameObject>>* siblings =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!siblings) return;
  auto it = std::find_if(siblings->begin(), siblings->end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings->erase(it);
  auto pos = siblings->begin();
  // The index counts surviving siblings after this one has been taken out: moving A to 2 in A B C
  // D stops at D and gives B C A D. An index that is negative or too large puts it last.
  for (int live = 0; pos != siblings->end(); ++pos) {
    if ((*pos)->destroyed_) continue;
    if (live++ == index) break;
  }
  siblings->insert(pos, std::move(self));
  world_->NoteRunningMoved(*this);
}

// Empty segments are skipped, so "a//b" equals "a/b". Each step takes the first child with the
// name and never goes back to try a later namesake.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : current->children_) {
      if (!c->destroyed_ && c->name_ == segment) {
        next = c.get();
        break;
      }
    }
    current = next;
  }
  // Still being at the start means the path had no names in it, which counts as not found.
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

GameObject* GameObject::FindInChildren(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    if (go.name_ != name) return true;
    found = const_cast<GameObject*>(&go);
    return false;
  });
  return found;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, unsigned hooks) {
  Component* raw = component.get();
  AttachComponent(std::move(component), hooks);
  return raw;
}

// On a sleeping or inactive object the component is only stored, and a later RefreshStates wakes
// it. The owner and hooks are set first because Awake may use them.
void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->hooks_ = hooks;
  c->createdFrame_ = world_->time().frameCount;
  components_.push_back(std::move(component));
  world_->NoteComponentCreated();
  if (live_ && activeInHierarchy_ && !destroyed_) {
    c->RunAwakeIfNeeded();
    // Checked again because Awake may have switched the object off or destroyed the component.
    if (live_ && activeInHierarchy_ && !c->destroyed_) c->SetActiveState(c->enabled_);
  }
}

// Only sets flags and tells the world about listed components; no hooks run here. The early return
// makes a repeated call harmless.
void GameObject::MarkDestroyedRecursive() {
  if (destroyed_) return;
  destroyed_ = true;
  MarkDestroyed();
  for (auto& c : components_) {
    c->destroyed_ = true;
    c->MarkDestroyed();
    if (c->listed_) world_->NoteRunningChanged(*c);
  }
  for (auto& child : children_) child->MarkDestroyedRecursive();
}

// Parents go before children, and OnDisable before OnDestroy. A component that never woke gets no
// OnDestroy.
void GameObject::RunDestroyHooks() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isTransform_) continue;
    if (c->activeState_) {
      c->activeState_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // A component destroyed before its start is reported as started, to balance the creation note
    // from AttachComponent.
    if (!c->started_) world_->NoteComponentStarted();
    c->started_ = true;  // counted once
    c->awoken_ = false;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

}  // namespace engine
