#include <gtest/gtest.h>

#include <memory>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/entity_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/world/beggar_entity.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"
#include "game/world/outside_follower_creator.h"
#include "game/world/outside_follower_point.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"

namespace outside_followers_scenario {

constexpr float kDt = 1.0f / 60;
// Short enough for a test, long enough to tell "after the interval" from "at once".
constexpr float kInterval = 3;

// Level 1 after its guide: its beggar group waits for nothing, so its points are started.
class OutsideFollowersScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    level = game::LevelEntity::Instance;
    player = level->player();
    ASSERT_NE(player, nullptr);
    game_test::DismissFollowers(*player);
    engine::GameObject* go = level->gameObject().Find("OutsideFollowers");
    group = go ? go->GetComponent<game::OutsideFollowerCreator>() : nullptr;
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->followerPointList.empty());
    for (game::OutsideFollowerPoint* p : group->followerPointList) p->timeIntervel = kInterval;
    // The west point half-way up the map, well away from where the guide leaves the player.
    point = group->followerPointList[2];
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  void PutPlayer(const engine::Vector3& at) {
    player->transform().SetPosition({at.x, player->transform().position().y, at.z});
  }
  // Far from every edge point: the camera looks at the middle of the map.
  void GoToMiddle() { PutPlayer({0, 0, 40}); }
  int Beggars() const { return player->GetFollowerCount(game::ActType::HomelessBeggar); }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::LevelEntity* level = nullptr;
  game::PlayerEntity* player = nullptr;
  game::OutsideFollowerCreator* group = nullptr;
  game::OutsideFollowerPoint* point = nullptr;
};

// A group that waits for no item starts as the level is made: its beggars sit there by the
// time the guide is done.
TEST_F(OutsideFollowersScenarioTest, AGroupWaitingForNothingPlacesItsBeggarsFromTheStart) {
  EXPECT_TRUE(group->IsUnlocked);
  GoToMiddle();
  Run(2);
  int waiting = 0;
  for (const game::OutsideFollowerPoint* p : group->followerPointList) {
    if (p->IsVisibleInCamera()) continue;
    EXPECT_FALSE(p->isPointEmpty) << p->gameObject().name();
    EXPECT_NE(p->Beggar(), nullptr) << p->gameObject().name();
    ++waiting;
  }
  EXPECT_GT(waiting, 0);
}

// Walking into the zone takes the beggar; the next one comes only once the player has left, an
// interval later, and out of the camera's sight.
TEST_F(OutsideFollowersScenarioTest, ABeggarIsReplacedOnlyAnIntervalAfterThePlayerLeftAndOutOfSight) {
  GoToMiddle();
  Run(2);
  game::BeggarEntity* beggar = point->Beggar();
  ASSERT_NE(beggar, nullptr);
  PutPlayer(point->zoneTrigger->transform().position());
  Run(0.2f);
  EXPECT_EQ(Beggars(), 1) << "he joined the queue";
  EXPECT_TRUE(point->isPointEmpty);
  EXPECT_EQ(point->followerId, -1);

  Run(kInterval + 1);
  EXPECT_TRUE(point->isPointEmpty) << "no new beggar while the player stands there";

  // Out of the zone but still in view: the interval passes, the beggar still waits for the
  // camera to turn away.
  PutPlayer(point->transform().position() + engine::Vector3(4, 0, 0));
  Run(kInterval + 1);
  ASSERT_TRUE(point->IsVisibleInCamera());
  EXPECT_TRUE(point->isPointEmpty);
  EXPECT_TRUE(point->IsWaitingToSpawn());

  GoToMiddle();
  Run(2);
  EXPECT_FALSE(point->IsVisibleInCamera());
  EXPECT_FALSE(point->isPointEmpty);
  EXPECT_NE(point->Beggar(), nullptr);
}

// A beggar whose entity went away must not leave his point taken for ever.
TEST_F(OutsideFollowersScenarioTest, APointWhoseBeggarIsGoneIsEmptyAgainAndWaitsItsInterval) {
  GoToMiddle();
  Run(2);
  game::BeggarEntity* beggar = point->Beggar();
  ASSERT_NE(beggar, nullptr);
  const int lostId = point->followerId;
  game::EntityExtension::HideEntitySafe(beggar);
  Run(0.1f);
  point->CheckBornFollower();
  EXPECT_TRUE(point->isPointEmpty);
  EXPECT_EQ(point->followerId, -1);
  Run(kInterval - 1);
  EXPECT_TRUE(point->isPointEmpty) << "the interval is waited";
  Run(2);
  EXPECT_FALSE(point->isPointEmpty);
  EXPECT_NE(point->followerId, lostId);
  EXPECT_NE(point->Beggar(), nullptr);
}

// A group behind a locked item waits for it; its points start when the item is bought.
TEST_F(OutsideFollowersScenarioTest, AGroupBehindALockedItemStartsWhenTheItemIsBought) {
  game::UnlockableItem* lot = game_test::LevelItem("Blocks/Block_3/SubwayEntrance");
  ASSERT_NE(lot, nullptr);
  ASSERT_FALSE(lot->IsUnlocked());
  std::unique_ptr<engine::GameObject> root = host->world().CreateDetached("LaterBeggars");
  auto* later = root->AddComponent<game::OutsideFollowerCreator>();
  later->preUnlockItems = {lot};
  engine::GameObject* spot = root->CreateChild("Point");
  spot->transform().SetPosition({29, 0, 20});
  auto* latePoint = spot->AddComponent<game::OutsideFollowerPoint>();
  level->gameObject().AddChild(std::move(root));
  GoToMiddle();
  Run(3);
  EXPECT_FALSE(later->IsUnlocked);
  EXPECT_EQ(latePoint->followerId, -1);

  lot->SetUnlockRemainCount(0, true, true, false);
  Run(0.1f);
  EXPECT_TRUE(later->IsUnlocked);
  // Bought in play, the first beggar waits the point's interval.
  Run(latePoint->timeIntervel + 2);
  EXPECT_NE(latePoint->Beggar(), nullptr);
}

}  // namespace outside_followers_scenario
