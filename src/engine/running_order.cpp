/*
 * Reported components wait in a queue until Sync(), which takes the listed ones out, keeps those
 * that run, sorts them and merges them into the ordered lists. Two flags on the component tie this
 * together: orderPending_ means it is in the queue, listed_ that it is in the lists. Both hold
 * plain pointers, so Forget() has to come before a component is freed. Order is worked out from
 * the tree at each comparison, not stored.
 */
#include "engine/running_order.h"

#include <algorithm>
#include <typeinfo>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {

namespace {

int Depth(const GameObject* object) {
  int depth = 0;
  for (; object->parent(); object = object->parent()) ++depth;
  return depth;
}

const GameObject* Lift(const GameObject* object, int levels) {
  for (; levels > 0; --levels) object = object->parent();
  return object;
}

}  // namespace

// The type test is exact, so a class derived from Camera or Canvas is not put in those lists.
// Merge() relies on it for its cast, and removal relies on getting the same answer as insertion
// did.
unsigned RunningOrder::ListsOf(const Component& c) {
  unsigned lists = kAll;
  if (c.hooks_ & Component::kUpdate) lists |= kUpdates;
  if (c.hooks_ & Component::kFixedUpdate) lists |= kFixed;
  if (c.hooks_ & Component::kLateUpdate) lists |= kLate;
  if (typeid(c) == typeid(Camera)) lists |= kCameras;
  if (typeid(c) == typeid(ui::Canvas)) lists |= kCanvases;
  return lists;
}

// Transform components are never listed, whatever their state.
bool RunningOrder::Runs(const Component& c) {
  // A component is only switched on inside a live, active object, and switched off (or
  // reported destroyed) as soon as that stops being so.
  return c.activeState_ && !c.destroyed_ && !c.isTransform_;
}

// Only queues the component; whether it starts, stops or moves is decided from its state when
// Sync() runs, so several reports before then count as one.
void RunningOrder::NoteChanged(Component& component) {
  if (component.orderPending_) return;
  component.orderPending_ = true;
  changed_.push_back(&component);
}

void RunningOrder::NoteMoved(GameObject& subtree) { NoteMovedTree(subtree); }

void RunningOrder::NoteMovedTree(GameObject& object) {
  // Components that are not listed are either pending already or not running.
  if (object.destroyed_ || !object.activeInHierarchy_) return;
  for (auto& c : object.components_) {
    if (c->listed_) NoteChanged(*c);
  }
  for (auto& child : object.children_) NoteMovedTree(*child);
}

void RunningOrder::Forget(Component& component) {
  if (component.orderPending_) {
    std::erase(changed_, &component);
    component.orderPending_ = false;
  }
  if (!component.listed_) return;
  // Drop() removes whatever has listed_ cleared, so the flag must go first.
  component.listed_ = false;
  Drop(ListsOf(component));
}

void RunningOrder::Drop(unsigned lists) {
  auto unlisted = [](const Component* c) { return !c->listed_; };
  if (lists & kAll) std::erase_if(all_, unlisted);
  if (lists & kUpdates) std::erase_if(updates_, unlisted);
  if (lists & kFixed) std::erase_if(fixedUpdates_, unlisted);
  if (lists & kLate) std::erase_if(lateUpdates_, unlisted);
  if (lists & kCameras) std::erase_if(cameras_, unlisted);
  if (lists & kCanvases) std::erase_if(canvases_, unlisted);
}

