/*
 * Turns a follower number into a row, a column, an offset and a leading slot, using running sums
 * of the row sizes. Place is the entry that ties the other methods together. The arithmetic needs
 * a first row of at least 1 and a maximum no smaller than it.
 */
#include "game/characters/follower_formation.h"

#include <limits>

namespace game {

int FollowerFormation::GetQueueValue(int row) const {
  // With 2 and 4 the rows hold 2, 3, 4, 4 and so on.
  return row > WideningRows() ? maxColCount_ : row + firstRowCount_ - 1;
}

int FollowerFormation::GetQueueSum(int row) const {
  if (row <= 0) return 0;
  int widening = WideningRows();
  // Sum of a rising series: three rows starting at 2 give 6 + 3 = 9.
  if (row <= widening) return row * firstRowCount_ + row * (row - 1) / 2;
  return GetQueueSum(widening) + maxColCount_ * (row - widening);
}

int FollowerFormation::GetQueueRowIdx(int sum) const {
  int row = 1;
  while (GetQueueSum(row) < sum) ++row;
  return row;
}

int FollowerFormation::GetQueueArrayIdx(int row, int col) const { return col + GetQueueSum(row - 1) - 1; }

engine::Vector3 FollowerFormation::CalculateQueuePosition(int rowIdx, int colIdx) const {
  // The middle may fall between columns: 2 for a row of three, 2.5 for a row of four.
  float centre = (GetQueueValue(rowIdx) + 1) / 2.0f;
  return {rowColSpace_.x * (colIdx - centre), 0, -rowColSpace_.y * rowIdx};
}

engine::Vector2Int FollowerFormation::GetNearestRowCol(int row, int colNum, const engine::Vector3& myPos) const {
  int best = 1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int col = 1; col <= colNum; ++col) {
    float distance = engine::Distance(CalculateQueuePosition(row, col), myPos);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = col;
    }
  }
  return {row, best};
}

int FollowerFormation::GetFollowTargetIdx(int row, int col) const {
  engine::Vector2Int leader = GetNearestRowCol(row - 1, GetQueueValue(row - 1), CalculateQueuePosition(row, col));
  return GetQueueArrayIdx(leader.x, leader.y);
}

FollowerFormation::Placement FollowerFormation::Place(int n, bool onSkate) const {
  Placement p;
  int widening = WideningRows();
  int widened = GetQueueSum(widening);
  if (n > widened) {
    // Rounds up to whole rows. With 2 and 4, nine slots lie in the widening rows, so number 10
    // gets row 4, column 1 and number 13 row 4, column 4.
    p.row = widening + (n - widened + maxColCount_ - 1) / maxColCount_;
    p.col = (n - widened - 1) % maxColCount_ + 1;
  } else {
    p.row = GetQueueRowIdx(n);
    p.col = n - GetQueueSum(p.row - 1);
  }
  p.offsetFromPlayer = CalculateQueuePosition(p.row, p.col);
  if (onSkate) p.offsetFromPlayer.z -= kSkateShift;
  p.followTargetIdx = p.row == 1 ? -1 : GetFollowTargetIdx(p.row, p.col);
  return p;
}

}  // namespace game
