// Buffs on a level without the whole game: a blocks manager with one block, two game rooms of
// different types and a stop manager; the framework's entity manager shows the real pickup
// prefabs, and a stand-in HUD shows the buff slots.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fake_level_hud.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/buff_table.h"
#include "game/data/level_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/buff_data.h"
#include "game/world/buff_entities.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_hud.h"
#include "game_services.h"
#include "test_clock.h"

namespace {

using game::BuffOpt;
using game::GameRoomType;
using game::GF;

// Ids of the test's buff rows.
constexpr int kPiggy = 1;
constexpr int kRevenueA = 2;
// The two car rows differ in strength and length, 2 times for 90 seconds against 3 times for 20,
// so a test can tell which of them is in force.
constexpr int kCars = 4;
constexpr int kMoreCars = 5;
// Its operation differs from a valid one by the case of its first letter alone.
constexpr int kBadOpt = 6;

// The tests' numbers come from these rows: 30 is the seconds a pickup stays on the map, the next
// column is the buff's running time (60, 90, 20), and the number after the description is its
// strength or, for the piggy bank, its percentage. Changing a row means changing the times and
// multipliers expected below.
constexpr const char* kBuffRows =
    "\t1\tPiggy\tBuff/PiggyBank\tPiggyBankBuffEntity\t30\t0\tPiggy\tSmash +{0}\t50\t0\tBuff_Piggy\tBonus\n"
    "\t2\tRevenue A\tBuff/RevenueA\tGameBonusBuffEntity\t30\t60\tDouble\tA pays\t2\t1\tBuff_Revenue\tRevenueBuff\n"
    "\t4\tCars\tBuff/CarCapacity\tBusStopBuffEntity\t30\t90\tCars\tFull\t2\t0\tBuff_Car\tCarCapacityBuff\n"
    "\t5\tMore cars\tBuff/CarCapacity\tBusStopBuffEntity\t30\t20\tCars\tFuller\t3\t0\tBuff_Car\tCarCapacityBuff\n"
    "\t6\tTypo\tBuff/CarCapacity\tBusStopBuffEntity\t30\t20\tCars\tFull\t2\t0\tBuff_Car\tcarCapacityBuff\n";

// A room that plays nothing: only its type and its multipliers matter here.
class TypedRoom : public game::GameRoomBase {
 public:
  // Set by the Room helper after the component exists, as AddComponent is called without arguments
  // here.
  GameRoomType type = GameRoomType::A;
  GameRoomType GameType() const override { return type; }
};

class BuffWorldTest : public ::testing::Test {
 protected:
  // The order matters: the framework first, then the user data built from its parts, then the
  // tables and the HUD. The level comes last because BuildLevel already runs a frame.
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    // Without the variable the setup stops here and the test body is skipped. TearDown still runs
    // and copes with the services never having been created.
    ASSERT_NE(source, nullptr);
    // The pickups are loaded from the real prefabs, so the assets' root must be set before
    // anything is shown.
    world.assets().SetRoot(std::string(source) + "/assets/MainGame");
    services = std::make_unique<game_test::GameServices>(world);
    fw = &services->framework();
    userData = std::make_unique<game::UserDataComponent>(fw->settings(), fw->config(), fw->events(), fw->dataTables(),
                                                         clock.Clock());
    GF::UserData = userData.get();
    // Entity ids are counted outside the fixture, so each test starts the count anew.
    game::EntityExtension::ResetEntityIds();
    fw->dataTables().CreateDataTable<game::LevelTable>()->ParseText("\t1\tDowntown\tLevel/Level_1\t40\t1\n");
    fw->dataTables().CreateDataTable<game::BuffTable>()->ParseText(kBuffRows);
    game::LevelHud::SetOpen(&hud);
    BuildLevel();
  }
  void TearDown() override {
    game::LevelHud::SetOpen(nullptr);
    // This points into the services and would dangle once they are reset.
    fw = nullptr;
    services.reset();
  }

