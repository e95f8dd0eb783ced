#pragma once
// LayoutElement: an element's own word on its size inside a layout group: minimum, preferred
// and flexible sizes per axis (a negative value leaves the element's natural value), or
// ignoreLayout to be left where it is. It lays nothing out itself.

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace engine::ui {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
