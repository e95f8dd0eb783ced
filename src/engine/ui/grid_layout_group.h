#pragma once
// GridLayoutGroup: children in equal cells, filled row by row (or column by column) from the
// upper-left corner, as many columns as fit unless a fixed column or row count is given; the
// whole block is aligned in the padded rectangle. Other start corners are deliberately absent.

#include "engine/ui/layout_group.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSizes Sizes(LayoutPass& pass, int axis) const override;
  void Arrange(LayoutPass& pass, int axis) override;
  void Reflect(FieldVisitor& v) override;

 private:
  // Columns and rows for `count` children in the current rectangle.
  Vector2Int GridShape(int count) const;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::GridLayoutGroup::Axis> {
  static constexpr EnumEntry entries[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
template <>
struct engine::EnumNames<engine::ui::GridLayoutGroup::Constraint> {
  static constexpr EnumEntry entries[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
};