  // The manager over one bought block with rooms A and B, a stop manager and three spawn points.
  void BuildLevel() {
    // The tree is put together detached and enters the scene in one piece, so its first frame
    // already finds the rooms, the stops and the points in place.
    std::unique_ptr<engine::GameObject> root = world.CreateDetached("Level");
    manager = root->AddComponent<game::GameBlocksManager>();
    block = root->CreateChild("Block")->AddComponent<game::GameBlock>();
    roomA = Room(*block, "RoomA", GameRoomType::A);
    roomB = Room(*block, "RoomB", GameRoomType::B);
    stops = root->CreateChild("Road")->AddComponent<game::BusStopManager>();
    // The manager stays switched off, since the tests use just its car multiplier, which can be
    // set and read all the same.
    stops->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* point = root->CreateChild("Point_" + std::to_string(i));
      point->transform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
      // Plain pointers into the scene: the level owns the points, and they stay valid because no
      // test destroys it.
      points.push_back(&point->transform());
    }
    // Switched off as well; tests buy it or lock it by setting its remaining count.
    precondition = root->CreateChild("Precondition")->AddComponent<game::UnlockableItem>();
    precondition->SetEnabled(false);
    world.activeScene().AddRoot(std::move(root));
    // The level gets one frame before its block is bought by setting the remaining count to 0.
    Frame();
    block->SetUnlockRemainCount(0, true, false, false);
  }
  static TypedRoom* Room(game::GameBlock& parent, const std::string& name, GameRoomType type) {
    auto* room = parent.gameObject().CreateChild(name)->AddComponent<TypedRoom>();
    // Set while the level is still detached, so the room has its final type before the first frame
    // runs.
    room->type = type;
    room->SetEnabled(false);
    return room;
  }
  // The row is dereferenced unchecked, so the id must be one of those in kBuffRows.
  const game::BuffTable& Row(int id) const { return *fw->dataTables().GetDataTable<game::BuffTable>()->GetDataRow(id); }
  // The indices refer to the three spawn points, 0 to 2. With no items given, the entry has no
  // precondition.
  game::BuffSpawnInfo Entry(int buffId, std::vector<int> pointIndices, std::vector<game::UnlockableItem*> needs = {}) {
    game::BuffSpawnInfo entry;
    entry.buffId = buffId;
    for (int i : pointIndices) entry.spawnPoints.emplace_back(points[static_cast<std::size_t>(i)]);
    for (game::UnlockableItem* item : needs) entry.unlockableItems.emplace_back(item);
    return entry;
  }
  // A point is marked as taken by switching its object off, and it is switched on again when its
  // pickup goes.
  bool PointTaken(int index) const { return !points[static_cast<std::size_t>(index)]->gameObject().activeSelf(); }
  game::BuffEntityBase* Pickup(std::size_t index = 0) const {
    // Null for an index beyond the block's list, or while the entity isn't there yet. That is why
    // tests run a frame between TrySpawnBuff and Pickup.
    if (index >= block->buffEntityIds.size()) return nullptr;
    framework::Entity* entity = GF::Entity->GetEntity(block->buffEntityIds[index]);
    return entity ? dynamic_cast<game::BuffEntityBase*>(entity->logic()) : nullptr;
  }

  // BeginFrame comes first because the framework is fed the time it sets. The framework then
  // updates before the world's objects do, so they find its entities and events up to date.
  void Frame(float dt = kDt) {
    world.BeginFrame(dt);
    fw->Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
  }
  void Run(float seconds) {
    // Counts whole frames, rounded to the nearest, instead of summing up floats: Run(0.5f) is 25
    // frames and Run(15.1f) is 755.
    for (int frames = static_cast<int>(seconds / kDt + 0.5f); frames > 0; --frames) Frame();
  }

  static constexpr float kDt = 1.0f / 50;

  LogCapture log;
  // Declared before the services, so it is destroyed after them, as they are built on a reference
  // to it.
  engine::World world;
  std::unique_ptr<game_test::GameServices> services;
  framework::Framework* fw = nullptr;
  TestClock clock;
  std::unique_ptr<game::UserDataComponent> userData;
  game_test::FakeLevelHud hud;
  game::GameBlocksManager* manager = nullptr;
  game::GameBlock* block = nullptr;
  TypedRoom* roomA = nullptr;
  TypedRoom* roomB = nullptr;
  game::BusStopManager* stops = nullptr;
  game::UnlockableItem* precondition = nullptr;
  std::vector<engine::Transform*> points;
};

