/*
 * Works out how much of an image is shown and reflects its fields; fillAmount counts only for the
 * Filled type, so other types are drawn whole whatever it holds.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

float Image::visibleFill() const { return type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in prefab data
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine::ui
