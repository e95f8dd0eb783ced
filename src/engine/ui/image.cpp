#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

float Image::visibleFill() const { return type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

Rect Image::FilledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (type != Type::Filled || fillMethod == FillMethod::Radial360) return r;
  float fill = visibleFill();
  if (fillMethod == FillMethod::Horizontal) {
    float width = r.width * fill;
    return {fillOrigin == 1 ? r.x + r.width - width : r.x, r.y, width, r.height};
  }
  float height = r.height * fill;
  return {r.x, fillOrigin == 1 ? r.y + r.height - height : r.y, r.width, height};
}

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in prefab data
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
}

}  // namespace engine::ui
