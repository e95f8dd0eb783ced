/*
 * Plays a tug-of-war room in which two platforms, A and B, each gather a squad and pull a rope. A
 * test first fixes the squad sizes, then queues participants and runs game time until a platform's
 * isPullingBegin turns true. Its members then sit in playerList, are pulled back and forth and
 * fall, which empties the list, raises eliminations and frees their cells. Both platforms share
 * one cell container and one elimination count, so one squad's end must leave the other alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/level_summary.h"
#include "app/run_report.h"
#include "engine/rigid_body.h"
#include "engine/rope.h"
#include "game/characters/animator.h"
#include "game/characters/character_rig.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/game_mode_f.h"
#include "game/minigames/tug_rope.h"
#include "game_mode_room_host.h"

namespace {

using game::GameModeF;

class TugOfWarTest : public game_test::GameModeRoomTest<GameModeF> {
 protected:
  void SetUp() override { Boot("Facilities/GameRoomF"); }

  // The table entry has to be written before SetLevel, since applying the level is what makes the
  // room take the new player count.
  void SetPlayers(int valueB) {
    room->upgradeShopTable[3][0].ValueB = valueB;
    room->SetLevel(3, 0);
  }
  // Brings `count` more participants, in as many turns as the queue needs.
  void Bring(int count) {
    // Whatever Queue returns comes off the remainder, so people a turn did not take are offered
    // again 0.3 seconds later.
    for (int left = count; left > 0;) {
      left -= Queue(left);
      Run(0.3f);
    }
  }
  int Members() const {
    return static_cast<int>(room->bridgeAreaA.playerList.size() + room->bridgeAreaB.playerList.size());
  }
};

TEST_F(TugOfWarTest, SquadsAreHalfThePlayersWithAOneMoreWhenThePlayersAreNotAMultipleOfFour) {
  struct Case {
    int players;
    int squadA;
    int squadB;
  };
  // Half of 6 is 3, and 6 is no multiple of four, so A gets 3 + 1 and B 3 - 1; 5 halves to 2,
  // giving 3 and 1. The 40 is cut to 12 and has to stay last, because the capacity check after the
  // loop reads the room as the final case left it.
  for (const Case& c : {Case{6, 4, 2}, Case{8, 4, 4}, Case{4, 2, 2}, Case{5, 3, 1}, Case{2, 2, 0}, Case{40, 6, 6}}) {
    SetPlayers(c.players);
    EXPECT_EQ(room->bridgeAreaA.maxPlayerCount, c.squadA) << c.players << " players";
    EXPECT_EQ(room->bridgeAreaB.maxPlayerCount, c.squadB) << c.players << " players";
  }
  EXPECT_EQ(room->arenaZoneFollowerCells.Capacity(), 12) << "clamped to the arena's cells";
  EXPECT_EQ(room->GameType(), game::GameRoomType::E) << "revenue buffs for duel rooms apply";
  EXPECT_EQ(room->ModeLetter(), "F");
}

TEST_F(TugOfWarTest, AFullSquadPullsFiveTimesThenFallsAndEachMemberPays) {
  SetPlayers(6);
  Bring(6);
  ASSERT_TRUE(RunUntil(10, [&] { return room->bridgeAreaA.isPullingBegin; })) << Members() << " on the platforms";
  ASSERT_EQ(room->bridgeAreaA.playerList.size(), 4u) << "cells 0, 1, 4 and 5 climb onto platform A";
  EXPECT_TRUE(room->bridgeAreaB.isPullingBegin) << "cells 2 and 3 make B's squad of two";
  for (const GameModeF::GameF_PlayerInfo& member : room->bridgeAreaA.playerList) {
    EXPECT_FALSE(GameModeF::OnPlatformB(member.cellIdx));
    ASSERT_NE(member.animator, nullptr);
    EXPECT_TRUE(member.animator->GetBool(game::CharacterRig::kPullingKey));
    EXPECT_EQ(member.animator->controller(), room->roomAC);
  }
  engine::Transform* rope = room->bridgeAreaA.rope.get();
  ASSERT_NE(rope, nullptr);
  EXPECT_TRUE(rope->gameObject().activeSelf()) << "the squad takes up its rope";
  // Both pointers are taken now because the list they come from is empty by the time the animator
  // is checked after the fall.
  game::FollowerEntity* member = room->bridgeAreaA.playerList[0].follower.get();
  game::Animator* memberAnimator = room->bridgeAreaA.playerList[0].animator.get();
  const engine::Vector3 start = member->transform().position();
  const engine::Vector3 forward = engine::Normalized(room->areanQueueNode->forward() * engine::Vector3(1, 0, 1));
  // B's two may have fallen already, so this can be 2 rather than 0; the final count is 6 either
  // way.
  const int before = room->eliminations;
  // Each pull moves the squad two units along the arena's forward and back: +2, -2, +2, -2, +2.
  std::vector<float> along;
  for (int pull = 0; pull < GameModeF::kPulls; ++pull) {
    // The sample is taken 0.05 seconds after a pull should have ended, and the second Run uses up
    // the rest of the period, so every sample falls at the same point of its pull.
    Run(GameModeF::kPullSeconds + 0.05f);
    along.push_back(glm::dot(member->transform().position() - start, forward));
    Run(GameModeF::kPullRestSeconds - GameModeF::kPullSeconds - 0.05f);
  }
  const std::vector<float> expected{2, 0, 2, 0, 2};
  for (int i = 0; i < GameModeF::kPulls; ++i) EXPECT_NEAR(along[i], expected[i], 0.05f) << "after pull " << i + 1;
  ASSERT_TRUE(RunUntil(1, [&] { return room->bridgeAreaA.playerList.empty(); }));
  EXPECT_EQ(room->eliminations, 6) << "both squads fell, every member paying; " << before << " had before A";
  EXPECT_EQ(memberAnimator->controller(), room->defaultAC);
  Run(room->showMoneyDelay + room->moneyJumpDuration + 0.2f);
  EXPECT_EQ(static_cast<int>(room->moneyStack.size()), 6 * BundlesPerElimination());
  EXPECT_FALSE(room->bridgeAreaA.isPullingBegin) << "a second after the fall the platform takes a new squad";
  EXPECT_EQ(room->arenaZoneFollowerCells.Count(), 0);

  app::RunReport report;
  app::SummarizeLevel(report);
  // GameType is E, yet the report files the room under its mode letter.
  EXPECT_EQ(report.eliminations["F"], 6);
  EXPECT_EQ(report.eliminations.count("E"), 0u);
}

TEST_F(TugOfWarTest, APullsEndFreesOnlyThePullingSquadsCells) {
  SetPlayers(6);
  // Cells 2 and 3 make B's squad, which pulls while A's first three (cells 0, 1 and 4) wait.
  Bring(5);
  // Both conditions matter: B is full with two and A is one short of its four, so only B can fall.
  ASSERT_TRUE(
      RunUntil(10, [&] { return room->bridgeAreaB.isPullingBegin && room->bridgeAreaA.playerList.size() == 3; }));
  const std::vector<GameModeF::GameF_PlayerInfo> waiting = room->bridgeAreaA.playerList;
  ASSERT_TRUE(RunUntil(10, [&] { return room->eliminations == 2; }));
  for (const GameModeF::GameF_PlayerInfo& member : waiting) {
    EXPECT_EQ(room->arenaZoneFollowerCells[member.cellIdx].EntityId, member.entityId)
        << "A's member in cell " << member.cellIdx << " keeps its place";
  }
  EXPECT_EQ(room->bridgeAreaA.playerList.size(), 3u);
  EXPECT_EQ(room->arenaZoneFollowerCells[2].EntityId, 0);
  EXPECT_EQ(room->arenaZoneFollowerCells[3].EntityId, 0);
  // The next three fill B's cells 2 and 3 and A's last cell 5: nobody is sent to a taken cell.
  Bring(3);
  ASSERT_TRUE(RunUntil(10, [&] { return room->bridgeAreaA.isPullingBegin; }));
  std::vector<int> cells;
  for (const auto& m : room->bridgeAreaA.playerList) cells.push_back(m.cellIdx);
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 4, 5}));
}

TEST_F(TugOfWarTest, APlatformWhoseSquadIsNobodyNeverPulls) {
  SetPlayers(2);
  ASSERT_EQ(room->bridgeAreaB.maxPlayerCount, 0);
  Bring(1);
  ASSERT_TRUE(RunUntil(10, [&] { return Members() == 1; }));
  // With a limit of zero, an empty platform already has as many members as its squad needs, so a
  // bare size comparison would start it. Three seconds give such a false start time to show.
  Run(3);
  EXPECT_FALSE(room->bridgeAreaB.isPullingBegin) << "an empty platform does not pull";
  EXPECT_EQ(room->arenaZoneFollowerCells.Count(), 1) << "and frees nobody's cell";
  EXPECT_EQ(room->eliminations, 0);
  Bring(1);
  EXPECT_TRUE(RunUntil(15, [&] { return room->eliminations == 2; })) << "A's squad of two plays";
}

TEST_F(TugOfWarTest, TheRopeHangsOnBulletBetweenTheGripAndTheAnchorPost) {
  SetPlayers(4);
  Bring(2);
  ASSERT_TRUE(RunUntil(10, [&] { return room->bridgeAreaA.isPullingBegin; }));
  auto* tug = room->bridgeAreaA.rope->gameObject().GetComponent<game::TugRope>();
  ASSERT_NE(tug, nullptr);
  Run(0.5f);
  ASSERT_NE(tug->rope(), nullptr);
  EXPECT_TRUE(tug->rope()->isBuilt());
  const engine::Vector3 grip = tug->grip->transform().position();
  const engine::Vector3 anchor = tug->anchor->transform().position();
  const float span = engine::Distance(grip, anchor);
  for (const auto& piece : tug->rope()->pieces()) {
    ASSERT_NE(piece, nullptr);
    const engine::Vector3 p = piece->transform().position();
    // The two distances add up to the span on the straight line and to more the further a piece
    // sags. With a span of 4 the limit is 5.2, so a piece halfway along may hang about 1.66 off
    // the line.
    EXPECT_LT(engine::Distance(p, grip) + engine::Distance(p, anchor), span * 1.3f) << "the chain stays near taut";
    EXPECT_GT(p.y, 0.5f) << "nothing of it lies on the floor";
  }
}

TEST_F(TugOfWarTest, ALevelShownAgainMidPullStartsWithEmptyPlatformsAndTheOldPullsDoNothing) {
  SetPlayers(4);
  Bring(2);
  ASSERT_TRUE(RunUntil(10, [&] { return room->bridgeAreaA.isPullingBegin; }));
  Run(GameModeF::kPullRestSeconds);
  room->ReloadFromRecord();
  EXPECT_EQ(Members(), 0);
  EXPECT_FALSE(room->bridgeAreaA.isPullingBegin);
  EXPECT_FALSE(room->bridgeAreaA.rope->gameObject().activeSelf());
  // Long enough for the whole old sequence, fall included, so a pull left over from before the
  // reload would show up as eliminations.
  Run(GameModeF::kPulls * GameModeF::kPullRestSeconds + GameModeF::kAfterFallSeconds);
  EXPECT_EQ(room->eliminations, 0) << "the last showing's squad does not fall in this one";
  EXPECT_FALSE(room->bridgeAreaA.isPullingBegin);
}

}  // namespace
