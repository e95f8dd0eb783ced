#pragma once
// RunningOrder: the world's list of running components (active, enabled, not destroyed) in
// depth-first tree order, with the subsets that have per-frame hooks, the cameras and the UI
// canvases. It is
// kept up to date change by change: components report when they start or stop running, objects
// report subtrees that moved, and the next read merges only those into place. A busy level
// shows and hides characters most frames, and rebuilding the lists from the whole tree each
// time cost a tenth of a headless run.
//
// It decides nothing about what runs and calls no hooks: it only keeps the reported
// components in tree order.

#include <vector>

namespace engine {

class Camera;
namespace ui {
class Canvas;
}
class Component;
class GameObject;
class World;

class RunningOrder {
 public:
  explicit RunningOrder(const World& world) : world_(world) {}

  // The component started or stopped running, or was destroyed.
  void NoteChanged(Component& component);
  // The subtree changed its place in the tree; its running components need new places.
  void NoteMoved(GameObject& subtree);
  // The component is being freed: it must leave every list now.
  void Forget(Component& component);
  // Brings the lists up to date with everything noted since the last call.
  void Sync();

  const std::vector<Component*>& all() const { return all_; }
  const std::vector<Component*>& updates() const { return updates_; }
  const std::vector<Component*>& fixedUpdates() const { return fixedUpdates_; }
  const std::vector<Component*>& lateUpdates() const { return lateUpdates_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ui::Canvas*>& canvases() const { return canvases_; }

 private:
  enum List : unsigned { kAll = 1, kUpdates = 2, kFixed = 4, kLate = 8, kCameras = 16, kCanvases = 32 };

  static unsigned ListsOf(const Component& c);
  static bool Runs(const Component& c);
  // Depth-first tree order: an object's components (in their order) before its children's.
  bool Before(const Component* a, const Component* b) const;
  bool SiblingBefore(const GameObject* x, const GameObject* y) const;
  void NoteMovedTree(GameObject& object);
  // Inserts `sorted` (in tree order, none already there) into the ordered `list`.
  template <class T>
  void Merge(std::vector<T*>& list, const std::vector<Component*>& sorted) const;
  void Drop(unsigned lists);

  const World& world_;
  std::vector<Component*> changed_;
  std::vector<Component*> inserts_;
  std::vector<Component*> subset_;
  std::vector<Component*> all_;
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Camera*> cameras_;
  std::vector<ui::Canvas*> canvases_;
};

}  // namespace engine