// --- the list of active buffs ---

TEST_F(BuffWorldTest, TakingARunningBuffAgainRestartsItsTimeInsteadOfStacking) {
  // TickBuffs is called directly and no frames run, so the times are exact. After 50 of 90 seconds
  // 40 are left, and taking the buff again sets them back to 90, not to 130.
  manager->AddGlobalBuff(Row(kCars));
  manager->TickBuffs(50);
  manager->AddGlobalBuff(Row(kCars));
  ASSERT_EQ(manager->buffList.size(), 1u);
  EXPECT_FLOAT_EQ(manager->buffList[0].duration, 90);
  EXPECT_EQ(stops->CarCapacityMulti(), 2) << "twice the people, not four times";
  // One second is left, and the buff still counts in full. The next tick brings it to exactly 0,
  // which is already the end.
  manager->TickBuffs(89);
  EXPECT_EQ(stops->CarCapacityMulti(), 2);
  manager->TickBuffs(1);
  EXPECT_TRUE(manager->buffList.empty());
  EXPECT_EQ(stops->CarCapacityMulti(), 1);
  EXPECT_TRUE(hud.buffSlots.empty()) << "the HUD's slots follow the list";
}

TEST_F(BuffWorldTest, WhenOneOfTwoCarBuffsEndsTheOtherKeepsTheCarsFull) {
  manager->AddGlobalBuff(Row(kCars));
  manager->AddGlobalBuff(Row(kMoreCars));
  // The strengths 2 and 3 are neither multiplied to 6 nor added to 5.
  EXPECT_EQ(stops->CarCapacityMulti(), 3);
  ASSERT_EQ(hud.buffSlots.size(), 2u);
  // The stronger buff's 20 seconds are over while the first has 70 left. The multiplier must fall
  // back to 2; simply undoing the ended buff would give 1.
  manager->TickBuffs(20);
  ASSERT_EQ(manager->buffList.size(), 1u);
  EXPECT_EQ(manager->buffList[0].id, kCars);
  EXPECT_EQ(stops->CarCapacityMulti(), 2) << "the buff still running applies again";
  manager->TickBuffs(70);
  EXPECT_EQ(stops->CarCapacityMulti(), 1);
}

TEST_F(BuffWorldTest, ARevenueBuffRaisesOnlyRoomsOfItsType) {
  manager->AddGlobalBuff(Row(kRevenueA));
  // Both rooms belong to the same block, so their type is the sole reason for the different
  // result.
  EXPECT_EQ(roomA->RevenueMultiNum(), 2);
  EXPECT_EQ(roomB->RevenueMultiNum(), 1);
  EXPECT_EQ(stops->CarCapacityMulti(), 1);
  manager->AddGlobalBuff(Row(kCars));
  // Ends the revenue buff after its 60 seconds, while the car buff still has 30 of its 90.
  manager->TickBuffs(60);
  EXPECT_EQ(roomA->RevenueMultiNum(), 1) << "a car buff ending keeps nothing of the revenue buff";
  EXPECT_EQ(stops->CarCapacityMulti(), 2) << "nor does the revenue buff ending touch the cars";
}

