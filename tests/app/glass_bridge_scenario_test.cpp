/*
 * Plays the glass bridge room with simulated participants and checks who gets onto the bridges,
 * where they land and fall, and what each fall pays. The tests share one pattern: queue
 * participants, run the room until a condition holds, then read the room's public state. The
 * number let onto the bridges comes from an upgrade table entry, which takes effect through a
 * level change, so tests that need a certain number set both. Breaking rows are overwritten on the
 * live player info where a test needs a known outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/level_summary.h"
#include "app/run_report.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/game_mode_c.h"
#include "game/world/glass_quad.h"
#include "game_mode_room_host.h"

namespace {

using game::GameModeC;

// Columns A and B are the two panes of each row on the left bridge, C and D those on the right.
class GlassBridgeTest : public game_test::GameModeRoomTest<GameModeC> {
 protected:
  void SetUp() override { Boot("Facilities/GameRoomC"); }

  // The table entry is written before SetLevel so that the level change sees the new value; both
  // use the same pair, 3 and 0.
  void SetBridgePlayers(int valueB) {
    room->upgradeShopTable[3][0].ValueB = valueB;
    room->SetLevel(3, 0);
  }
  // Runs until somebody stands on the bridges; that participant's info, or null.
  GameModeC::ModeCPlayerInfo* FirstOnBridge(float limit) {
    if (!RunUntil(limit, [&] { return !room->playerList.empty(); })) return nullptr;
    // This points into playerList, so it must not be used once that participant has left the list.
    return &room->playerList.front();
  }
  // How far `at` is from the nearer pane of `left`'s two columns at `row`.
  float DistanceToRow(bool left, int row, const engine::Vector3& at) const {
    const auto& first = left ? room->glassQuadsA : room->glassQuadsC;
    const auto& second = left ? room->glassQuadsB : room->glassQuadsD;
    return std::min(engine::Distance(first[row]->transform().position(), at),
                    engine::Distance(second[row]->transform().position(), at));
  }
  // Counts the panes broken at this moment. Panes mend themselves, so this is not a total of all
  // falls so far.
  int BrokenPanes() const {
    int broken = 0;
    for (const auto* column : {&room->glassQuadsA, &room->glassQuadsB, &room->glassQuadsC, &room->glassQuadsD}) {
      for (const auto& pane : *column) broken += pane->IsBreak() ? 1 : 0;
    }
    return broken;
  }
};

TEST_F(GlassBridgeTest, ParticipantsClimbJumpAndFallThroughTheirPaneAndEachFallPays) {
  ASSERT_EQ(room->glassQuadsA.size(), room->glassQuadsB.size());
  ASSERT_EQ(room->glassQuadsC.size(), room->glassQuadsD.size());
  ASSERT_GT(room->MaxPlayerCount(), 0);
  const int players = 4;
  ASSERT_EQ(Queue(players), players);
  // No landing is ever on a row past the participant's breaking row, and the bridges hold at
  // most MaxPlayerCount at once.
  bool sawClimb = false;
  ASSERT_TRUE(
      RunUntil(60,
               [&] {
                 // The checks sit inside the condition so that they are repeated while the room
                 // runs, not just made on its final state.
                 for (const auto& info : room->playerList) EXPECT_LE(info.curGlassIdx, info.deadGlassIdx);
                 EXPECT_LE(static_cast<int>(room->playerList.size()), room->MaxPlayerCount());
                 for (const auto& cell : room->arenaZoneFollowerCells) {
                   framework::Entity* e = cell.EntityId > 0 ? game::GF::Entity->GetEntity(cell.EntityId) : nullptr;
                   auto* f = e ? dynamic_cast<game::FollowerEntity*>(e->logic()) : nullptr;
                   // Pose and movement must hold for the same follower at the same moment; the
                   // pose alone on somebody standing still does not count.
                   if (f && f->OtherAnimType() == static_cast<float>(game::ActAnimType::Climb) && f->Move() > 1.5f)
                     sawClimb = true;
                 }
                 return room->eliminations == players;
               }))
      << room->eliminations << " fell";
  EXPECT_TRUE(sawClimb) << "they climb the ladders in the climbing pose";
  EXPECT_TRUE(room->playerList.empty());
  EXPECT_GE(BrokenPanes(), 1) << "the last fall's pane is still in pieces";
  // Long enough for the last fall's money: the delay before it shows, its jump to the stack, and
  // 0.2 s to spare.
  Run(room->showMoneyDelay + room->moneyJumpDuration + 0.2f);
  EXPECT_EQ(static_cast<int>(room->moneyStack.size()), players * BundlesPerElimination());

  app::RunReport report;
  app::SummarizeLevel(report);
  EXPECT_EQ(report.eliminations["C"], players);
}

TEST_F(GlassBridgeTest, ABreakingRowOfZeroFallsOnTheFirstLandingOnItsOwnSide) {
  ASSERT_EQ(Queue(1), 1);
  GameModeC::ModeCPlayerInfo* info = FirstOnBridge(10);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cellIdx, 0) << "the first one in takes cell 0";
  EXPECT_TRUE(info->Left()) << "cell 0 plays the left bridge";
  // Set as soon as the participant appears, before its first landing, so that row 0 is both its
  // first row and its breaking row.
  info->deadGlassIdx = 0;
  // Taken out of the info now, because the entry is gone from playerList by the time the
  // follower's position is read.
  game::FollowerEntity* follower = info->follower.get();
  ASSERT_TRUE(RunUntil(3, [&] { return room->eliminations == 1; }));
  EXPECT_TRUE(room->playerList.empty());
  EXPECT_LT(DistanceToRow(true, 0, follower->transform().position()), 0.6f) << "it landed on the left's first row";
  // Which of the two left panes it jumps to is not fixed, so either may break, but neither pane of
  // the right bridge may.
  EXPECT_TRUE(room->glassQuadsA[0]->IsBreak() || room->glassQuadsB[0]->IsBreak());
  EXPECT_FALSE(room->glassQuadsC[0]->IsBreak() || room->glassQuadsD[0]->IsBreak());
  ASSERT_TRUE(RunUntil(2, [&] { return follower->transform().position().y < 0.05f; })) << "and drops into the pit";
}

TEST_F(GlassBridgeTest, EveryCellButTheFirstPlaysTheRightBridgeRowByRow) {
  // With nobody let onto the bridges two settle in cells 0 and 1; then one is let on, and the
  // bridges take the highest settled cell first.
  SetBridgePlayers(0);
  ASSERT_EQ(Queue(2), 2);
  // Cell 1 must have stopped moving before anybody is let on: only settled cells are considered,
  // so an earlier release could pick cell 0.
  ASSERT_TRUE(RunUntil(
      10, [&] { return room->arenaZoneFollowerCells.Count() == 2 && !room->arenaZoneFollowerCells[1].Moving; }));
  SetBridgePlayers(1);
  GameModeC::ModeCPlayerInfo* info = FirstOnBridge(1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cellIdx, 1) << "the highest settled cell goes first";
  EXPECT_FALSE(info->Left());
  // The last row is made the breaking one so that the two landings measured below are not falls.
  info->deadGlassIdx = static_cast<int>(room->glassQuadsC.size()) - 1;
  game::FollowerEntity* follower = info->follower.get();
  for (int row = 0; row < 2; ++row) {
    // The index moves on once a row is reached: for row 0 the wait ends at curGlassIdx 1, with the
    // follower still at row 0's pane.
    ASSERT_TRUE(RunUntil(3, [&] { return room->playerList.front().curGlassIdx == row + 1; }));
    EXPECT_LT(DistanceToRow(false, row, follower->transform().position()), 0.05f) << "row " << row;
  }
}

TEST_F(GlassBridgeTest, WithNoRoomOnTheBridgesNobodyLeavesTheStartPlatform) {
  SetBridgePlayers(0);
  ASSERT_EQ(Queue(3), 3);
  Run(6);
  EXPECT_TRUE(room->playerList.empty());
  EXPECT_EQ(room->arenaZoneFollowerCells.Count(), 3) << "they wait in their cells";
  EXPECT_EQ(room->eliminations, 0);
}

TEST_F(GlassBridgeTest, ALevelChangeClampsTheBridgePlayersToTheArenaCells) {
  const int cells = static_cast<int>(room->arenaZoneFollowerCells.size());
  const int roomCapacity = room->arenaZoneFollowerCells.Capacity();
  struct Case {
    int valueB;
    int expected;
  };
  // A value in range is kept (3 gives 3), a negative one becomes 0, and 99 is cut to the number of
  // arena cells.
  for (const Case& c : {Case{3, 3}, Case{-4, 0}, Case{99, cells}}) {
    SetBridgePlayers(c.valueB);
    EXPECT_EQ(room->MaxPlayerCount(), c.expected) << "ValueB " << c.valueB;
    EXPECT_EQ(room->arenaZoneFollowerCells.Capacity(), roomCapacity) << "the room keeps its own capacity";
  }
}

TEST_F(GlassBridgeTest, AShatteredPanesPiecesFallOnBulletAndAreGoneWithinThreeSeconds) {
  game::GlassQuad& pane = *room->glassQuadsA[2];
  engine::GameObject* pieces = pane.gameObject().Find("GlassPieces");
  ASSERT_NE(pieces, nullptr);
  ASSERT_GT(pieces->childCount(), 1);
  // The first piece's starting height serves as the reference for all of them below.
  const float startY = pieces->GetChild(0)->transform().position().y;
  pane.SetIsBreak(true);
  EXPECT_TRUE(pieces->activeSelf());
  Run(0.4f);
  for (int i = 0; i < pieces->childCount(); ++i) {
    engine::GameObject& piece = *pieces->GetChild(i);
    auto* body = piece.GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    // At 9.81 m/s² a free fall covers about 0.78 in 0.4 s, so a drop of 0.3 leaves a wide margin.
    EXPECT_LT(piece.transform().position().y, startY - 0.3f) << "piece " << i << " falls";
  }
  ASSERT_TRUE(RunUntil(3, [&] { return !pane.IsBreak(); })) << "the pane mends itself";
  EXPECT_FALSE(pieces->activeSelf()) << "its pieces are put away";
  for (int i = 0; i < pieces->childCount(); ++i) {
    EXPECT_TRUE(pieces->GetChild(i)->GetComponent<engine::RigidBody>()->isKinematic());
  }
}

}  // namespace
