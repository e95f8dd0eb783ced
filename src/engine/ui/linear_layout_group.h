#pragma once
// LinearLayoutGroup: children in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup) with spacing. When it controls the children's size along an axis they
// get their layout sizes, squeezed from preferred towards minimum when space is short and
// grown by their flexible share when there is room to spare; force-expand makes every child
// flexible. Otherwise children keep their own size and only move. Children run left to right
// and top to bottom; reversed order is deliberately not offered.

#include "engine/ui/layout_group.h"

namespace engine::ui {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  LayoutSizes Sizes(LayoutPass& pass, int axis) const override;
  void Arrange(LayoutPass& pass, int axis) override;
  void Reflect(FieldVisitor& v) override;

 protected:
  explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  LayoutSizes ChildSizes(LayoutPass& pass, const RectTransform& child, int axis) const;
  void ArrangeMain(LayoutPass& pass, const std::vector<RectTransform*>& children, float inner);
  void ArrangeCross(LayoutPass& pass, const std::vector<RectTransform*>& children, int axis, float inner);

  int mainAxis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine::ui
