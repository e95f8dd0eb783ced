#include "game/world/employees_shop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "framework/event_pool.h"
#include "game/characters/follower_shop.h"
#include "game/data/events/player_event_args.h"
#include "level_world_fixture.h"

namespace {

using level_world_test::LevelWorldTest;
using level_world_test::StandIn;

class EmployeesShopTest : public LevelWorldTest {
 protected:
  EmployeesShopTest() {
    panelEvents = events.Subscribe<game::PlayerEventArgs>([this](const void* sender, const game::PlayerEventArgs& e) {
      const bool* shown = e.Data<bool>();
      // The data pointer is null when the event carries no bool, so it is tested before it is
      // read.
      if (e.Is(game::PlayerEventType::TriggerShopPanel) && shown) panel.push_back({sender, *shown});
    });
  }
  // A bought kiosk at the origin whose shop zone lies 3 in front of it.
  game::EmployeesShop* Kiosk(float priceRatio = 1) {
    return MakeItem<game::EmployeesShop>("Kiosk", engine::Vector3(0), [&](game::EmployeesShop& shop) {
      shop.unlockNeedItemNum = 0;
      shop.priceRatio = priceRatio;
      shop.shopTrigger = AddZone(shop.gameObject(), "ShopZone", engine::Vector3(0, 0, 3));
    });
  }
  struct PanelEvent {
    const void* sender;
    bool shown;
  };
  std::vector<PanelEvent> panel;
  // Declared after the list its handler writes to, so it is destroyed first.
  framework::EventSubscription panelEvents;
};

TEST_F(EmployeesShopTest, StandingInTheZoneOpensThePanelAndSteppingOutClosesItAtOnce) {
  game::EmployeesShop* shop = Kiosk();
  StandIn* player = Player({20, 0, 3});
  Run(0.1f);
  ASSERT_EQ(panel.size(), 1u) << "the kiosk starts closed";
  EXPECT_FALSE(panel[0].shown);
  EXPECT_EQ(game::FollowerShop::FromSender(panel[0].sender), shop) << "the HUD buys through the sender";

  player->transform().SetPosition({0, 0, 3});
  Run(0.5f);
  ASSERT_EQ(panel.size(), 2u) << "shown once, however long the player stays";
  EXPECT_TRUE(panel[1].shown);
  EXPECT_TRUE(shop->IsShow());

  player->transform().SetPosition({20, 0, 3});
  // A run this short leaves no room for a closing delay.
  Run(0.04f);
  ASSERT_EQ(panel.size(), 3u);
  EXPECT_FALSE(panel[2].shown) << "the panel closes on the step out";
  EXPECT_FALSE(shop->IsShow());
}

TEST_F(EmployeesShopTest, AZoneTheGuideKeepsThePlayerFromOpensNothing) {
  game::EmployeesShop* shop = Kiosk();
  StandIn* player = Player({0, 0, 3});
  // Any id other than the shop's own keeps the zone shut. The player does not move afterwards, so
  // the shop has to look again at someone already standing inside.
  player->guideTriggerId = shop->TriggerInstanceId() + 1;
  Run(0.5f);
  EXPECT_FALSE(shop->IsShow());
  player->guideTriggerId = shop->TriggerInstanceId();
  Run(0.1f);
  EXPECT_TRUE(shop->IsShow());
}

TEST_F(EmployeesShopTest, TheShopPricesByItsRatioRoundingUpAndHiresAppearInFrontOfIt) {
  struct Case {
    float ratio;
    int listed;
    int sold;
  };
  // Halves go up: 101 × 1.5 = 151.5 sells at 152 and 3 × 0.5 = 1.5 at 2, while whole results stay
  // as they are.
  for (const Case c : {Case{1.5f, 101, 152}, Case{1, 500, 500}, Case{2, 250, 500}, Case{0.5f, 3, 2}}) {
    game::EmployeesShop* shop = Kiosk(c.ratio);
    EXPECT_EQ(shop->GetItemPrice(c.listed), c.sold) << c.ratio << " × " << c.listed;
  }
  game::EmployeesShop* shop = Kiosk();
  // Turned by half a circle the kiosk faces -z, so the spawn point must follow its facing and not
  // a fixed world direction.
  shop->transform().SetEulerAngles({0, 180, 0});
  const engine::Vector3 spawn = shop->GetSpawnPoint();
  EXPECT_NEAR(spawn.x, 0, 1e-4f);
  EXPECT_NEAR(spawn.z, -game::EmployeesShop::kSpawnDistance, 1e-4f);
}

}  // namespace
