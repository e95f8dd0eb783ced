/*
 * Works out a grid's columns and rows from the child count, then uses that shape both to report
 * the group's size and to place each child. The two must agree, so both go through GridShape. A
 * flexible grid takes its column count from its current width, so its height is right only once
 * the width has been set.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Division rounded up, for positive b: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

float Span(int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0; }

}  // namespace

Vector2Int GridLayoutGroup::GridShape(int count) const {
  int fixed = std::max(1, constraintCount);
  int columns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    columns = CeilDiv(std::max(count, 1), fixed);
  } else {
    float inner = OwnRect().width - padding.along(0);
    // n cells have n - 1 gaps, so one extra gap is added before dividing: width 320, cells of 100
    // and gaps of 10 give 330 / 110 = 3. The small term keeps a rounding error from losing a
    // column that just fits.
    columns = static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
  }
  // At least one column, so the row division below cannot divide by zero, and no more columns than
  // children.
  columns = std::clamp(columns, 1, std::max(count, 1));
  int rows = constraint == Constraint::FixedRowCount ? fixed : CeilDiv(std::max(count, 1), columns);
  return {columns, rows};
}

LayoutSizes GridLayoutGroup::Sizes(LayoutPass&, int axis) const {
  int count = static_cast<int>(LayoutChildren().size());
  Vector2Int shape = GridShape(count);
  int cells = count == 0 ? 0 : shape[axis];
  float size = padding.along(axis) + Span(cells, cellSize[axis], spacing[axis]);
  return {size, size, 0};
}

void GridLayoutGroup::Arrange(LayoutPass&, int axis) {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  Vector2Int shape = GridShape(static_cast<int>(children.size()));
  float inner = OwnRect().size()[axis] - padding.along(axis);
  float block = Span(shape[axis], cellSize[axis], spacing[axis]);
  // A block larger than the room makes the difference negative, so a centred one overflows equally
  // on both sides.
  float start = padding.start(axis) + (inner - block) * AlignmentAlong(axis);
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    // In a grid of 3 columns and 2 rows, child 4 lands in column 1, row 1 when filling by rows,
    // and in column 2, row 0 when filling by columns.
    int column = startAxis == Axis::Horizontal ? i % shape.x : i / shape.y;
    int row = startAxis == Axis::Horizontal ? i / shape.x : i % shape.y;
    int cell = axis == 0 ? column : row;
    SetChildAlongAxis(*children[i], axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
  }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("startAxis", startAxis);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

}  // namespace engine::ui
