/*
 * Checks how MoneyStackLayout turns a note's zero-based index into a position: columns fill first
 * along x, then rows up y, then further piles towards negative z, with columns centred on x = 0.
 */
#include "game/characters/money_stack_layout.h"

#include <gtest/gtest.h>

namespace {

using game::MoneyStackLayout;

struct NoteCase {
  int shownCount;
  engine::Vector3 expected;
};

// (3, 10) with unit padding: across -1, 0, 1; ten rows up; a layer holds 30 notes.
class MoneyStackLayoutTest : public ::testing::TestWithParam<NoteCase> {};

// For index 31 with 30 notes to a pile, one full pile is behind it and 1 is left over: row 0,
// middle column, one step back, so (0, 0, -1).
TEST_P(MoneyStackLayoutTest, NoteLiesAtItsColumnRowAndPile) {
  MoneyStackLayout layout{{3, 10}, {1, 1, 1}};
  engine::Vector3 p = layout.Position(GetParam().shownCount);
  EXPECT_FLOAT_EQ(p.x, GetParam().expected.x);
  EXPECT_FLOAT_EQ(p.y, GetParam().expected.y);
  EXPECT_FLOAT_EQ(p.z, GetParam().expected.z);
}

INSTANTIATE_TEST_SUITE_P(Notes, MoneyStackLayoutTest,
                         ::testing::Values(NoteCase{0, {-1, 0, 0}}, NoteCase{2, {1, 0, 0}}, NoteCase{3, {-1, 1, 0}},
                                           NoteCase{29, {1, 9, 0}},
                                           // The 31st note starts a second pile one step back, at the bottom.
                                           NoteCase{30, {-1, 0, -1}}, NoteCase{31, {0, 0, -1}},
                                           NoteCase{60, {-1, 0, -2}}));

TEST(MoneyStackLayout, AuthoredPaddingScalesEveryAxisAndEvenRowsStayCentred) {
  MoneyStackLayout layout{{2, 2}, {2.04f, 0.41f, 1.06f}};
  // Two columns sit half a padding either side of the centre: 2.04 / 2 = 1.02.
  EXPECT_FLOAT_EQ(layout.Position(0).x, -1.02f);
  EXPECT_FLOAT_EQ(layout.Position(1).x, 1.02f);
  EXPECT_FLOAT_EQ(layout.Position(3).y, 0.41f);
  EXPECT_FLOAT_EQ(layout.Position(4).z, -1.06f);
}

TEST(MoneyStackLayout, AShapeWithoutColumnsOrRowsStillPilesOneNoteAtATime) {
  // A zero shape acts as one column by one row, so index 2 lies two piles back.
  MoneyStackLayout layout{{0, 0}, {1, 1, 1}};
  EXPECT_FLOAT_EQ(layout.Position(0).x, 0);
  EXPECT_FLOAT_EQ(layout.Position(2).z, -2);
}

}  // namespace
