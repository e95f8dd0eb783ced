#pragma once
// CharacterController: moves a character by code rather than by forces. It is an upright capsule
// (it ignores its object's rotation) that slides along solid colliders, climbs steps up to
// `stepOffset` and slopes up to `slopeLimit`, and never sinks below the ground plane y = 0.
// Long moves are cut into substeps of at most half its radius, so it cannot pass through a wall
// however fast it goes. It is a moving body for trigger zones.
// It pushes nothing and nothing pushes it (rigid bodies feel it through Bullet); a disabled
// controller does not move its object. Contacts are exact, so there is no skin to keep clear:
// `skinWidth` only widens its search for nearby solids.

#include <vector>

#include "engine/collider.h"

namespace engine {

struct Contact;

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
 public:
  CharacterController() = default;
  CharacterController(float radius, float height) : radius_(radius), height_(height) {}

  // Moves by `motion` (world metres), sliding along what it meets; reports where it touched.
  CollisionFlags Move(const Vector3& motion);
  // Ground-following move at `speed` metres per second over the ground (its y is ignored),
  // falling under gravity when nothing holds it up. Returns isGrounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return grounded_; }
  // How fast the last move actually carried the character, in metres per second.
  const Vector3& velocity() const { return velocity_; }

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float meters) { stepOffset_ = meters; }
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float meters) { skinWidth_ = meters; }

  void Reflect(FieldVisitor& v) override;

 protected:
  void PlaceShape(const Matrix4x4& localToWorld, const Quaternion& rotation, const Vector3& scale,
                  WorldShape& out) const override;

 private:
  // The capsule while a move is worked out: its centre, and the shape around it.
  struct Body {
    Vector3 center{0};
    float halfSegment = 0;
    float radius = 0;
    float startFeet = 0;  // where the feet were when the move began
    float lift = 0;       // how far a step-up has raised the capsule

    float feet() const { return center.y - halfSegment - radius; }
    // What step heights are measured from: the ground the capsule walks on, not where a step-up
    // has lifted it.
    float stepBase() const { return std::max(startFeet, feet() - lift); }
  };

  void GatherObstacles(const Vector3& motion);
  // What a pass ran into.
  struct Touches {
    CollisionFlags flags = CollisionFlags::None;
    bool lowWall = false;  // a wall no higher than a step: worth stepping up
  };

  // Moves the capsule by `delta` in substeps; returns how far it got along it. A settling pass
  // (straight down) comes to rest on what it can stand on instead of sliding off it.
  Vector3 Pass(Body& body, const Vector3& delta, bool settling, Touches& touches);
  // Pushes the capsule out of the ground and every obstacle; trims `step` so that the rest of
  // the move slides along what it met.
  void Resolve(Body& body, Vector3& step, bool settling, Touches& touches);
  // Ground the capsule can stand on: a gentle enough face, no higher above its feet than a step.
  bool CanStandOn(const Body& body, const Contact& contact) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;

  Vector3 velocity_{0};
  CollisionFlags flags_ = CollisionFlags::None;
  bool grounded_ = false;
  float fallSpeed_ = 0;
  bool warnedInactive_ = false;
  std::vector<int> obstacles_;  // physics slots of the solids near the current move
};

}  // namespace engine