TEST_F(BuffWorldTest, TheBuffsCountDownEveryFrameAndTheHudShowsWhatIsLeft) {
  // Setting up the level may have laid out the slots already, so the test compares with the count
  // so far instead of with zero.
  const int layouts = hud.buffSlotLayouts;
  manager->AddGlobalBuff(Row(kMoreCars));
  // That is 250 frames with one layout. The values in the slot still have to move: 15 of 20
  // seconds left, a share of 0.75.
  Run(5);
  EXPECT_EQ(hud.buffSlotLayouts, layouts + 1) << "the slots are laid out as the list changes, not every frame";
  ASSERT_EQ(hud.buffSlots.size(), 1u);
  EXPECT_NEAR(hud.buffSlots[0].duration, 15, 0.1);
  EXPECT_NEAR(hud.buffSlots[0].RemainingShare(), 0.75, 0.01);
  // A little more than the 15 seconds left, to allow for rounding in the summed frame times.
  Run(15.1f);
  EXPECT_TRUE(manager->buffList.empty());
  EXPECT_TRUE(hud.buffSlots.empty());
}

TEST_F(BuffWorldTest, AnOperationIsReadByItsExactNameAndARowNamingNoneIsNotTaken) {
  struct Case {
    const char* text;
    std::optional<BuffOpt> op;
  };
  // The last three rows fail on a lower-case letter, a trailing blank and an empty text: names are
  // neither trimmed nor matched loosely.
  const Case cases[] = {{"Bonus", BuffOpt::Bonus},
                        {"RevenueBuff", BuffOpt::RevenueBuff},
                        {"CarCapacityBuff", BuffOpt::CarCapacityBuff},
                        {"carCapacityBuff", std::nullopt},
                        {"CarCapacityBuff ", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(game::BuffData::ParseOpt(c.text), c.op) << "'" << c.text << "'";
  // A row with an unknown operation is reported and dropped, so it takes no slot in the list and
  // none on the HUD.
  manager->AddGlobalBuff(Row(kBadOpt));
  EXPECT_TRUE(manager->buffList.empty());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"BuffOpt \"carCapacityBuff\" names no buff operation"}));
}

// --- the pickups ---

TEST_F(BuffWorldTest, APiggyBankPaysItsShareOfTheBestRoomPayoutRoundedUp) {
  struct Case {
    int percent;
    int payout;
    int bonus;
  };
  // 1% of 1 is 0.01 and pays 1, as fractions are rounded up. 7% of 100 must stay 7: in floating
  // point 0.07 * 100 comes out just above 7 and would be rounded up to 8. In the last row percent
  // times payout exceeds an int, yet the result must be INT_MAX.
  const Case cases[] = {{50, 30, 15}, {7, 100, 7}, {1, 1, 1}, {300, 0, 0}, {100, INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::PiggyBankBuffEntity::BonusFor(c.percent, c.payout), c.bonus) << c.percent << "% of " << c.payout;
  }
}

