/*
 * Buys every facility of level 1 that has upgrade lines, then compares the ground area of each
 * one's upgrade pad with every enabled trigger zone it finds in the level. Buying comes first and
 * a few frames follow, because the zone list is gathered from what is active at that moment and
 * has to include the pads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/game_host.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "framework/temp_folder.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

// Height is ignored, and the strict comparisons let zones share an edge: x ranges 0 to 2 and 2 to
// 4 do not overlap.
bool OverlapOnGround(const engine::Aabb& a, const engine::Aabb& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
}

// Every facility of level 1 that has upgrade lines, bought: each shows its own pad, clear of every
// other zone, so stepping on it means the upgrade panel and nothing else.
TEST(UpgradePadLayoutTest, EveryBoughtFacilityWithUpgradeLinesShowsAPadClearOfEveryOtherZone) {
  // Declared first so the folder outlives the host that saves into it.
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  engine::GameObject& level = game::LevelEntity::Instance->gameObject();
  std::vector<game::UpgradableUnlockable*> facilities;
  for (auto* item : level.GetComponentsInChildren<game::UpgradableUnlockable>(true)) {
    if (item->upgradeShopTable.empty()) continue;
    item->SetUnlockRemainCount(0, true, true, false);
    facilities.push_back(item);
  }
  ASSERT_GE(facilities.size(), 9u) << "two stops, two dorms, three rooms, the statue and the sleep zone";
  game_test::Frames(host, 3);

  std::vector<engine::Collider*> zones;
  for (auto* helper : level.GetComponentsInChildren<game::TriggerHelper>(false)) {
    if (auto* collider = helper->gameObject().GetComponent<engine::Collider>(); collider && collider->enabled()) {
      zones.push_back(collider);
    }
  }
  // With nine facilities this asks for more than 16 zones, so the loop below cannot pass merely
  // because there was little to compare.
  ASSERT_GT(zones.size(), 2 * facilities.size() - 2) << "the pads and the floor zones (the statue has none)";
  for (game::UpgradableUnlockable* facility : facilities) {
    SCOPED_TRACE(facility->gameObject().name());
    ASSERT_TRUE(facility->upgradeSelectionTrigger);
    engine::GameObject& pad = facility->upgradeSelectionTrigger->gameObject();
    ASSERT_TRUE(pad.activeInHierarchy());
    EXPECT_NE(pad.Find("Upgrade/BGPanel"), nullptr) << "the part that lights up when a level is affordable";
    auto* padCollider = pad.GetComponent<engine::Collider>();
    ASSERT_NE(padCollider, nullptr);
    const engine::Aabb& padArea = padCollider->bounds();
    ASSERT_GT(padArea.max.x - padArea.min.x, 1.0f) << "a pad one can stand on";
    for (engine::Collider* zone : zones) {
      // The pad is itself in the list and would overlap itself.
      if (zone == padCollider) continue;
      EXPECT_FALSE(OverlapOnGround(padArea, zone->bounds()))
          << "the pad overlaps " << zone->gameObject().parent()->name() << "/" << zone->gameObject().name();
    }
  }
}

}  // namespace
