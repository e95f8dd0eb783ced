/*
 * Lays a flat grid of square nodes over a level, marks those that solid, unmoving colliders block,
 * and finds paths between world points across the rest. Configure sizes the grid with every node
 * walkable, and Scan then needs a physics world to mark the blocked ones. A path query turns both
 * points into nodes, runs A*, walks the predecessor links back from the goal, drops needless bends
 * and converts the nodes to world points. The searches are const yet write to the shared mutable
 * `lists_`, so two must not overlap on one graph.
 */
#include "engine/grid_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/narrow_phase.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"

namespace engine {

namespace {

// Length of a diagonal step; search costs count in node units, not world units, so a straight step
// is 1.
constexpr float kDiagonal = 1.41421356f;

// Anything carrying a controller or rigid body on its own object counts as a mover, and blocking
// its node would leave a stale hole once it walks off.
bool BlocksWalkers(const Collider& collider) {
  if (collider.isTrigger()) return false;
  const GameObject& object = collider.gameObject();
  return !object.GetComponent<CharacterController>() && !object.GetComponent<RigidBody>();
}

}  // namespace

void GridGraph::Configure(const Settings& settings) {
  settings_ = settings;
  // Negative sizes become an empty grid, and the node size floor keeps later divisions away from
  // zero.
  settings_.width = std::max(settings_.width, 0);
  settings_.depth = std::max(settings_.depth, 0);
  settings_.nodeSize = std::max(settings_.nodeSize, 0.01f);
  float s = settings_.nodeSize;
  // Half the span between the outer node centres, not half the grid's width: 5 nodes of size 2
  // around x = 10 start at 10 - 4 = 6 and end at 14.
  origin_ = settings_.center - Vector3((settings_.width - 1) * s * 0.5f, 0, (settings_.depth - 1) * s * 0.5f);
  walkable_.assign(static_cast<std::size_t>(settings_.width) * settings_.depth, 1);
}

void GridGraph::Scan(PhysicsWorld& physics) {
  physics.SyncTransforms();
  // Starting over frees nodes whose collider has gone, and also discards what SetWalkable set.
  std::fill(walkable_.begin(), walkable_.end(), std::uint8_t{1});
  if (walkable_.empty()) return;
  // One broad query for the whole grid, then each blocking collider against just the nodes
  // near it: a query per node cost the autoplay a tenth of its run. A node is tested with the
  // same box and shape checks a sphere query would make of it.
  float radius = std::fabs(settings_.clearance);
  // Raises the test sphere so that its lowest point is 0.05 above the grid's plane; otherwise a
  // floor at that height would block every node.
  Vector3 lift(0, settings_.clearance + 0.05f, 0);
  Vector3 first = NodePosition({0, 0}) + lift;
  Vector3 last = NodePosition({settings_.width - 1, settings_.depth - 1}) + lift;
  Vector3 middle = (first + last) * 0.5f;
  // Half the diagonal plus the walker's radius and a node of margin, so the query sphere encloses
  // the test sphere of every node. A 3 by 3 grid of size 1 with clearance 0.4 gives 1.41 + 0.4 + 1
  // = 2.81.
  float reach = Magnitude(last - first) * 0.5f + radius + settings_.nodeSize;
  std::vector<Collider*> near;
  physics.OverlapSphere(middle, reach, near);
  for (Collider* c : near) {
    if (BlocksWalkers(*c)) MarkBlocked(*c);
  }
}

void GridGraph::MarkBlocked(const Collider& collider) {
  const Aabb& bounds = collider.bounds();
  float radius = std::fabs(settings_.clearance);
  float s = settings_.nodeSize;
  // A node or two of slack: the exact checks below decide.
  // Clamped as floats first, so that a huge collider cannot overflow the conversion.
  auto node = [&](float v, float o, int count, float slack) {
    // With origin 0 and size 1, an edge at 2.8 and slack -1 gives node 1. The clamp needs a count
    // of at least 1, which Scan ensures by returning early on an empty grid.
    float n = std::clamp(std::floor((v - o) / s) + slack, 0.0f, static_cast<float>(count - 1));
    return static_cast<int>(n);
  };
  int x0 = node(bounds.min.x - radius, origin_.x, settings_.width, -1);
  int x1 = node(bounds.max.x + radius, origin_.x, settings_.width, 2);
  int z0 = node(bounds.min.z - radius, origin_.z, settings_.depth, -1);
  int z1 = node(bounds.max.z + radius, origin_.z, settings_.depth, 2);
  Vector3 lift(0, settings_.clearance + 0.05f, 0);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      std::uint8_t& walkable = walkable_[Index(x, z)];
      if (!walkable) continue;
      WorldShape sphere = WorldShape::Sphere(NodePosition({x, z}) + lift, radius);
      // The cheap box test comes first and spares most distant nodes the shape test.
      if (bounds.Overlaps(sphere.bounds()) && Overlaps(sphere, collider.worldShape())) walkable = 0;
    }
  }
}

