/*
 * Checks the grid of cells in which followers stand. A cell is first occupied by a follower on its
 * way and settled when that follower arrives; the capacity limits which cells are handed out,
 * counted or taken from. Further tests cover dorm beds, which add state of their own to a cell,
 * and the text form of a follower's act and colour ids.
 */
#include "game/world/follower_cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

using game::FollowerCellInfo;
using game::FollowerCells;

namespace {

// `count` empty cells in a row along x, `capacity` of them in use.
FollowerCells Row(int count, int capacity) {
  std::vector<FollowerCellInfo> cells(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) cells[i].CellPosition = {static_cast<float>(i), 0, 0};
  return FollowerCells(std::move(cells), capacity);
}

// A follower that has walked into cell `idx`.
void Seat(FollowerCells& cells, int idx, int entityId) {
  // Occupying comes first, because a cell settles only for the entity id it is already waiting
  // for. The 2 and 0 are the actor and colour ids.
  cells.Occupy(idx, entityId, 2, 0);
  cells.Settle(idx, entityId);
}

TEST(FollowerCellsTest, OnlyCellsWithinTheCapacityAreHandedOutCountedOrFull) {
  FollowerCells cells = Row(4, 3);
  EXPECT_EQ(cells.FreeCell(), 0);
  cells.Occupy(0, 10, 2, 0);
  Seat(cells, 1, 11);
  EXPECT_EQ(cells.FreeCell(), 2);
  EXPECT_EQ(cells.Count(), 2) << "a follower on its way counts";
  EXPECT_FALSE(cells.IsFull());
  cells.Occupy(2, 12, 2, 0);
  EXPECT_TRUE(cells.IsFull()) << "the fourth cell is beyond the capacity";
  EXPECT_EQ(cells.FreeCell(), -1);
  // Written straight into the cell, since FreeCell() would not offer one beyond the capacity.
  cells[3].EntityId = 13;
  EXPECT_EQ(cells.Count(), 3) << "nor is a cell beyond it counted";
}

TEST(FollowerCellsTest, ACapacityBeyondTheCellsIsFullOnceEveryCellIsTaken) {
  FollowerCells cells = Row(2, 5);
  // The smaller of cells and capacity is usable, here 2 of 5. With nothing usable, as in the last
  // two checks, the grid counts as full.
  EXPECT_EQ(cells.Usable(), 2);
  EXPECT_EQ(cells.Capacity(), 5) << "the capacity is kept as set";
  Seat(cells, 0, 10);
  Seat(cells, 1, 11);
  EXPECT_TRUE(cells.IsFull()) << "there is no cell left to hand out";
  EXPECT_TRUE(Row(0, 4).IsFull()) << "nor in a zone without cells";
  EXPECT_TRUE(Row(3, 0).IsFull());
}

TEST(FollowerCellsTest, ASmallerCapacityEmptiesTheCellsBeyondItAndANewGridKeepsIt) {
  FollowerCells cells = Row(4, 4);
  for (int i = 0; i < 4; ++i) Seat(cells, i, 10 + i);
  cells.SetCapacity(2);
  EXPECT_EQ(cells[1].EntityId, 11);
  EXPECT_EQ(cells[2].EntityId, 0);
  // A reset cell has entity id 0 and Moving set, so an empty cell is never mistaken for a settled
  // one.
  EXPECT_TRUE(cells[2].Moving) << "an emptied cell is reset";
  EXPECT_EQ(cells[3].EntityId, 0);
  // A negative capacity leaves no usable cell and empties the remaining ones.
  cells.SetCapacity(-1);
  EXPECT_EQ(cells.Usable(), 0);
  EXPECT_EQ(cells[0].EntityId, 0);
  cells.SetCapacity(3);
  cells.Assign(std::vector<FollowerCellInfo>(6));
  EXPECT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells.Capacity(), 3);
}

TEST(FollowerCellsTest, TheHighestSettledAcceptedCellWithinTheCapacityIsTakenFirst) {
  FollowerCells cells = Row(5, 4);
  Seat(cells, 0, 10);
  Seat(cells, 1, 11);
  cells.Occupy(2, 12, 2, 0);
  Seat(cells, 4, 14);
  // Cell 4 is settled but outside the capacity of 4, cell 3 is empty and cell 2 is still being
  // walked to, which leaves cell 1.
  EXPECT_EQ(cells.LastSettled(), 1) << "the one walking in and the one beyond the capacity are passed";
  auto notEleven = [](const FollowerCellInfo& cell) { return cell.EntityId != 11; };
  EXPECT_EQ(cells.LastSettled(notEleven), 0) << "a cell the facility rejects is passed";
  EXPECT_EQ(Row(3, 3).LastSettled(), -1);
}

// A cell emptied while its follower walked may go to another follower; the first one arriving
// must not settle the newcomer's cell.
TEST(FollowerCellsTest, OnlyTheFollowerACellWaitsForSettlesIt) {
  FollowerCells cells = Row(2, 2);
  const FollowerCellInfo& cell = cells.Occupy(0, 10, 3, 1);
  EXPECT_EQ(cell.ActorId, 3);
  EXPECT_EQ(cell.ColorId, 1);
  EXPECT_TRUE(cell.Moving);
  cells[0].Reset();
  cells.Occupy(0, 20, 3, 1);
  EXPECT_FALSE(cells.Settle(0, 10));
  EXPECT_TRUE(cells[0].Moving) << "the newcomer is still on its way";
  EXPECT_TRUE(cells.Settle(0, 20));
  EXPECT_FALSE(cells[0].Moving);
  EXPECT_FALSE(cells.Settle(5, 20)) << "a cell that no longer exists";
  // An empty cell also has id 0, so comparing ids alone would let this call through.
  EXPECT_FALSE(cells.Settle(1, 0)) << "nor does an empty cell settle";
}

TEST(FollowerCellsTest, ADormBedIsACellWithItsCountdown) {
  std::vector<game::DormRoomCellInfo> beds(2);
  game::DormBeds cells(std::move(beds), 2);
  game::DormRoomCellInfo& bed = cells.Occupy(1, 7, 2, 0);
  bed.CDTimer = 3;
  bed.IsChanged = true;
  // Shrinking to one bed empties bed 1 and must clear the countdown and the changed flag as well
  // as the follower.
  cells.SetCapacity(1);
  EXPECT_EQ(cells[1].EntityId, 0);
  EXPECT_EQ(cells[1].CDTimer, 0) << "the bed's own reset runs";
  EXPECT_FALSE(cells[1].IsChanged);
}

TEST(FollowerCellInfoTest, TheTextOfAFollowerIsActIdThenColorId) {
  using Occupant = FollowerCellInfo::Occupant;
  struct Case {
    std::string_view text;
    std::optional<Occupant> expected;
  };
  // Both parts are plain digits without sign or space. A missing colour means 0, but a separator
  // with nothing after it is refused, as is a number too large for an int.
  const Case cases[] = {
      {"2_1", Occupant{2, 1}}, {"3", Occupant{3, 0}},  {"12_04", Occupant{12, 4}}, {"0_0", Occupant{0, 0}},
      {"", std::nullopt},      {"_1", std::nullopt},   {"2_", std::nullopt},       {"a_1", std::nullopt},
      {"2_b", std::nullopt},   {"-2_1", std::nullopt}, {"2_-1", std::nullopt},     {"+2_1", std::nullopt},
      {"2_1_3", std::nullopt}, {" 2_1", std::nullopt}, {"2_1x", std::nullopt},     {"99999999999_1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FollowerCellInfo::ParseActIdColorId(c.text), c.expected) << "'" << c.text << "'";
  }
}

}  // namespace
