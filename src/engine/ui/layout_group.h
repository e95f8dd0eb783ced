#pragma once
// LayoutGroup: the shared part of the components that place their children: padding, where the
// children sit when they do not fill the space, and which children take part (active ones
// without ignoreLayout). Subclasses say what size they ask for and how they place children.

#include <vector>

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/rect_transform.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  // The padding at the start of an axis: left for x, top for y.
  float start(int axis) const { return axis == 0 ? left : top; }
  void Reflect(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual LayoutSizes Sizes(LayoutPass& pass, int axis) const = 0;
  // Places the children along one axis.
  virtual void Arrange(LayoutPass& pass, int axis) = 0;

  void Reflect(FieldVisitor& v) override;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  Rect OwnRect() const;
  // Where the children's block starts within spare room along an axis: 0 at the start (left
  // or top), 1 at the end.
  float AlignmentAlong(int axis) const;
};

}  // namespace engine::ui
