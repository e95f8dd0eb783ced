/*
 * Rebuilds a component's grid from its public fields and records the component as its world's
 * finder. Start and Fit both go through Scan, so the latest finder to scan holds the slot that
 * Active reads.
 */
#include "engine/grid_path_finder.h"

#include <map>

#include "engine/field_visitor.h"
#include "engine/world.h"

namespace engine {

namespace {

// One finder per world; worlds come and go in tests, so the slot is keyed by world.
std::map<World*, GridPathFinder*>& ActiveFinders() {
  static std::map<World*, GridPathFinder*> finders;
  return finders;
}

}  // namespace

GridPathFinder* GridPathFinder::Active(World& world) {
  auto it = ActiveFinders().find(&world);
  return it == ActiveFinders().end() ? nullptr : it->second;
}

void GridPathFinder::Fit(const Vector3& newCenter, int newWidth, int newDepth) {
  center = newCenter;
  width = newWidth;
  depth = newDepth;
  Scan();
}

void GridPathFinder::Scan() {
  graph_.Configure({center, width, depth, nodeSize, clearance});
  graph_.Scan(world().physics());
  ActiveFinders()[&world()] = this;
}

void GridPathFinder::OnDestroy() {
  auto it = ActiveFinders().find(&world());
  // Another finder may have scanned since and taken the slot, so this one clears it only while
  // still registered; erasing regardless would hide the live finder.
  if (it != ActiveFinders().end() && it->second == this) ActiveFinders().erase(it);
}

void GridPathFinder::Reflect(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("width", width);
  v.Field("depth", depth);
  v.Field("nodeSize", nodeSize);
  v.Field("clearance", clearance);
}

}  // namespace engine
