/*
 * Checks the seated-shooting room inside a running level 1: who is shot and when, how the candy
 * breaks, how participants sit down, and how the payout reaches the player. The fixture plays
 * through the guide, empties the player's queue and buys the room, leaving it idle for the test.
 * Most tests then write a participant straight into an arena cell, step frames and read the room's
 * fields; the last one goes the whole way, from the player's queue through the seats to the
 * collected money. A cell's EntityId and Moving flag together decide whether its occupant can be
 * shot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/minigames/game_mode_b.h"
#include "game/minigames/game_mode_d.h"
#include "game/progress/user_data_component.h"
#include "game/world/candy_frags.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// Level 1 booted headless and started, its guide played through (it opens block 2), with the
// seated-shooting room of block 2 bought.
class SeatedShootingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    game_test::DismissFollowers(*player);
    // Clear of every zone, wherever the guide left it, until a test walks it somewhere.
    player->transform().SetPosition({30, 0, -10});
    room = Room<game::GameModeB>("Blocks/Block_2/GameRoom_B");
    ASSERT_NE(room, nullptr);
    // A remaining price of 0 means bought. The frames that follow let the unlock take effect
    // before it is checked.
    room->SetUnlockRemainCount(0, true, false, false);
    Run(0.1f);
    ASSERT_TRUE(room->IsUnlocked());
  }

  template <class T>
  static T* Room(std::string_view path) {
    engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  void Run(float seconds) {
    // The small margin absorbs rounding in the summed steps: a sum of 1.99995 counts as 2 seconds,
    // where a plain comparison would run one frame more.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) host->Frame(kDt);
  }
  float Now() { return host->world().time().time; }

  game::FollowerEntity* ShowParticipant(const engine::Vector3& at) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(
        static_cast<int>(game::ActType::Participant));
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
        row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
    host->Frame(kDt);
    framework::Entity* entity = game::GF::Entity->GetEntity(id);
    return entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
  }
  // A participant in arena cell `idx`, seated or still walking to it.
  game::FollowerEntity* PutInCell(game::GameModeB& mode, int idx, bool seated) {
    // Fills the cell by hand instead of letting the room walk someone in. The follower is shown at
    // the cell's own position, and Moving alone sets whether it counts as seated. If it cannot be
    // shown, the cell stays untouched and null is returned.
    game::FollowerCellInfo& cell = mode.arenaZoneFollowerCells[idx];
    game::FollowerEntity* follower = ShowParticipant(cell.CellPosition);
    if (!follower) return nullptr;
    cell.EntityId = follower->Id();
    cell.Moving = !seated;
    return follower;
  }
  // Runs until arena cell `idx` is emptied by a shot; the seconds it took, or -1.
  float UntilShot(game::GameModeB& mode, int idx, float limit) {
    float start = Now();
    while (Now() - start < limit) {
      host->Frame(kDt);
      // Looked at after each frame, so the result is exact to about one step. The cell must be
      // occupied beforehand: an empty one already has id 0 and would pass for a shot after the
      // first frame.
      if (mode.arenaZoneFollowerCells[idx].EntityId == 0) return Now() - start;
    }
    return -1;
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::GameModeB* room = nullptr;
};

TEST_F(SeatedShootingTest, ASeatedParticipantIsShotWithinTheDrawnIntervalAndWalkersAreSpared) {
  ASSERT_NE(room->candy, nullptr);
  EXPECT_GE(room->killPlayerInterval, 1.0f);
  EXPECT_LE(room->killPlayerInterval, 3.0f);
  game::FollowerEntity* walker = PutInCell(*room, 1, false);
  game::FollowerEntity* seated = PutInCell(*room, 0, true);
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(seated, nullptr);
  // Restarts the room's wait at this moment, so the measured time and the interval share a
  // starting point; otherwise the time spent on setup would count towards the shot.
  room->lastKillPlayerTime = Now();
  // Copied before the shot, because the field may hold a newly drawn interval afterwards.
  float interval = room->killPlayerInterval;

  float took = UntilShot(*room, 0, 4);
  ASSERT_GT(took, 0) << "the seated participant is shot";
  EXPECT_NEAR(took, interval, 2 * kDt);
  EXPECT_EQ(room->arenaZoneFollowerCells[0].EntityId, 0);
  EXPECT_TRUE(room->arenaZoneFollowerCells[0].Moving) << "a freed cell waits for the next walker";
  EXPECT_EQ(room->arenaZoneFollowerCells[1].EntityId, walker->Id()) << "one still walking in is never chosen";
  EXPECT_EQ(room->candy->BrokenCount(), 1) << "the shot knocks a piece off the candy";
  EXPECT_GE(room->killPlayerInterval, 1.0f);
  EXPECT_LE(room->killPlayerInterval, 3.0f);

  Run(0.5f);
  EXPECT_TRUE(room->arenaZoneFollowerCells[1].Moving);
  EXPECT_EQ(room->arenaZoneFollowerCells[1].EntityId, walker->Id());
}

TEST_F(SeatedShootingTest, WithNobodySeatedNoShotComesHoweverLongTheWait) {
  game::FollowerEntity* walker = PutInCell(*room, 2, false);
  ASSERT_NE(walker, nullptr);
  float last = room->lastKillPlayerTime;
  // Four seconds outlast the longest interval of 3, so a shot would have been due. The unchanged
  // lastKillPlayerTime shows that none was recorded.
  Run(4);
  EXPECT_EQ(room->arenaZoneFollowerCells[2].EntityId, walker->Id());
  EXPECT_EQ(room->lastKillPlayerTime, last);
  EXPECT_EQ(room->candy->BrokenCount(), 0);
  EXPECT_TRUE(room->moneyStack.empty());
}

TEST_F(SeatedShootingTest, AShotAtAFullyBrokenCandyFirstMakesItWhole) {
  int pieces = room->candy->gameObject().Find("Fragments")->childCount();
  // There must be more than one piece for the last check to mean anything. With 6 pieces the count
  // goes from 6 back to 0 and then to 1; with a single piece, broken and mended-then-shot would
  // both read 1.
  ASSERT_GT(pieces, 1);
  for (int i = 0; i < pieces; ++i) room->candy->BreakFragments();
  ASSERT_EQ(room->candy->BrokenCount(), pieces);
  ASSERT_NE(PutInCell(*room, 0, true), nullptr);
  ASSERT_GT(UntilShot(*room, 0, 4), 0);
  EXPECT_EQ(room->candy->BrokenCount(), 1);
}

TEST_F(SeatedShootingTest, ShootingACellWhoseFollowerIsGoneDoesNothing) {
  // Entered as a walker so the room's own timer does not pick it before the direct KillPlayer
  // call. Its id is copied before hiding, so the follower itself is not needed afterwards.
  game::FollowerEntity* follower = PutInCell(*room, 3, false);
  ASSERT_NE(follower, nullptr);
  int id = follower->Id();
  game::EntityExtension::HideEntitySafe(id);
  Run(0.1f);
  room->KillPlayer(3);
  EXPECT_EQ(room->arenaZoneFollowerCells[3].EntityId, id) << "the cell is left as it was";
  Run(room->showMoneyDelay + 0.5f);
  EXPECT_TRUE(room->moneyStack.empty()) << "no elimination, no payout";
}

TEST_F(SeatedShootingTest, AnArrivingParticipantSitsDownIntoTheWorkingPoseInAQuarterSecond) {
  game::FollowerEntity* follower = PutInCell(*room, 0, false);
  ASSERT_NE(follower, nullptr);
  room->OnFollowerArrivedArena(0, *follower);
  EXPECT_EQ(follower->Move(), game::ActControllerBase::kOtherAnimMove);
  EXPECT_FLOAT_EQ(follower->OtherAnimType(), 3);
  Run(0.1f);
  EXPECT_GT(follower->OtherAnimType(), 3);
  EXPECT_LT(follower->OtherAnimType(), 4);
  // This brings the total to about 0.3 s, past the quarter second of the blend from 3 to 4, so the
  // value must have stopped at exactly 4 and not run on.
  Run(0.2f);
  EXPECT_FLOAT_EQ(follower->OtherAnimType(), 4);
}

TEST_F(SeatedShootingTest, TheArenaPlayersOfEachLevelAreClampedToTheSeats) {
  int seats = static_cast<int>(room->arenaZoneFollowerCells.size());
  ASSERT_EQ(seats, 8);
  struct Case {
    int valueB;
    int expected;
  };
  // One value within the range, one below and one above: 5 stays 5, -2 becomes 0 and 40 becomes
  // the 8 seats. SetLevel is called after each edit so that the room takes up the new value.
  for (const Case& c : {Case{5, 5}, Case{-2, 0}, Case{40, seats}}) {
    room->upgradeShopTable[3][0].ValueB = c.valueB;
    room->SetLevel(3, 0);
    EXPECT_EQ(room->arenaZoneFollowerCells.Capacity(), c.expected) << "ValueB " << c.valueB;
  }
}

TEST_F(SeatedShootingTest, ParticipantsSitInTheAuthoredSeatsOfBothRooms) {
  auto* roomD = Room<game::GameModeD>("Blocks/Block_3/GameRoom_D");
  ASSERT_NE(roomD, nullptr);
  EXPECT_EQ(room->GameType(), game::GameRoomType::B);
  EXPECT_EQ(roomD->GameType(), game::GameRoomType::D);
  // Both rooms are handled through the GameModeB base, so the same seat checks run on each.
  for (game::GameModeB* mode : {static_cast<game::GameModeB*>(room), static_cast<game::GameModeB*>(roomD)}) {
    ASSERT_NE(mode->customPlayerPointsRoot, nullptr);
    ASSERT_EQ(mode->customPlayerPointsRoot->childCount(), static_cast<int>(mode->arenaZoneFollowerCells.size()));
    for (int i = 0; i < mode->customPlayerPointsRoot->childCount(); ++i) {
      engine::Vector3 seat = mode->customPlayerPointsRoot->GetChild(i)->position();
      EXPECT_LT(engine::Distance(mode->arenaZoneFollowerCells[i].CellPosition, seat), 1e-3f) << "seat " << i;
    }
  }
}

TEST_F(SeatedShootingTest, ParticipantsBroughtByThePlayerSitDownAreShotAndTheVipsPayBundlesOntoTheTable) {
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  engine::Vector3 zone = room->selectionZoneTrigger->transform().position();
  for (int i = 0; i < 4; ++i) {
    // The four stand side by side, at x offsets of -2, -1, 0 and 1 from the zone and 2 units along
    // z.
    game::FollowerEntity* follower = ShowParticipant(zone + engine::Vector3(i - 2.0f, 0, 2));
    ASSERT_NE(follower, nullptr);
    player->AppendExistFollower(*follower);
  }
  ASSERT_EQ(player->GetFollowerCount(game::ActType::Participant), 4);
  ASSERT_GE(room->VipCount(), 1);
  player->transform().SetPosition(zone);
  Run(1.5f);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::Participant), 0) << "the room takes the participants";

  // Seated, they go down one by one; each death makes the VIPs throw bundles onto the table.
  bool sawSeated = false;
  // Waits for the bundles of two eliminations: with 3 VIPs and a multiplier of 2, that is 2 * 3 *
  // 2 = 12. The 20 second limit ends the loop if they do not come. Poses are sampled each frame
  // because a seated participant may be shot before the loop ends.
  for (float t = 0; t < 20 && room->moneyStack.size() < 2u * room->VipCount() * room->RevenueMultiNum(); t += kDt) {
    host->Frame(kDt);
    for (const game::FollowerCellInfo& cell : room->arenaZoneFollowerCells) {
      if (cell.EntityId <= 0 || cell.Moving) continue;
      framework::Entity* entity = game::GF::Entity->GetEntity(cell.EntityId);
      auto* seated = entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
      if (seated && seated->OtherAnimType() > 3.99f) sawSeated = true;
    }
  }
  EXPECT_TRUE(sawSeated) << "participants reach the working pose in their seats";
  EXPECT_GE(room->moneyStack.size(), 2u * room->VipCount()) << "two eliminations have paid";
  EXPECT_GE(room->candy->BrokenCount(), 2);
  // A bundle's id is in moneyStack before its jump has ended, so the jump time is waited out
  // before looking for bundles on the table.
  Run(room->moneyJumpDuration + 0.2f);
  int shownBundles = 0;
  for (int id : room->moneyStack) shownBundles += game::GF::Entity->HasEntity(id) ? 1 : 0;
  EXPECT_GE(shownBundles, 2) << "the bundles lie on the table";
  EXPECT_GT(room->MoneyStackValue(), 0);

  int before = game::GF::UserData->MONEY();
  player->transform().SetPosition(room->moneyTableTrigger->transform().position());
  Run(2);
  EXPECT_GT(game::GF::UserData->MONEY(), before) << "collecting the bundles pays the player";
}

}  // namespace
