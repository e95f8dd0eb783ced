#pragma once
// GridGraph: a walkable grid over the flat level and A* paths across it. Nodes are squares of
// `nodeSize` centred around `center`; a node is blocked when a solid, unmoving collider comes
// within the walker's clearance of its centre. Paths run between node centres in eight
// directions (never cutting a blocked corner) and are then pulled taut: a waypoint is kept
// only where the straight line to a later one would cross a blocked node. Walkers, rigid
// bodies and trigger zones never block the grid. Scanning is explicit: the grid does not
// notice colliders that move or appear later. A search keeps its working lists between calls,
// so a warm graph finds paths without touching the heap; one graph serves one thread.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class PhysicsWorld;

class GridGraph {
 public:
  struct Settings {
    Vector3 center{0};
    int width = 0;  // nodes along x
    int depth = 0;  // nodes along z
    float nodeSize = 1;
    float clearance = 0.4f;  // the walker's radius
  };

  void Configure(const Settings& settings);
  const Settings& settings() const { return settings_; }
  // Marks the nodes that solid static colliders block.
  void Scan(PhysicsWorld& physics);
  void SetWalkable(int x, int z, bool walkable);
  bool IsWalkable(int x, int z) const;

  // The node holding a world point (clamped to the grid).
  Vector2Int NodeAt(const Vector3& position) const;
  Vector3 NodePosition(const Vector2Int& node) const;
  // The walkable node centre nearest to `position`, or `position` itself on a grid with none.
  Vector3 NearestWalkable(const Vector3& position) const;

  // Waypoints from `from` to `to` (the last is `to` itself when its node is walkable, else the
  // nearest walkable node). False, with `path` empty, when no path exists.
  bool FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& path) const;

 private:
  int Index(int x, int z) const { return z * settings_.width + x; }
  bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < settings_.width && z < settings_.depth; }
  Vector2Int NearestWalkableNode(const Vector3& position) const;
  bool LineIsClear(const Vector2Int& a, const Vector2Int& b) const;
  void PullTaut(std::vector<Vector2Int>& nodes) const;
  void MarkBlocked(const Collider& collider);
  // A* from start to goal over the search lists; false when the goal cannot be reached.
  bool Search(const Vector2Int& start, const Vector2Int& goal) const;

  // What one search works on, kept so the next search reuses its memory.
  struct SearchLists {
    std::vector<float> cost;
    std::vector<int> cameFrom;
    std::vector<std::pair<float, int>> open;  // a min-heap of (estimated total, node index)
    std::vector<Vector2Int> nodes;
    std::vector<Vector2Int> taut;
  };

  Settings settings_;
  Vector3 origin_{0};  // centre of node (0, 0)
  std::vector<std::uint8_t> walkable_;
  mutable SearchLists lists_;
};

}  // namespace engine
