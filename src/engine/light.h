#pragma once
// Light: the scene's one directional light, shining along its object's forward axis, with the
// ambient light that fills the shadowed sides. A scene has one; the renderer uses the first
// active one it finds. There are no point lights or shadow maps: characters get blob shadows.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Light final : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  const Color& ambientColor() const { return ambientColor_; }
  void SetAmbientColor(const Color& color) { ambientColor_ = color; }
  // Unit vector the light travels along, in world space.
  Vector3 direction() const;

  void Reflect(FieldVisitor& v) override;

 private:
  // A warm sun and a cool, soft fill: the bright look of the game.
  Color color_{1.0f, 0.96f, 0.88f, 1};
  float intensity_ = 1;
  Color ambientColor_{0.55f, 0.58f, 0.65f, 1};
};

}  // namespace engine
