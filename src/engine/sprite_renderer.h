#pragma once
// SpriteRenderer: a flat sprite from the atlas, by name, lying in its object's local XY plane
// (turn the object to lay it on the ground). `size` is the drawn size in local units; a
// non-zero `border` (left, bottom, right, top, in the same units) makes it sliced, so the
// corners keep their size when the sprite is stretched; a sprite the atlas slices (a zone) is
// sliced by the atlas's borders when this gives none. Sprites are drawn blended, sorted back
// to front with the other see-through items. It is data only: the atlas is the renderer's.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class SpriteRenderer final : public Component {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }
  const Vector4& border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = border; }
  bool isSliced() const { return border_ != Vector4(0); }

  void Reflect(FieldVisitor& v) override;

 private:
  std::string sprite_;
  Color color_ = Color::White();
  Vector2 size_{1, 1};
  Vector4 border_{0};
};

}  // namespace engine
