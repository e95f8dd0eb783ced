/*
 * Reflects the light's colours and intensity, and derives its direction from the transform's
 * forward axis.
 */
#include "engine/light.h"

#include "engine/field_visitor.h"
#include "engine/transform.h"

namespace engine {

Vector3 Light::direction() const { return Normalized(transform().forward()); }

void Light::Reflect(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("intensity", intensity_);
  v.Field("ambientColor", ambientColor_);
}

}  // namespace engine
