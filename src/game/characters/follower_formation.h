#pragma once
// FollowerFormation: the geometry of the widening queue behind a character. Rows are numbered
// from 1 (nearest behind), columns from 1; the first row holds `firstRowCount` slots and every
// row one more until `maxColCount`, after which rows stay that wide. Slots are centred on the
// character's axis and step back `rowColSpace.y` per row.
//
// Pure arithmetic over the three configured values: it holds no slots and knows no character.

#include "engine/math.h"

namespace game {

class FollowerFormation {
 public:
  FollowerFormation() = default;
  FollowerFormation(int firstRowCount, int maxColCount, engine::Vector2 rowColSpace)
      : firstRowCount_(firstRowCount), maxColCount_(maxColCount), rowColSpace_(rowColSpace) {}

  // Where a follower number lands (1-based), and how its slot hangs off its leader.
  struct Placement {
    int row = 1;
    int col = 1;
    int followTargetIdx = -1;             // -1: led by the character
    engine::Vector3 offsetFromPlayer{0};  // includes the skate shift
  };

  // Slots in `row`.
  int GetQueueValue(int row) const;
  // Slots in rows 1..row; 0 for row 0.
  int GetQueueSum(int row) const;
  // The smallest row >= 1 whose running sum reaches `sum`.
  int GetQueueRowIdx(int sum) const;
  // 0-based list index of a slot.
  int GetQueueArrayIdx(int row, int col) const;
  // The slot's place in the character's frame, without the skate shift.
  engine::Vector3 CalculateQueuePosition(int rowIdx, int colIdx) const;
  // Among columns 1..colNum of `row`, the nearest to `myPos`; the lower column wins a tie.
  engine::Vector2Int GetNearestRowCol(int row, int colNum, const engine::Vector3& myPos) const;
  // List index of the slot of row - 1 nearest to (row, col).
  int GetFollowTargetIdx(int row, int col) const;
  // Row, column, leader and place of follower number `n`; riding a skate moves every slot
  // `kSkateShift` further back so the queue clears the board or vehicle.
  Placement Place(int n, bool onSkate) const;

  static constexpr float kSkateShift = 1.4f;

  int firstRowCount() const { return firstRowCount_; }
  int maxColCount() const { return maxColCount_; }
  const engine::Vector2& rowColSpace() const { return rowColSpace_; }

 private:
  // The last row that is still widening.
  int WideningRows() const { return maxColCount_ - firstRowCount_ + 1; }

  int firstRowCount_ = 2;
  int maxColCount_ = 4;
  engine::Vector2 rowColSpace_{2, 2};
};

}  // namespace game
