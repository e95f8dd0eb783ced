#pragma once
// Camera: where the world is seen from. Perspective (vertical field of view in degrees) or
// orthographic (half the view height in world units), looking along its object's forward axis;
// the scale of its object is ignored. Cameras with a higher depth draw later, on top.
//
// Screen points are in pixels from the bottom-left corner; viewport points run 0..1 across the
// screen, with z the distance in front of the camera along its forward axis. The screen size
// is passed in: the camera does not know the window.
//
// The view matrix mirrors z to go from the engine's left-handed world (forward is +z) to the
// right-handed clip space of GL: front faces therefore wind clockwise on screen. Clip depth
// runs -1..1.

#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ray.h"

namespace engine {

class Camera final : public Component {
 public:
  // The first running camera, in tree order, whose object `wanted` accepts; null when none runs.
  static Camera* FindRunning(World& world, const std::function<bool(const GameObject&)>& wanted);
  static Camera* FindTagged(World& world, std::string_view tag);

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  float nearClipPlane() const { return nearClipPlane_; }
  float farClipPlane() const { return farClipPlane_; }
  void SetClipPlanes(float nearPlane, float farPlane);
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit n set: objects on layer n are drawn. The UI camera and the world camera split the
  // layers between them.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1); }

  static float Aspect(const Vector2& screenSize);
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix(float aspect) const;

  Vector3 WorldToViewportPoint(const Vector3& world, const Vector2& screenSize) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport, const Vector2& screenSize) const;
  Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const;
  // From the near plane through the screen point, with a unit direction.
  Ray ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const;

  void Reflect(FieldVisitor& v) override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  Color backgroundColor_{0.74f, 0.80f, 0.86f, 1};
  float depth_ = 0;
  int cullingMask_ = ~0;
};

}  // namespace engine
