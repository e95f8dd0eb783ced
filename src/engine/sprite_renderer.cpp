/*
 * Hands the sprite's four stored fields to a visitor under fixed string names.
 */
#include "engine/sprite_renderer.h"

#include "engine/field_visitor.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
  v.Field("sprite", sprite_);
  v.Field("color", color_);
  v.Field("size", size_);
  v.Field("border", border_);
}

}  // namespace engine
