/*
 * Drives the first dorm of a running level through whole visits and checks what the player would
 * see. The fixture boots the host, plays the guide and leaves an empty dorm; the tests then place
 * the player or followers and step frames until the dorm's cells reach the expected state. People
 * pass from the queue in front to a bed, are replaced there by a dressed participant, and move on
 * to an exit cell where the player collects them. Bed and exit cells are read straight from the
 * dorm, with an EntityId of 0 meaning a free one. Nothing advances unless a helper runs frames, so
 * each change of position is followed by some.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/world/circle_progress_bar.h"
#include "game/world/dorm.h"
#include "game/world/entity_extension.h"
#include "game/world/facility_doors.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// A door's turn about its hinge in (-180, 180].
float DoorAngle(const engine::Transform& door) {
  // A reading of 270 becomes -90, so a door opened the negative way can be compared with
  // -openedAngle; 180 itself stays 180.
  float y = door.localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

// Level 1 booted headless, started with a tap and its guide played through, which buys the
// first dorm; the dorm empty and the player leading nobody when a test begins.
class DormScenarioTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use dorm and player
  // without checking them for null.
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/Dorm_1");
    ASSERT_NE(go, nullptr);
    dorm = go->GetComponent<game::Dorm>();
    ASSERT_NE(dorm, nullptr) << "the level's dorm is a Dorm";
    ASSERT_TRUE(dorm->IsUnlocked()) << "the guide has the player buy it";
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    // Followers left over from the guide would add to the counts the tests compare, such as
    // exactly 3 homeless.
    game_test::DismissFollowers(*player);
    // Far from every zone until a test walks it somewhere.
    Park();
    // Adds up the three places a person can be: the queue in front, the beds and the exit cells.
    ASSERT_EQ(dorm->FollowerCount() + Count(InUse) + dorm->GetExitFollowerCount(), 0)
        << "the guide ends with everyone it brought to the dorm taken on to the room";
    // No capacity offer interrupts these runs.
    game::LevelEntity::Instance->BlocksManager()->RefreshCapacityFullAdsTime();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame(kDt);
  }
  // Adding a half rounds to the nearest whole frame. With a step of 1/60, 0.4 seconds is 24 frames
  // even if the division comes out as 23.999.
  void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Runs until `done` holds, at most `seconds`; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more after the last frame.
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      host->Frame(kDt);
    }
    return done();
  }
  // Game time, which moves with the frames and not with the clock on the wall.
  float Now() const { return host->world().time().time; }
  // Sets the position outright without walking there, so frames must run afterwards before the
  // zones can respond.
  void Park() { player->transform().SetPosition({30, 0, -10}); }
  void StandAt(const engine::Vector3& at) { player->transform().SetPosition(at); }

  game::FollowerEntity* ShowFollower(game::ActType type, engine::Vector3 at) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(static_cast<int>(type));
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
        row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
    // Gives the entity time to appear before it is looked up. Every call therefore moves the game
    // on by two frames, and the result can still be null.
    Frames(2);
    return Follower(id);
  }
  // Null for an id of 0 or less, for an entity that is gone and for one whose logic is not a
  // follower.
  static game::FollowerEntity* Follower(int id) {
    framework::Entity* entity = id > 0 ? game::GF::Entity->GetEntity(id) : nullptr;
    return entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
  }
  // The people appear where the player stands, so call it while the player is parked, or a zone
  // could act on them during the frames it runs. A failed assert ends only this helper and not the
  // test.
  void GiveHomeless(int count) {
    for (int i = 0; i < count; ++i) {
      game::FollowerEntity* f = ShowFollower(game::ActType::HomelessCharacter, player->transform().position());
      ASSERT_NE(f, nullptr);
      player->AppendExistFollower(*f);
    }
  }
  // Sends `count` homeless people straight into the first beds.
  void FillBeds(int count) {
    // Skips the player and the queue and takes beds 0 to count - 1, so count must not exceed the
    // number of beds. Each follower shown costs two frames: when filling eight, the first has a
    // start of 14 frames on the last.
    for (int i = 0; i < count; ++i) {
      game::FollowerEntity* f = ShowFollower(game::ActType::HomelessCharacter, dorm->EnterZonePosition());
      ASSERT_NE(f, nullptr);
      dorm->AppendFollowerToRoom(i, *f);
    }
  }
  int Count(const std::function<bool(const game::DormRoomCellInfo&)>& pred) const {
    int n = 0;
    for (const auto& bed : dorm->roomFollowerCells) n += pred(bed) ? 1 : 0;
    return n;
  }
  int ExitSettled() const {
    // Someone still walking to a cell already holds its EntityId, so Moving has to be false as
    // well.
    int n = 0;
    for (const auto& cell : dorm->exitZoneFollowerCells) n += cell.EntityId > 0 && !cell.Moving ? 1 : 0;
    return n;
  }

  static bool InUse(const game::DormRoomCellInfo& bed) { return bed.EntityId > 0; }

  // Declared before the host and so destroyed after it; the save folder is still there while the
  // host shuts down.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // Both pointers are borrowed from the level and valid only while the host lives.
  game::Dorm* dorm = nullptr;
  game::PlayerEntity* player = nullptr;
};

// Three people stay below the capacity of 4, so nothing here waits for room. The stages are
// checked in order: taken from the player, in bed with a countdown, dressed at the exit,
// collected.
TEST_F(DormScenarioTest, HomelessFollowersSleepDressAndWaitAtTheExitUntilThePlayerCollectsThem) {
  EXPECT_EQ(dorm->Capacity(), 4);
  EXPECT_FLOAT_EQ(dorm->convertDuration, 5.0f) << "the first dressing level takes 5000 ms";
  EXPECT_EQ(dorm->roomFollowerCells.size(), 8u);
  ASSERT_TRUE(dorm->exitZoneTrigger);
  EXPECT_TRUE(dorm->exitZoneTrigger->gameObject().activeSelf()) << "unlocking shows the exit zone";

  GiveHomeless(3);
  ASSERT_EQ(player->GetFollowerCount(game::ActType::HomelessCharacter), 3);
  StandAt(dorm->EnterZonePosition());
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::HomelessCharacter) == 0; }, 3))
      << "the dorm takes every homeless follower from the player in its zone";
  Park();

  // All three must be in bed at the same moment, so the last has to arrive before the first has
  // dressed for 5 seconds and left.
  ASSERT_TRUE(RunUntil([&] { return Count([](auto& b) { return b.EntityId > 0 && !b.Moving; }) == 3; }, 6))
      << "one by one they walk through the entrance door into beds";
  EXPECT_EQ(dorm->FollowerCount(), 0) << "the queue in front is empty again";
  // Leaves time for the countdown bars to appear after the last arrival.
  Frames(2);
  for (const auto& bed : dorm->roomFollowerCells) {
    // A follower already dressed has no countdown any more, so its bed is left out.
    if (bed.EntityId == 0 || bed.IsChanged) continue;
    ASSERT_GT(bed.CDUIEntityId, 0) << "every changing follower has a countdown over its head";
    framework::Entity* bar = game::GF::Entity->GetEntity(bed.CDUIEntityId);
    ASSERT_NE(bar, nullptr);
    auto* progress = bar->gameObject().GetComponent<game::CircleProgressBar>();
    ASSERT_NE(progress, nullptr);
    // Strictly between empty and full, since the dressing is under way but not over.
    EXPECT_GT(progress->fillAmount(), 0.0f);
    EXPECT_LT(progress->fillAmount(), 1.0f);
    ASSERT_FALSE(progress->text().empty());
    EXPECT_EQ(progress->text().back(), 's') << "seconds with one decimal";
    game::FollowerEntity* sleeper = Follower(bed.EntityId);
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->OtherAnimType(), static_cast<float>(game::ActAnimType::Dressing));
    EXPECT_GT(bar->gameObject().transform().position().y, sleeper->transform().position().y + 1)
        << "the bar floats over the head";
  }

  ASSERT_TRUE(RunUntil([&] { return ExitSettled() == 3; }, 10)) << "dressed, they walk out into the exit zone";
  EXPECT_EQ(Count([](auto& b) { return b.EntityId > 0; }), 0) << "and leave their beds";
  EXPECT_EQ(Count([](auto& b) { return b.CDUIEntityId > 0; }), 0) << "their countdowns are gone";
  for (const auto& cell : dorm->exitZoneFollowerCells) {
    if (cell.EntityId == 0) continue;
    game::FollowerEntity* dressed = Follower(cell.EntityId);
    ASSERT_NE(dressed, nullptr);
    EXPECT_EQ(dressed->RoleType(), game::ActType::Participant);
    EXPECT_EQ(dressed->skinColorType, static_cast<int>(dorm->clothColorType));
  }
  EXPECT_EQ(dorm->GetExitFollowerCount(), 3);

  StandAt(dorm->ExitZonePosition());
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::Participant) == 3; }, 3))
      << "the player standing in the exit zone picks them up";
  EXPECT_EQ(dorm->GetExitFollowerCount(), 0);
  // The whole run from boot to collecting must not have reported a single error.
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(DormScenarioTest, AFollowerIsReplacedInTheFirstFrameAtOrAfterTheDressingTime) {
  dorm->SetLevel(2, 4);
  ASSERT_FLOAT_EQ(dorm->convertDuration, 3.0f) << "level value 3000 ms";
  FillBeds(1);
  // A reference, so it shows the replacement as it happens, while the id below is a copy that
  // keeps the old follower's.
  game::DormRoomCellInfo& bed = dorm->roomFollowerCells[0];
  int homelessId = bed.EntityId;
  ASSERT_TRUE(RunUntil([&] { return !bed.Moving; }, 5));
  float arrived = Now();
  // Stays negative until the change is seen, which ends the loop; without a change the loop gives
  // up after 5 seconds.
  float changedAt = -1;
  while (changedAt < 0 && Now() - arrived < 5) {
    // One frame at a time, so the change is dated to the very frame. Time counts from the arrival
    // in bed, not from when the follower was sent.
    host->Frame(kDt);
    if (bed.EntityId != homelessId) changedAt = Now() - arrived;
  }
  ASSERT_GT(changedAt, 0) << "the follower is replaced";
  EXPECT_GE(changedAt, 3.0f - 1e-3f) << "not before the dressing time";
  // With a step of 1/60 the change may fall between 2.999 and about 3.018 seconds; the 0.001
  // allows for rounding in the summed time.
  EXPECT_LT(changedAt, 3.0f + kDt + 1e-3f) << "in the first frame at or after it";
  EXPECT_TRUE(bed.IsChanged);
  EXPECT_EQ(bed.ActorId, static_cast<int>(game::ActType::Participant));
  EXPECT_EQ(game::GF::Entity->GetEntity(homelessId), nullptr) << "the homeless entity is gone";
}

TEST_F(DormScenarioTest, EightBedsChangeAtOnceButOnlyTheCapacityWaitsAtTheExit) {
  ASSERT_EQ(dorm->Capacity(), 4);
  FillBeds(8);
  // Eight countdowns at one moment need the last follower in bed before the first has finished its
  // 5 seconds.
  ASSERT_TRUE(RunUntil([&] { return Count([](auto& b) { return b.CDUIEntityId > 0; }) == 8; }, 5))
      << "every bed is used whatever the capacity";
  ASSERT_TRUE(RunUntil([&] { return ExitSettled() == 4; }, 10));
  // Another second in which a fifth person would come out if the capacity were not kept.
  Run(1);
  EXPECT_EQ(dorm->GetExitFollowerCount(), 4);
  EXPECT_TRUE(dorm->ExitCellsIsFull());
  EXPECT_EQ(Count([](auto& b) { return b.EntityId > 0 && b.IsChanged; }), 4) << "the rest wait dressed in their beds";
  EXPECT_EQ(Count([](auto& b) { return b.CDUIEntityId > 0; }), 0) << "waiting without a countdown";
  ASSERT_TRUE(dorm->fullExitZoneFx);
  EXPECT_TRUE(dorm->fullExitZoneFx->isPlaying()) << "the full mark shows the jam";
  // There are more exit cells than the capacity of 4, and those from index 4 on must stay free.
  for (std::size_t i = 4; i < dorm->exitZoneFollowerCells.size(); ++i) {
    EXPECT_EQ(dorm->exitZoneFollowerCells[i].EntityId, 0) << "cell " << i << " is beyond the capacity";
  }

  StandAt(dorm->ExitZonePosition());
  ASSERT_TRUE(RunUntil([&] { return !dorm->fullExitZoneFx->isPlaying(); }, 2)) << "collecting clears the mark";
  // Collecting the first 4 makes room for the 4 still in bed, so the player ends with all 8.
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::Participant) == 8; }, 15))
      << "the waiting ones come out as room is made";
  EXPECT_EQ(Count([](auto& b) { return b.EntityId > 0; }), 0);
}

TEST_F(DormScenarioTest, DroppingAfterABusStopRaisesTheTripCounterOncePerVisitOnLeaving) {
  const std::string key = "XUnlockTimes_Level_1";
  game::GameBlocksManager* blocks = game::LevelEntity::Instance->BlocksManager();
  // Gives the people first, then stands in the zone long enough for the dorm to take them. The
  // short run after parking lets the dorm notice the player leaving, which is when the counter
  // moves.
  auto visit = [&](int homeless) {
    GiveHomeless(homeless);
    StandAt(dorm->EnterZonePosition());
    Run(1.5f);
    Park();
    Run(0.2f);
  };
  // The trips the guide made are not this test's.
  game::GF::Setting->SetInt(key, 0);
  // The counter goes 0 to 1 with the first visit, stays at 1 for the empty visit and for the one
  // without a new bus stop, and reaches 2 only after the second stop.
  blocks->CheckPointFromBusStop();
  visit(2);
  EXPECT_EQ(game::GF::Setting->GetInt(key, 0), 1) << "one trip for one visit, however many were dropped";
  visit(0);
  EXPECT_EQ(game::GF::Setting->GetInt(key, 0), 1) << "a visit that drops nobody is no trip";
  visit(1);
  EXPECT_EQ(game::GF::Setting->GetInt(key, 0), 1) << "a trip needs a bus stop first";
  blocks->CheckPointFromBusStop();
  visit(1);
  EXPECT_EQ(game::GF::Setting->GetInt(key, 0), 2);
}

// The first argument of SetLevel picks the upgrade line: 1 is the capacity, with 4 at level 0 and
// 6 at level 2, and 2 is the dressing time.
TEST_F(DormScenarioTest, UpgradesSetTheCapacityOfBothZonesAndTheDressingTimeAndJoinTheRecord) {
  dorm->SetLevel(1, 2);
  EXPECT_EQ(dorm->Capacity(), 6);
  dorm->SetLevel(2, 5);
  EXPECT_FLOAT_EQ(dorm->convertDuration, 2.5f);
  FillBeds(8);
  ASSERT_TRUE(RunUntil([&] { return ExitSettled() == 6; }, 10)) << "the exit takes as many as the capacity";
  Run(1);
  EXPECT_EQ(dorm->GetExitFollowerCount(), 6);
  nlohmann::json record = dorm->RecordJsonData();
  ASSERT_TRUE(record.contains("CurUpgradeLevels"));
  // The lines are keyed by their number as text, since JSON object keys are strings.
  EXPECT_EQ(record["CurUpgradeLevels"]["1"], 2);
  EXPECT_EQ(record["CurUpgradeLevels"]["2"], 5);
  EXPECT_FALSE(record.contains("ExitCells")) << "the people inside are not saved";
  EXPECT_FALSE(record.contains("RoomCells"));
  // From 6 back to 4 with all six cells taken: two are freed within the call, before another frame
  // runs.
  dorm->SetLevel(1, 0);
  EXPECT_EQ(dorm->GetExitFollowerCount(), 4) << "a smaller capacity frees the cells beyond it";
}

TEST_F(DormScenarioTest, BedsFaceAwayFromTheMiddleAndTheDoorsSwingOpenForEachFollowerUntilItArrives) {
  engine::Vector3 right = dorm->transform().right();
  for (int i = 0; i < static_cast<int>(dorm->roomFollowerCells.size()); ++i) {
    engine::Vector3 d = dorm->roomFollowerCells[i].CellPosition - dorm->transform().position();
    // The sign of the dot product tells which side of the dorm's middle a bed is on, and the bed
    // faces outwards on that side.
    engine::Vector3 expected = glm::dot(d, right) > 0 ? right : -right;
    EXPECT_LT(engine::Distance(dorm->GetDormFollowerForward(i), expected), 1e-4f) << "bed " << i;
  }
  ASSERT_TRUE(dorm->enterDoor);
  ASSERT_TRUE(dorm->exitDoor);
  FillBeds(1);
  // At 0.4 seconds the entrance is fully open while the exit is still more than 10 degrees short;
  // at 1 second both are open.
  Run(0.4f);
  EXPECT_NEAR(DoorAngle(*dorm->enterDoor), -dorm->openedAngle, 1) << "the entrance opens first";
  EXPECT_GT(DoorAngle(*dorm->exitDoor), -dorm->openedAngle + 10) << "the exit waits";
  Run(0.6f);
  EXPECT_NEAR(DoorAngle(*dorm->exitDoor), -dorm->openedAngle, 1) << "the exit half a second later";
  const game::DormRoomCellInfo& bed = dorm->roomFollowerCells[0];
  ASSERT_TRUE(RunUntil([&] { return !bed.Moving; }, 5));
  // Counted from the arrival: at kCloseDelay - 0.2 the entrance is still open, at + 0.4 it has
  // closed, and at + 0.9 the exit has closed too.
  Run(game::FacilityDoors::kCloseDelay - 0.2f);
  EXPECT_NEAR(DoorAngle(*dorm->enterDoor), -dorm->openedAngle, 1) << "open for a while after the arrival";
  Run(0.6f);
  EXPECT_NEAR(DoorAngle(*dorm->enterDoor), 0, 1) << "and they close once nobody passes";
  Run(0.5f);
  EXPECT_NEAR(DoorAngle(*dorm->exitDoor), 0, 1) << "the exit half a second after the entrance";
}

}  // namespace