// The free entry sits at point 0 and the ordinary one at point 1, so the point taken tells which
// way TrySpawnBuff went. While the free buff is due but its item isn't bought, nothing shows at
// all, although the ordinary entry could.
TEST_F(BuffWorldTest, TheFirstFreeBuffOfLevelOneShowsWhereItsEntryAllows) {
  struct Case {
    const char* name;
    bool entryForFirst;
    bool needsItem;
    bool itemBought;
    bool firstTakeUsed;
    bool spawned;
    int pointTaken;  // -1: none
    bool free;
  };
  const Case cases[] = {
      {"an entry without preconditions is free to show", true, false, false, false, true, 0, true},
      {"an entry whose item is not bought waits", true, true, false, false, false, -1, false},
      {"an entry whose item is bought shows", true, true, true, false, true, 0, true},
      {"without an entry the ordinary buffs show", false, false, false, false, true, 1, false},
      {"once taken the ordinary buffs show", true, true, false, true, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The block is shared by the cases, so the points are freed and the list of pickups is emptied
    // before each.
    for (engine::Transform* point : points) point->gameObject().SetActive(true);
    block->buffEntityIds.clear();
    // A remaining count of 0 means bought; 1 means something is still to be paid.
    precondition->SetUnlockRemainCount(c.itemBought ? 0 : 1, true, false, false);
    ASSERT_EQ(precondition->IsUnlocked(), c.itemBought);
    // The mark that the free take is used up lives in the settings under a key for the buff's id,
    // so it would carry over from the case before.
    GF::Setting->SetBool(game::GameBlock::FirstUseKey(kCars), c.firstTakeUsed);
    block->firstBuffType = kCars;
    // Two draws: the ordinary try passes an entry that may not show and takes the other.
    block->spawnBuffCount = 2;
    block->buffSpawnData.clear();
    if (c.entryForFirst) {
      block->buffSpawnData.push_back(
          Entry(kCars, {0},
                c.needsItem ? std::vector<game::UnlockableItem*>{precondition} : std::vector<game::UnlockableItem*>{}));
    }
    // Present in every case, so a result of "nothing" can't come from a lack of entries.
    block->buffSpawnData.push_back(Entry(kRevenueA, {1}));

    EXPECT_EQ(block->TrySpawnBuff(), c.spawned);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(PointTaken(i), i == c.pointTaken) << "point " << i;
    // TrySpawnBuff itself sets the mark when it shows the free pickup, before the player has
    // touched it. In the waiting case it must stay unset, or the free take would be lost.
    EXPECT_EQ(GF::Setting->GetBool(game::GameBlock::FirstUseKey(kCars), false), c.firstTakeUsed || c.free);
    Frame();
    if (c.spawned) {
      game::BuffEntityBase* pickup = Pickup();
      ASSERT_NE(pickup, nullptr);
      EXPECT_EQ(pickup->isFirstFree, c.free);
      EXPECT_EQ(pickup->BuffData->Id, c.pointTaken == 0 ? kCars : kRevenueA);
      // Hides the pickup and gives the removal a frame, so it can't disturb the next case.
      game::EntityExtension::HideEntitySafe(pickup);
      Frame();
    }
  }
}

TEST_F(BuffWorldTest, ABlockSpawnsAfterItsDelayWhileItsItemIsBoughtAndOnePickupPerPoint) {
  block->startRefreshBuffDelay = 3;
  // Both ends of the range are equal, which takes the chance out of the interval: it is exactly 4
  // seconds.
  block->buffSpawnIntervalRange = {4, 4};
  block->buffPreconditionItem = precondition;
  block->buffSpawnData = {Entry(kCars, {0, 1})};
  // Longer than the delay plus an interval, so time alone would have brought a pickup; the missing
  // item is what holds it back.
  Run(10);
  EXPECT_TRUE(block->buffEntityIds.empty()) << "nothing before the precondition item is bought";
  precondition->SetUnlockRemainCount(0, true, false, false);
  // Much shorter than the 3 second delay, so the delay must have run down while the item was still
  // locked.
  Run(0.5f);
  EXPECT_EQ(block->buffEntityIds.size(), 1u) << "the delay is over: the first comes at once";
  Run(4);
  EXPECT_EQ(block->buffEntityIds.size(), 2u) << "the next after the interval";
  // Two more intervals pass, but the entry has just two points and both are taken, so no third
  // pickup comes.
  Run(8);
  EXPECT_EQ(block->buffEntityIds.size(), 2u) << "both points hold a pickup";
  EXPECT_TRUE(PointTaken(0) && PointTaken(1));
}

TEST_F(BuffWorldTest, AnUntakenPickupLeavesAfterItsLifeTimeButNotWhileItsDialogIsOpen) {
  hud.dialogs.insert(game::UIViews::BuffDialog);
  block->buffSpawnData = {Entry(kCars, {0}), Entry(kCars, {1})};
  // Two draws per try, so the second spawn can pass the entry whose point is already taken and
  // reach the other one.
  block->spawnBuffCount = 2;
  ASSERT_TRUE(block->TrySpawnBuff());
  ASSERT_TRUE(block->TrySpawnBuff());
  Frame();
  game::BuffEntityBase* waiting = Pickup(0);
  game::BuffEntityBase* asked = Pickup(1);
  ASSERT_TRUE(waiting && asked);
  // The id is noted now because the list shrinks when the other pickup leaves.
  const int askedId = block->buffEntityIds[1];
  asked->ShowBuffDialog(false);
  ASSERT_EQ(hud.shownDialogs.size(), 1u);
  // With the one frame before, this stays just under the 30 seconds of the row. The next second
  // goes past them.
  Run(29.5f);
  EXPECT_EQ(block->buffEntityIds.size(), 2u);
  Run(1);
  EXPECT_EQ(block->buffEntityIds, std::vector<int>{askedId}) << "the one with its dialog open stays";
  EXPECT_TRUE(GF::Entity->HasEntity(askedId));
  // Twice the life time again: an open dialog stops the pickup's clock and doesn't merely extend
  // it.
  Run(60);
  EXPECT_TRUE(GF::Entity->HasEntity(askedId));
  // The entries are drawn by chance, so either pickup may stand at either point; the test asks
  // just that exactly one point is still taken.
  EXPECT_TRUE(PointTaken(0) != PointTaken(1)) << "the point of the pickup gone is free again";
}

TEST_F(BuffWorldTest, ATakenPickupIsRemovedOnceAndTheDialogsCloseHidesNothingElse) {
  hud.dialogs.insert(game::UIViews::BuffDialog);
  block->buffSpawnData = {Entry(kCars, {0})};
  ASSERT_TRUE(block->TrySpawnBuff());
  Frame();
  game::BuffEntityBase* pickup = Pickup();
  ASSERT_NE(pickup, nullptr);
  pickup->ShowBuffDialog(false);
  ASSERT_EQ(hud.shownDialogs.size(), 1u);
  pickup->UseBuff();
  EXPECT_EQ(stops->CarCapacityMulti(), 2);
  // Takes are counted under "CarCapacity", not under the row's id or its name "Cars".
  EXPECT_EQ(manager->BuffsTaken().at("CarCapacity"), 1);
  // The pickup leaves the block's list and frees its point by the next frame, not necessarily
  // within UseBuff.
  Frame();
  EXPECT_TRUE(block->buffEntityIds.empty());
  EXPECT_FALSE(PointTaken(0));

  // The pooled pickup comes back as a new one before the old dialog's close arrives.
  ASSERT_TRUE(block->TrySpawnBuff());
  Frame();
  game::BuffEntityBase* next = Pickup();
  // Because the object is the same, a pointer can't tell the old pickup from the new one. The
  // entity id can, so the dialog's close has to go by id.
  ASSERT_EQ(next, pickup) << "the pool hands the same instance out again";
  const int nextId = block->buffEntityIds[0];
  // The callback that the pickup gave the first dialog; calling it by hand plays a close that
  // arrives late.
  const game::UIAction* onHide = hud.shownDialogs[0].parms.Find(game::Const::UIParmKey::OnHide);
  ASSERT_TRUE(onHide && *onHide);
  (*onHide)();
  // A wrongly requested removal would take effect in this frame, so the checks come after it.
  Frame();
  EXPECT_TRUE(GF::Entity->HasEntity(nextId)) << "the old dialog's close leaves the new pickup alone";
  EXPECT_EQ(block->buffEntityIds, std::vector<int>{nextId});
}

TEST_F(BuffWorldTest, TouchingAPickupWhileTheBuffDialogIsStillOnItsWayDoesNothing) {
  hud.dialogs.insert(game::UIViews::BuffDialog);
  // Marks the dialog as still loading, which must be enough for the pickup not to ask for it a
  // second time.
  hud.loadingDialogs.insert(game::UIViews::BuffDialog);
  block->buffSpawnData = {Entry(kCars, {0})};
  ASSERT_TRUE(block->TrySpawnBuff());
  Frame();
  game::BuffEntityBase* pickup = Pickup();
  ASSERT_NE(pickup, nullptr);
  pickup->ShowBuffDialog(true);
  EXPECT_TRUE(hud.shownDialogs.empty());
  // This flag stops the life time. Set without a dialog on screen, it would leave the pickup on
  // the map with nothing to end it.
  EXPECT_FALSE(pickup->buffDialogOpened) << "its life time keeps running";
}

}  // namespace
