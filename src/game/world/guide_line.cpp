/*
 * Turns two points into a placed strip and marker: a changed point lays the strip flat between
 * them and puts the marker over the second. Update moves just the marker, since the strip changes
 * only in Place.
 */
#include "game/world/guide_line.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace game {

// Wipes both points, and SetPosition drops an index past the count, so callers set the count
// first, then the points.
void GuideLine::SetPositionCount(int count) {
  positionCount_ = std::clamp(count, 0, static_cast<int>(points_.size()));
  points_.fill(engine::Vector3(0));
  Place();
}

void GuideLine::SetPosition(int index, const engine::Vector3& point) {
  if (index < 0 || index >= positionCount_) return;
  points_[static_cast<std::size_t>(index)] = point;
  Place();
}

bool GuideLine::IsShown() const { return gameObject().activeSelf(); }

void GuideLine::Show(bool shown) {
  gameObject().SetActive(shown);
  if (shown) Place();
}

void GuideLine::Place() {
  if (positionCount_ < 2) return;
  engine::Vector3 from = points_[0];
  engine::Vector3 to = points_[1];
  from.y = to.y = kGroundLift;
  engine::Vector3 along = to - from;
  float length = std::sqrt(along.x * along.x + along.z * along.z);
  if (engine::Transform* s = strip.get()) {
    s->SetPosition((from + to) * 0.5f);
    // Yaw that turns +z towards the target: from x 0, z 0 to x 3, z 4 it is about 36.9 degrees,
    // with a length of 5.
    s->SetEulerAngles({0, glm::degrees(std::atan2(along.x, along.z)), 0});
    s->SetLocalScale({width, thickness, length});
  }
  PlaceMarker();
}

void GuideLine::Update() { PlaceMarker(); }

// The target's own height is ignored: with the default fields the marker swings between 2.35 and
// 3.05.
void GuideLine::PlaceMarker() {
  engine::Transform* m = marker.get();
  if (!m || positionCount_ < 2) return;
  float bob = bobHeight * std::sin(world().time().time * bobSpeed);
  engine::Vector3 to = points_[1];
  m->SetPosition({to.x, kGroundLift + markerHeight + bob, to.z});
}

void GuideLine::Reflect(engine::FieldVisitor& v) {
  v.Field("width", width);
  v.Field("thickness", thickness);
  v.Field("strip", strip);
  v.Field("markerHeight", markerHeight);
  v.Field("bobHeight", bobHeight);
  v.Field("bobSpeed", bobSpeed);
  v.Field("marker", marker);
}

}  // namespace game
