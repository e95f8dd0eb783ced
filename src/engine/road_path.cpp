/*
 * Turns the road's local anchors and roundness into one world-space BezierPath, replaced whole on
 * each rebuild.
 */
#include "engine/road_path.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

void RoadPath::Rebuild() {
  // The warning does not stop the build: path_ is replaced whatever the count.
  if (anchors.size() < 2)
    Log::Warning("Road '{0}' has {1} anchors; it needs at least two to drive on.", gameObject().name(), anchors.size());
  std::vector<Vector3> world;
  world.reserve(anchors.size());
  for (const Vector3& a : anchors) world.push_back(transform().TransformPoint(a));
  path_ = BezierPath(std::move(world), roundness);
}

void RoadPath::Reflect(FieldVisitor& v) {
  v.Field("anchors", anchors);
  v.Field("roundness", roundness);
}

}  // namespace engine
