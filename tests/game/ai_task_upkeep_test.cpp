/*
 * Asks KeepsAITask whether a worker may go on with a task he already has, as his load or the
 * task's facility changes. The fixture puts a bought facility with three cells into a live world,
 * and the tests build tasks to its entry position by hand. A task that is still valid is checked
 * beside the spoiled ones, so a function that refused everything would fail too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "game/characters/ai_task.h"
#include "game/characters/ai_task_choice.h"
#include "game/world/upgradable_unlockable.h"
#include "level_world_fixture.h"

namespace {

using game::AITaskType;
using level_world_test::LevelWorldTest;

class AITaskUpkeepTest : public LevelWorldTest {
 protected:
  // A bought facility with three free cells in its floor zone.
  game::UpgradableUnlockable* Facility() {
    auto* item =
        MakeItem<game::UpgradableUnlockable>("Facility", engine::Vector3(0), [&](game::UpgradableUnlockable& f) {
          f.unlockNeedItemNum = 0;
          f.selectionZoneTrigger = AddZone(f.gameObject(), "SelectionZone", engine::Vector3(0));
        });
    Run(0.04f);
    // The capacity must match the three cells that the full-facility test occupies.
    item->SetCapacity(3);
    return item;
  }
};

// A worker carrying homeless people keeps taking them to a facility with room; the task ends
// the moment that facility is locked again, hidden or destroyed.
TEST_F(AITaskUpkeepTest, ATaskEndsWhenItsFacilityIsLockedAgainHiddenOrGone) {
  // Three homeless of five, no participants, not the guard. The load stays the same throughout, so
  // a changed answer can come from the facility alone.
  const game::AIWorkerLoad carrying{3, 0, 5, 0, false};
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture; the facility and the world are
    // handed in.
    void (*spoil)(game::UpgradableUnlockable&, engine::World&);
  };
  const Case cases[] = {
      {"locked again",
       [](game::UpgradableUnlockable& f, engine::World&) { f.SetUnlockRemainCount(5, true, false, false); }},
      {"hidden", [](game::UpgradableUnlockable& f, engine::World&) { f.gameObject().SetActive(false); }},
      {"destroyed", [](game::UpgradableUnlockable& f, engine::World& w) { w.Destroy(&f.gameObject()); }},
  };
  for (const Case& c : cases) {
    // Every case needs a facility of its own, because the one before it has been locked, hidden or
    // destroyed.
    game::UpgradableUnlockable* facility = Facility();
    const game::AITask task(AITaskType::DormEnter, facility, facility->EnterZonePosition());
    // Without this check the test would also pass if the task had been invalid from the start.
    ASSERT_TRUE(game::KeepsAITask(task, carrying)) << c.what << ": kept while the facility stands";
    c.spoil(*facility, world);
    // Asked straight after the change with no frame in between, and in the last case with a task
    // whose facility has just been destroyed.
    EXPECT_FALSE(game::KeepsAITask(task, carrying)) << c.what;
  }
}

TEST_F(AITaskUpkeepTest, AFullFacilityOrAnEmptyHandEndsADelivery) {
  game::UpgradableUnlockable* facility = Facility();
  // Both tasks lead to the same facility, so the kind of task decides which count matters:
  // homeless for the dorm, participants for the room.
  const game::AITask toDorm(AITaskType::DormEnter, facility, facility->EnterZonePosition());
  const game::AITask toRoom(AITaskType::GameRoom, facility, facility->EnterZonePosition());
  EXPECT_FALSE(game::KeepsAITask(toDorm, {0, 2, 5, 0, false})) << "no homeless left to bring";
  EXPECT_FALSE(game::KeepsAITask(toRoom, {2, 0, 5, 0, false})) << "no participants left to bring";
  EXPECT_TRUE(game::KeepsAITask(toRoom, {0, 2, 5, 0, false}));
  // Fills cells 0, 1 and 2. The load that was accepted one line earlier is now refused, so the
  // lack of space alone ends the task.
  for (int i = 0; i < 3; ++i) facility->followerCells.Occupy(i, 100 + i, 2, 0);
  EXPECT_FALSE(game::KeepsAITask(toRoom, {0, 2, 5, 0, false})) << "every cell taken";
}

}  // namespace
