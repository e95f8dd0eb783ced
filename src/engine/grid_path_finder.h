#pragma once
// GridPathFinder: the level's walkable grid as a component, scanned from the level's solid
// colliders when it starts and again whenever it is refitted. Path movers find the finder of
// their world through Active(); a level holds one.

#include "engine/component.h"
#include "engine/grid_graph.h"

namespace engine {

class GridPathFinder : public Component {
 public:
  Vector3 center{0};
  int width = 60;
  int depth = 100;
  float nodeSize = 1;
  float clearance = 0.4f;

  // The finder most recently started in `world`, or null.
  static GridPathFinder* Active(World& world);

  // Resizes the grid around a new centre (node size unchanged) and scans again.
  void Fit(const Vector3& newCenter, int newWidth, int newDepth);
  void Scan();
  const GridGraph& graph() const { return graph_; }

  void Start() override { Scan(); }
  void OnDestroy() override;
  void Reflect(FieldVisitor& v) override;

 private:
  GridGraph graph_;
};

}  // namespace engine