void GridGraph::SetWalkable(int x, int z, bool walkable) {
  if (InGrid(x, z)) walkable_[Index(x, z)] = walkable ? 1 : 0;
}

// Nodes off the grid count as blocked, so the searches can probe neighbours without checking
// bounds themselves.
bool GridGraph::IsWalkable(int x, int z) const { return InGrid(x, z) && walkable_[Index(x, z)] != 0; }

Vector2Int GridGraph::NodeAt(const Vector3& position) const {
  Vector3 local = (position - origin_) / settings_.nodeSize;
  // Rounds because nodes are centred on their positions: with origin 6 and size 2, x = 9.2 gives
  // 1.6 and so node 2, centred at 10. The result's `y` holds the z index.
  int x = static_cast<int>(std::lround(local.x));
  int z = static_cast<int>(std::lround(local.z));
  return {std::clamp(x, 0, std::max(settings_.width - 1, 0)), std::clamp(z, 0, std::max(settings_.depth - 1, 0))};
}

Vector3 GridGraph::NodePosition(const Vector2Int& node) const {
  return origin_ + Vector3(node.x * settings_.nodeSize, 0, node.y * settings_.nodeSize);
}

Vector2Int GridGraph::NearestWalkableNode(const Vector3& position) const {
  // Rings of growing radius around the position's node. The first ring with a walkable node
  // bounds the answer, but a node one ring further out can still lie nearer in the plane, so
  // that ring is looked at too.
  Vector2Int start = NodeAt(position);
  int rings = std::max(settings_.width, settings_.depth);
  // A negative x means that no walkable node was found; callers test for it.
  Vector2Int best{-1, -1};
  float bestDistance = std::numeric_limits<float>::max();
  int lastRing = rings;
  for (int r = 0; r <= std::min(rings, lastRing); ++r) {
    for (int dz = -r; dz <= r; ++dz) {
      for (int dx = -r; dx <= r; ++dx) {
        Vector2Int node{start.x + dx, start.y + dz};
        // Keeps only the rim of the square, since its inside was covered by smaller rings.
        if (std::max(std::abs(dx), std::abs(dz)) != r || !IsWalkable(node.x, node.y)) continue;
        Vector3 offset = NodePosition(node) - position;
        float d = offset.x * offset.x + offset.z * offset.z;
        if (d < bestDistance) {
          bestDistance = d;
          best = node;
        }
      }
    }
    if (best.x >= 0 && lastRing == rings) lastRing = r + 1;
  }
  return best;
}

Vector3 GridGraph::NearestWalkable(const Vector3& position) const {
  if (walkable_.empty()) return position;
  Vector2Int node = NearestWalkableNode(position);
  return node.x < 0 ? position : NodePosition(node);
}

bool GridGraph::LineIsClear(const Vector2Int& a, const Vector2Int& b) const {
  // Every node the segment between the two centres touches, walked in small steps; a walker
  // as wide as the clearance fits wherever the centres' line stays on walkable nodes.
  Vector2 from(a), to(b);
  float length = glm::length(to - from);
  // Four samples per node length, and at least one step so that equal ends do not divide by zero.
  int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
  for (int i = 0; i <= steps; ++i) {
    Vector2 p = from + (to - from) * (static_cast<float>(i) / steps);
    if (!IsWalkable(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)))) return false;
  }
  return true;
}