void RunningOrder::Sync() {
  if (changed_.empty()) return;
  unsigned dropped = 0;
  inserts_.clear();
  // Moved components leave and come back, so the lists stay ordered for the merge.
  for (Component* c : changed_) {
    c->orderPending_ = false;
    if (c->listed_) {
      c->listed_ = false;
      dropped |= ListsOf(*c);
    }
    if (Runs(*c)) inserts_.push_back(c);
  }
  changed_.clear();
  // Old entries must go before listed_ is set again below, or the sweep would keep them and a
  // moved component would appear twice.
  Drop(dropped);
  if (inserts_.empty()) return;

  auto before = [this](const Component* a, const Component* b) { return Before(a, b); };
  // Objects report their components in tree order as they wake, so this is usually sorted.
  if (!std::is_sorted(inserts_.begin(), inserts_.end(), before)) std::sort(inserts_.begin(), inserts_.end(), before);
  unsigned added = 0;
  for (Component* c : inserts_) {
    c->listed_ = true;
    added |= ListsOf(*c);
  }
  Merge(all_, inserts_);
  auto mergeSubset = [&](unsigned list, auto& into) {
    if (!(added & list)) return;
    // Picking from inserts_ in order keeps the subset sorted, as Merge() needs.
    subset_.clear();
    for (Component* c : inserts_) {
      if (ListsOf(*c) & list) subset_.push_back(c);
    }
    Merge(into, subset_);
  };
  mergeSubset(kUpdates, updates_);
  mergeSubset(kFixed, fixedUpdates_);
  mergeSubset(kLate, lateUpdates_);
  mergeSubset(kCameras, cameras_);
  mergeSubset(kCanvases, canvases_);
}

template <class T>
void RunningOrder::Merge(std::vector<T*>& list, const std::vector<Component*>& sorted) const {
  // Adding B and D to A, C, E: the list grows to five, E moves to index 4, D lands at index 3, C
  // moves to index 2 and B lands at index 1. Between rounds, write equals end plus the number
  // still to insert, so no entry is overwritten before it has moved.
  std::size_t end = list.size();
  std::size_t write = end + sorted.size();
  list.resize(write);
  // From the back: each place is searched for below the one found for the next component, and
  // a run of components woken together (one object shown) costs one comparison each.
  for (std::size_t i = sorted.size(); i-- > 0;) {
    Component* c = sorted[i];
    std::size_t place = end;
    if (end > 0 && Before(c, list[end - 1])) {
      auto first = list.begin();
      place = static_cast<std::size_t>(
          std::upper_bound(first, first + static_cast<std::ptrdiff_t>(end), c,
                           [this](const Component* a, const Component* b) { return Before(a, b); }) -
          first);
    }
    std::move_backward(list.begin() + static_cast<std::ptrdiff_t>(place),
                       list.begin() + static_cast<std::ptrdiff_t>(end),
                       list.begin() + static_cast<std::ptrdiff_t>(write));
    write -= end - place;
    list[--write] = static_cast<T*>(c);
    end = place;
  }
}

bool RunningOrder::Before(const Component* a, const Component* b) const {
  const GameObject* x = a->gameObject_;
  const GameObject* y = b->gameObject_;
  if (x == y) {
    for (auto& c : x->components_) {
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  }
  // With depths 3 and 1, x is lifted two levels so that both stand at the same depth.
  int dx = Depth(x), dy = Depth(y);
  const GameObject* xs = Lift(x, dx - std::min(dx, dy));
  const GameObject* ys = Lift(y, dy - std::min(dx, dy));
  // The components of an ancestor come before those of its descendants.
  if (xs == y) return false;
  if (ys == x) return true;
  // Climb in step until the two are siblings; in separate trees that happens at the roots, where
  // both parents are null.
  while (xs->parent_ != ys->parent_) {
    xs = xs->parent_;
    ys = ys->parent_;
  }
  return SiblingBefore(xs, ys);
}

// Expects two different objects with the same parent. Roots of one scene compare by their place in
// it, roots of different scenes by the order of the scenes in the world.
bool RunningOrder::SiblingBefore(const GameObject* x, const GameObject* y) const {
  const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
  if (x->parent_) {
    siblings = &x->parent_->children_;
  } else if (x->scene_ == y->scene_) {
    siblings = &x->scene_->roots_;
  } else {
    for (auto& scene : world_.scenes_) {
      if (scene.get() == x->scene_) return true;
      if (scene.get() == y->scene_) return false;
    }
    return false;
  }
  for (auto& s : *siblings) {
    if (s.get() == x) return true;
    if (s.get() == y) return false;
  }
  return false;
}

}  // namespace engine
