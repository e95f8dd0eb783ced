/*
 * Checks the arithmetic that turns a follower's number into a place behind the player and the one
 * it walks after. Followers, rows and columns count from 1, while leaders are indices from 0, so
 * follower 3 has index 2. Rows widen by one from the first size to the widest, and each row is
 * centred on the player's x. Place() is compared with hand-worked slots, and the row sizes and
 * sums it corresponds to are checked on their own.
 */
#include "game/characters/follower_formation.h"

#include <gtest/gtest.h>

namespace {

using game::FollowerFormation;

// The shipped shape with unit-free spacing of 2, so the places read as whole numbers.
const FollowerFormation kDefault(2, 4, {2, 2});

// One expected placement. A leader of -1 stands for the player, whom the first row follows; other
// values are indices from 0.
struct SlotCase {
  int follower;
  int row, col;
  float x, z;
  int leader;
};

class FormationSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(FormationSlotTest, FollowerLandsInItsRowAndColumnBehindTheNearestLeader) {
  const SlotCase& c = GetParam();
  // Follower 6 comes after the 2 + 3 of the first two rows, so it opens row 3. Four columns spaced
  // 2 apart and centred put column 1 at x = -3, and z is 3 * -2 = -6.
  FollowerFormation::Placement p = kDefault.Place(c.follower, false);
  EXPECT_EQ(p.row, c.row);
  EXPECT_EQ(p.col, c.col);
  EXPECT_FLOAT_EQ(p.offsetFromPlayer.x, c.x);
  EXPECT_FLOAT_EQ(p.offsetFromPlayer.z, c.z);
  EXPECT_EQ(p.followTargetIdx, c.leader);
}

// Rows of 2, 3, 4, then 4 for ever; a later row hangs off the nearest slot of the row before,
// the lower column winning a tie (follower 4 is as near to slot 0 as to slot 1).
INSTANTIATE_TEST_SUITE_P(Widening, FormationSlotTest,
                         ::testing::Values(SlotCase{1, 1, 1, -1, -2, -1}, SlotCase{2, 1, 2, 1, -2, -1},
                                           SlotCase{3, 2, 1, -2, -4, 0}, SlotCase{4, 2, 2, 0, -4, 0},
                                           SlotCase{5, 2, 3, 2, -4, 1}, SlotCase{6, 3, 1, -3, -6, 2},
                                           SlotCase{9, 3, 4, 3, -6, 4}, SlotCase{10, 4, 1, -3, -8, 5},
                                           SlotCase{13, 4, 4, 3, -8, 8}, SlotCase{14, 5, 1, -3, -10, 9},
                                           SlotCase{21, 6, 4, 3, -12, 16}));

TEST(FollowerFormationTest, RowSizesAndRunningSumsWidenThenStayAtTheWidestRow) {
  const int sizes[] = {2, 3, 4, 4, 4};
  const int sums[] = {2, 5, 9, 13, 17};
  EXPECT_EQ(kDefault.GetQueueSum(0), 0);
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(kDefault.GetQueueValue(row), sizes[row - 1]) << "row " << row;
    EXPECT_EQ(kDefault.GetQueueSum(row), sums[row - 1]) << "row " << row;
  }
  EXPECT_EQ(kDefault.GetQueueRowIdx(5), 2);
  EXPECT_EQ(kDefault.GetQueueRowIdx(6), 3);
  // Rows 1 and 2 hold 5 followers, so row 3, column 1 is follower 6, whose index is 5.
  EXPECT_EQ(kDefault.GetQueueArrayIdx(3, 1), 5);
}

TEST(FollowerFormationTest, RidingMovesEverySlotBackWithoutChangingItsLeader) {
  for (int n : {1, 4, 14}) {
    FollowerFormation::Placement walking = kDefault.Place(n, false);
    FollowerFormation::Placement riding = kDefault.Place(n, true);
    EXPECT_FLOAT_EQ(riding.offsetFromPlayer.z, walking.offsetFromPlayer.z - FollowerFormation::kSkateShift);
    EXPECT_FLOAT_EQ(riding.offsetFromPlayer.x, walking.offsetFromPlayer.x);
    EXPECT_EQ(riding.followTargetIdx, walking.followTargetIdx);
  }
}

TEST(FollowerFormationTest, AnotherShapeStartsSingleFileAndUsesItsOwnSpacing) {
  FollowerFormation narrow(1, 3, {1.2f, 1.5f});
  EXPECT_EQ(narrow.GetQueueValue(1), 1);
  EXPECT_EQ(narrow.GetQueueValue(4), 3);
  FollowerFormation::Placement first = narrow.Place(1, false);
  EXPECT_FLOAT_EQ(first.offsetFromPlayer.x, 0);
  EXPECT_FLOAT_EQ(first.offsetFromPlayer.z, -1.5f);
  FollowerFormation::Placement third = narrow.Place(3, false);
  EXPECT_EQ(third.row, 2);
  // Row 2 holds two, at half a spacing either side of the centre: follower 3 is its second, at 1.2
  // / 2 = 0.6.
  EXPECT_FLOAT_EQ(third.offsetFromPlayer.x, 0.6f);
  EXPECT_EQ(third.followTargetIdx, 0);
}

}  // namespace
