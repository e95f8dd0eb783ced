/*
 * Plays rounds of the duel room and checks who fights whom, what each elimination pays and how a
 * round ends. Participants are queued until they stand in the lines, which hold their ids; the
 * tests then run frames and watch the list of duels, the count of eliminations and the podium.
 * Facing opponents have ids of opposite sign, such as 1 and -1, and a duel is a pair with the
 * winner first. Eliminations keep adding up over rounds, so a test that plays several must count
 * on from the earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/level_summary.h"
#include "app/run_report.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/game_mode_e.h"
#include "game_mode_room_host.h"

namespace {

using game::GameModeE;

class DuelRoomTest : public game_test::GameModeRoomTest<GameModeE> {
 protected:
  void SetUp() override { Boot("Facilities/GameRoomE"); }

  // Brings `count` more participants (in as many turns as the queue needs) and runs until they
  // all stand in the lines.
  void FillLines(int count) {
    // Fixed before anyone is queued and compared for equality, so an elimination while the lines
    // are still filling would make the wait miss it.
    const int target = static_cast<int>(room->playerList.size()) + count;
    for (int left = count; left > 0;) {
      // Queue returns how many it took, which may be fewer than asked: 6 could go as 4 and then 2.
      // The loop relies on each turn taking at least one.
      left -= Queue(left);
      Run(0.3f);
    }
    ASSERT_TRUE(RunUntil(10, [&] { return static_cast<int>(room->playerList.size()) == target; }))
        << room->playerList.size() << " of " << target << " took their places";
  }
  // A participant of the lines by id, as a follower.
  game::FollowerEntity* Follower(int id) {
    // Null when nobody in the room has that id.
    GameModeE::GameE_PlayerInfo* info = room->Player(id);
    return info ? info->follower.get() : nullptr;
  }
  // Sets the capacity line's arena players for its current level and applies it.
  void SetPerSide(int valueB) {
    room->upgradeShopTable[3][0].ValueB = valueB;
    room->SetLevel(3, 0);
  }
};

TEST_F(DuelRoomTest, AFullRoundPaysEveryEliminationSendsTheLastOneToThePodiumAndFreesTheArena) {
  // Both sides together, so a full arena of 4 has 2 a side and ends after 3 eliminations.
  const int players = room->arenaZoneFollowerCells.Capacity();
  ASSERT_EQ(players, 2 * room->MaxPlayerXCount());
  ASSERT_GE(players, 4);
  FillLines(players);
  for (int id : room->playerList) {
    GameModeE::GameE_PlayerInfo* info = room->Player(id);
    ASSERT_NE(info->animator, nullptr);
    EXPECT_EQ(info->animator->controller(), room->roomAC) << "players fight under the room's controller";
    // Turning an id into its cell and back must give the same id, for positive and negative ones
    // alike.
    EXPECT_EQ(id, GameModeE::PlayerIdOfCell(GameModeE::CellOfPlayerId(id)));
  }
  ASSERT_TRUE(RunUntil(40, [&] { return room->eliminations == players - 1; })) << room->eliminations;
  EXPECT_TRUE(room->playerList.empty()) << "the survivor left the lines";
  const int survivor = room->PodiumPlayer();
  ASSERT_NE(survivor, 0);
  // The bundles appear after a delay and then jump into place, so the stack is complete only after
  // both times have passed.
  Run(room->showMoneyDelay + room->moneyJumpDuration + 0.2f);
  // The survivor pays nothing: 4 players leave the bundles of 3 eliminations.
  EXPECT_EQ(static_cast<int>(room->moneyStack.size()), (players - 1) * BundlesPerElimination());
  EXPECT_EQ(room->MoneyStackValue(), (players - 1) * BundlesPerElimination() * room->BundleValue());

  ASSERT_TRUE(RunUntil(15, [&] { return !game::GF::Entity->HasEntity(survivor); }))
      << "the survivor cheers on the podium and sinks out of sight";
  EXPECT_EQ(room->eliminations, players - 1) << "the last one is never killed";
  EXPECT_EQ(room->arenaZoneFollowerCells.Count(), 0) << "the round's places are free again";

  app::RunReport report;
  app::SummarizeLevel(report);
  EXPECT_EQ(report.eliminations["E"], players - 1);

  // The next round plays in the same arena.
  FillLines(2);
  // The first round left players - 1 eliminations, and the one duel of this round brings the total
  // to players.
  EXPECT_TRUE(RunUntil(10, [&] { return room->eliminations == players; }));
}

TEST_F(DuelRoomTest, FacingOpponentsDuelEachOtherAndWinnersAlternate) {
  // Of two in the lines the first to arrive is checked first, as soon as its opponent is there:
  // the first duel goes to the opponent of the one checked, the next to the one checked.
  for (int round = 0; round < 2; ++round) {
    FillLines(2);
    const int checked = room->playerList[0];
    const int other = room->playerList[1];
    // Whichever of the two arrived first, the other has the same number with the opposite sign.
    EXPECT_EQ(other, -checked) << "cells 0 and 1 are the facing opponents 1 and -1";
    ASSERT_TRUE(RunUntil(1, [&] { return room->Duels().size() == 1; }));
    EXPECT_EQ(room->Duels()[0].first, round == 0 ? other : checked) << "round " << round;
    // Waits until podium and arena are both empty, so that the next two get cells 0 and 1 again.
    ASSERT_TRUE(RunUntil(20, [&] { return room->PodiumPlayer() == 0 && room->arenaZoneFollowerCells.Count() == 0; }));
  }
}

TEST_F(DuelRoomTest, ADuelSquaresUpStrikesAndThrowsTheLoserUp) {
  FillLines(2);
  ASSERT_TRUE(RunUntil(1, [&] { return room->Duels().size() == 1; }));
  // Ids and pointers are taken while both still stand in the lines, because the loser is looked at
  // again after its elimination.
  const auto [winnerId, loserId] = room->Duels()[0];
  game::Animator* winner = room->Player(winnerId)->animator.get();
  game::Animator* loser = room->Player(loserId)->animator.get();
  game::FollowerEntity* loserBody = Follower(loserId);
  ASSERT_TRUE(RunUntil(2, [&] { return winner->GetBool(game::CharacterRig::kActingKey); }));
  EXPECT_LT(engine::Distance(Follower(winnerId)->transform().position(), loserBody->transform().position()),
            GameModeE::kStrikeDistance + 0.2f)
      << "they closed in before squaring up";
  EXPECT_TRUE(loser->GetBool(game::CharacterRig::kActingKey));
  EXPECT_FALSE(winner->GetTrigger(game::CharacterRig::kHitTrigger));
  // From here the test follows the duel by its own constants: square up, punch, be hit. The extra
  // 0.05 seconds puts each check just past its step instead of on the very frame.
  Run(GameModeE::kSquareUpSeconds + 0.05f);
  EXPECT_TRUE(winner->GetTrigger(game::CharacterRig::kHitTrigger));
  EXPECT_FALSE(loser->GetTrigger(game::CharacterRig::kBeHitTrigger));
  Run(GameModeE::kPunchSeconds);
  EXPECT_TRUE(loser->GetTrigger(game::CharacterRig::kBeHitTrigger));
  EXPECT_EQ(room->eliminations, 0);
  Run(GameModeE::kBeHitSeconds + 0.05f);
  EXPECT_EQ(room->eliminations, 1);
  EXPECT_EQ(loser->controller(), room->defaultAC) << "the fallen get their own controller back";
  EXPECT_FALSE(winner->GetTrigger(game::CharacterRig::kHitTrigger)) << "the winner's punch is cleared";
  EXPECT_EQ(winner->state(), GameModeE::kFightingIdleState);
  Run(0.3f);
  EXPECT_GT(loserBody->transform().position().y, 1.0f) << "the loser flies up";
}

TEST_F(DuelRoomTest, WinnersLeftOnOneSideFightEachOtherRatherThanHoldTheArenaForGood) {
  // Three a side, so six players and five eliminations until one is left. A round in which the
  // winners of one side only waited for opponents would stop short of five.
  SetPerSide(3);
  // Arrival order 1, -2, then their opponents: both first duels go to side B.
  ASSERT_EQ(room->arenaZoneFollowerCells.Capacity(), 6);
  FillLines(6);
  ASSERT_TRUE(RunUntil(40, [&] { return room->eliminations == 5; }))
      << room->eliminations << " eliminations; the round must end whatever the order of arrival";
  EXPECT_NE(room->PodiumPlayer(), 0);
}

TEST_F(DuelRoomTest, APlayerWithoutItsFacingOpponentTakesAFreeOneOfTheOtherSide) {
  FillLines(3);
  // Ids 1, -1 and 2, whichever arrived first; 2 has no -2 and must wait or take a free one.
  ASSERT_TRUE(RunUntil(10, [&] { return room->eliminations == 1; }));
  // Three players make two duels. The second can only pair the first duel's winner with the one
  // left over, whatever their ids.
  ASSERT_TRUE(RunUntil(10, [&] { return room->eliminations == 2; })) << "the survivor of 1/-1 and 2 duel";
  EXPECT_NE(room->PodiumPlayer(), 0);
}

TEST_F(DuelRoomTest, ALevelChangeClampsThePlayersPerSideToTheStandingPoints) {
  const int cells = static_cast<int>(room->arenaZoneFollowerCells.size());
  ASSERT_EQ(cells, 10);
  struct Case {
    int valueB;
    int perSide;
  };
  // 3 fits and is kept, -1 is raised to 0, and 9 is cut to 5 because the 10 standing points are
  // split between two sides.
  for (const Case& c : {Case{3, 3}, Case{-1, 0}, Case{9, cells / 2}}) {
    SetPerSide(c.valueB);
    EXPECT_EQ(room->MaxPlayerXCount(), c.perSide) << "ValueB " << c.valueB;
    // The capacity covers both sides and must follow the clamped number: 9 asked for gives 10
    // places and not 18.
    EXPECT_EQ(room->arenaZoneFollowerCells.Capacity(), 2 * c.perSide) << "ValueB " << c.valueB;
  }
}

}  // namespace
