/*
 * Sizes reports what the group needs and Arrange hands out what it got, both built on ChildSizes
 * so that they agree. Along the main axis children add up and share the room; across it each child
 * is sized and aligned alone, and the largest sets the group's size. Positions are written through
 * SetChildAlongAxis.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine::ui {

LayoutSizes LinearLayoutGroup::ChildSizes(LayoutPass& pass, const RectTransform& child, int axis) const {
  LayoutSizes sizes;
  if (controls(axis)) {
    sizes = pass.Sizes(child.gameObject(), axis);
  } else {
    float own = child.rect().size()[axis];
    // Equal min and preferred keep an uncontrolled child from being squeezed. Force-expand can
    // still make its slot flexible.
    sizes = {own, own, 0};
  }
  if (expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutSizes LinearLayoutGroup::Sizes(LayoutPass& pass, int axis) const {
  std::vector<RectTransform*> children = LayoutChildren();
  LayoutSizes total;
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(pass, *child, axis);
    if (axis == mainAxis_) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // Three children with spacing 5 have gaps of 10. The empty check matters because size() - 1 is
  // unsigned and would wrap round.
  float gaps = axis == mainAxis_ && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
  total.min += padding.along(axis) + gaps;
  total.preferred += padding.along(axis) + gaps;
  return total;
}

void LinearLayoutGroup::Arrange(LayoutPass& pass, int axis) {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  float inner = OwnRect().size()[axis] - padding.along(axis);
  if (axis == mainAxis_) {
    ArrangeMain(pass, children, inner);
  } else {
    ArrangeCross(pass, children, axis, inner);
  }
}

void LinearLayoutGroup::ArrangeMain(LayoutPass& pass, const std::vector<RectTransform*>& children, float inner) {
  const int axis = mainAxis_;
  std::vector<LayoutSizes> sizes;
  LayoutSizes total;
  for (RectTransform* child : children) {
    sizes.push_back(ChildSizes(pass, *child, axis));
    total.min += sizes.back().min;
    total.preferred += sizes.back().preferred;
    total.flexible += sizes.back().flexible;
  }
  // Relies on Arrange having returned already when there are no children.
  float gaps = spacing * static_cast<float>(children.size() - 1);
  float room = inner - gaps;
  // Short of room the children give up what they have above their minimum, evenly.
  float squeeze =
      total.preferred > total.min ? std::clamp((room - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 1.0f;
  // Zero whenever the children are being squeezed, so a slot is either shrunk or grown, not both.
  float spare = std::max(0.0f, room - total.preferred);
  float position = padding.start(axis);
  // Flexible children use up all the spare room, so the block is shifted only when there are none.
  if (total.flexible <= 0) position += spare * AlignmentAlong(axis);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes& s = sizes[i];
    // With minimums totalling 100, preferred sizes totalling 200 and room for 150, squeeze is 0.5,
    // and a child of min 20 and preferred 60 gets 40.
    float slot = s.min + (s.preferred - s.min) * squeeze;
    // Spare room of 90 shared by flexible sizes 1 and 2 adds 30 and 60.
    if (total.flexible > 0) slot += spare * s.flexible / total.flexible;
    float size = controls(axis) ? slot : children[i]->rect().size()[axis];
    // An uncontrolled child keeps its size and is aligned within its slot: 50 in a slot of 80,
    // centred, starts 15 in.
    SetChildAlongAxis(*children[i], axis, position + (slot - size) * AlignmentAlong(axis), size);
    // Advances by the slot rather than the child's size, so the next child clears the whole share.
    position += slot + spacing;
  }
}

void LinearLayoutGroup::ArrangeCross(LayoutPass& pass, const std::vector<RectTransform*>& children, int axis,
                                     float inner) {
  for (RectTransform* child : children) {
    float size = child->rect().size()[axis];
    if (controls(axis)) {
      LayoutSizes s = ChildSizes(pass, *child, axis);
      // A flexible child fills the inner size and others stop at their preferred size, but the
      // minimum wins even if it overflows. With inner 80 and min 100 the size is 100, and centring
      // starts it 10 before the padding edge.
      size = std::max(s.min, s.flexible > 0 ? inner : std::min(inner, s.preferred));
    }
    SetChildAlongAxis(*child, axis, padding.start(axis) + (inner - size) * AlignmentAlong(axis), size);
  }
}

void LinearLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("spacing", spacing);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine::ui
