#pragma once
// RoadPath: a closed bezier road placed in a level. The designer lists the anchors in the
// object's local space; the path is built in world space when the road wakes, so the rest of
// the level asks world questions (where is distance d, how far along is this stop). A road
// that is moved later is rebuilt with Rebuild(); roads do not follow their object each frame.

#include <vector>

#include "engine/bezier_path.h"
#include "engine/component.h"

namespace engine {

class RoadPath : public Component {
 public:
  std::vector<Vector3> anchors;  // local space, in driving order
  float roundness = 1.0f;

  const BezierPath& path() const { return path_; }
  void Rebuild();

  void Awake() override { Rebuild(); }
  void Reflect(FieldVisitor& v) override;

 private:
  BezierPath path_;
};

}  // namespace engine
