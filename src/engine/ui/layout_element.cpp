/*
 * Passes the layout overrides to the visitor by name; the size fields start at -1, which means not
 * set.
 */
#include "engine/ui/layout_element.h"

namespace engine::ui {

void LayoutElement::Reflect(FieldVisitor& v) {
  v.Field("ignoreLayout", ignoreLayout);
  v.Field("minWidth", minWidth);
  v.Field("minHeight", minHeight);
  v.Field("preferredWidth", preferredWidth);
  v.Field("preferredHeight", preferredHeight);
  v.Field("flexibleWidth", flexibleWidth);
  v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine::ui