void GridGraph::PullTaut(std::vector<Vector2Int>& nodes) const {
  if (nodes.size() < 3) return;
  std::vector<Vector2Int>& taut = lists_.taut;
  taut.assign(1, nodes.front());
  std::size_t anchor = 0;
  // Starts two nodes on, as neighbours are already joined by a search step. When node i is out of
  // sight of the anchor, node i - 1 is kept and becomes the new anchor.
  for (std::size_t i = 2; i < nodes.size(); ++i) {
    if (!LineIsClear(nodes[anchor], nodes[i])) {
      anchor = i - 1;
      taut.push_back(nodes[anchor]);
    }
  }
  taut.push_back(nodes.back());
  nodes.swap(taut);
}

bool GridGraph::Search(const Vector2Int& start, const Vector2Int& goal) const {
  const int count = settings_.width * settings_.depth;
  std::vector<float>& cost = lists_.cost;
  std::vector<int>& cameFrom = lists_.cameFrom;
  auto& open = lists_.open;
  cost.assign(count, std::numeric_limits<float>::max());
  cameFrom.assign(count, -1);
  open.clear();
  auto heuristic = [&](int x, int z) {
    float dx = std::abs(static_cast<float>(x - goal.x)), dz = std::abs(static_cast<float>(z - goal.y));
    // The cost on an open grid: dx = 5 and dz = 2 give 5 + 0.414 * 2 = 5.83. It never exceeds the
    // true cost, so the search may stop when the goal is popped.
    return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
  };
  auto push = [&](float estimate, int node) {
    open.emplace_back(estimate, node);
    std::push_heap(open.begin(), open.end(), std::greater<>());
  };
  int startIndex = Index(start.x, start.y), goalIndex = Index(goal.x, goal.y);
  cost[startIndex] = 0;
  push(heuristic(start.x, start.y), startIndex);
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    auto [estimate, current] = open.back();
    open.pop_back();
    if (current == goalIndex) break;
    int cx = current % settings_.width, cz = current / settings_.width;
    // A cheaper route pushes a second entry instead of updating the first. Estimate minus
    // heuristic recovers the cost at push time; the small tolerance absorbs float rounding.
    if (estimate - heuristic(cx, cz) > cost[current] + 1e-4f) continue;  // a stale entry
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !IsWalkable(cx + dx, cz + dz)) continue;
        // A diagonal step needs both sides free, so a walker never squeezes past a corner.
        if (dx != 0 && dz != 0 && (!IsWalkable(cx + dx, cz) || !IsWalkable(cx, cz + dz))) continue;
        int next = Index(cx + dx, cz + dz);
        float step = (dx != 0 && dz != 0) ? kDiagonal : 1.0f;
        if (cost[current] + step >= cost[next]) continue;
        cost[next] = cost[current] + step;
        cameFrom[next] = current;
        push(cost[next] + heuristic(cx + dx, cz + dz), next);
      }
    }
  }
  return cost[goalIndex] != std::numeric_limits<float>::max();
}

bool GridGraph::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& path) const {
  path.clear();
  if (walkable_.empty()) return false;
  Vector2Int start = NodeAt(from);
  if (!IsWalkable(start.x, start.y)) start = NearestWalkableNode(from);
  Vector2Int goal = NodeAt(to);
  bool goalWalkable = IsWalkable(goal.x, goal.y);
  if (!goalWalkable) goal = NearestWalkableNode(to);
  if (start.x < 0 || goal.x < 0) return false;

  if (!Search(start, goal)) return false;

  std::vector<Vector2Int>& nodes = lists_.nodes;
  nodes.clear();
  // The start's link stays -1, since nothing improves on its cost of 0, and that ends the walk.
  for (int i = Index(goal.x, goal.y); i != -1; i = lists_.cameFrom[i]) {
    nodes.push_back({i % settings_.width, i / settings_.width});
  }
  std::reverse(nodes.begin(), nodes.end());
  PullTaut(nodes);
  // Skips the start node, which the walker has already reached or is beside.
  for (std::size_t i = 1; i < nodes.size(); ++i) path.push_back(NodePosition(nodes[i]));
  Vector3 end = goalWalkable ? Vector3(to.x, from.y, to.z) : NodePosition(goal);
  // Start and goal share a node, so the end point is the only waypoint.
  if (path.empty()) {
    path.push_back(end);
  } else {
    path.back() = end;
  }
  for (Vector3& p : path) p.y = from.y;
  return true;
}

}  // namespace engine
