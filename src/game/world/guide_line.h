#pragma once
// GuideLine: the line the tutorial guide draws on the ground from the player to the step's
// target: a flat strip between its two points and a marker bobbing over the target. The guide
// sets its points and shows or hides it; the line only places its two children.
//
// It keeps nothing of the guide and follows nobody by itself: the guide moves point 0 with the
// player every frame.

#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

class GuideLine : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GuideLine";
  // The strip's height above the ground, over zones and roads.
  static constexpr float kGroundLift = 0.1f;

  float width = 0.45f;
  float thickness = 0.04f;
  // How high the marker floats over the target, and how far and fast it bobs.
  float markerHeight = 2.6f;
  float bobHeight = 0.35f;
  float bobSpeed = 4;
  engine::Ref<engine::Transform> strip;
  engine::Ref<engine::Transform> marker;

  int positionCount() const { return positionCount_; }
  // Clears the line to `count` points (at most two), all at the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, const engine::Vector3& point);
  engine::Vector3 GetPosition(int index) const { return points_[static_cast<std::size_t>(index)]; }
  bool IsShown() const;
  void Show(bool shown);

  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Place();
  void PlaceMarker();

  std::array<engine::Vector3, 2> points_{};
  int positionCount_ = 0;
};

}  // namespace game
