// The shop kiosks on a test world with a stand-in HUD: a bought kiosk opens its dialog once per
// visit of its zone, a locked one or one the guide keeps the player from opens nothing, the pet
// kiosk opens the pet shop, and the bubble tells of a special waiting in the daily rotation.

#include "game/world/items_shop.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "fake_level_hud.h"
#include "framework/settings_store.h"
#include "game/data/shop_item_table.h"
#include "level_world_fixture.h"

namespace {

using game::UIViews;

// One outfit for money and one outfit special in the rotation, both on every map level.
constexpr const char* kOutfits =
    "\t5\tTracksuit\t2\tOutfit_Tracksuit\tOutfit_Tracksuit\t1\t500\t0\t0\t0\t0\t0\n"
    "\t7\tGold suit\t2\tOutfit_Suit\tOutfit_Suit\t3\t80\t0\t0\t1\t0\t0\n";

class ItemsShopTest : public level_world_test::LevelWorldTest {
 protected:
  void SetUp() override {
    tables.CreateDataTable<game::ShopItemTable>()->ParseText(kOutfits);
    hud.dialogs = {UIViews::ItemsShopDialog, UIViews::ItemsPetShopDialog};
    game::LevelHud::SetOpen(&hud);
  }
  void TearDown() override { game::LevelHud::SetOpen(nullptr); }

  template <class Kiosk>
  Kiosk* MakeKiosk(const engine::Vector3& at, int price) {
    return MakeItem<Kiosk>("Kiosk", at, [&](Kiosk& kiosk) {
      kiosk.unlockItemType = game::ActType::None;
      kiosk.unlockNeedItemNum = price;
      kiosk.unlockZoneTriggers = {AddZone(kiosk.gameObject(), "UnlockZone", engine::Vector3(0, 0, -10))};
      kiosk.shopTrigger = AddZone(kiosk.gameObject(), "ShopZone", engine::Vector3(0));
      engine::GameObject* sign = kiosk.gameObject().CreateChild("Bubble");
      kiosk.affordableSign = sign;
    });
  }
  std::vector<UIViews> Shown() const {
    std::vector<UIViews> views;
    for (const auto& d : hud.shownDialogs) views.push_back(d.view);
    return views;
  }

  game_test::FakeLevelHud hud;
};

TEST_F(ItemsShopTest, ABoughtKioskOpensItsShopOncePerVisit) {
  auto* kiosk = MakeKiosk<game::ItemsShop>({0, 0, 0}, 0);
  auto* player = Player({20, 0, 0});
  Run(0.2f);
  EXPECT_TRUE(kiosk->IsUnlocked());
  player->transform().SetPosition({0, 0, 0});
  Run(1);
  EXPECT_EQ(Shown(), std::vector{UIViews::ItemsShopDialog}) << "standing on does not open it again";
  EXPECT_TRUE(kiosk->IsShow());
  player->transform().SetPosition({20, 0, 0});
  Run(0.2f);
  EXPECT_FALSE(kiosk->IsShow());
  player->transform().SetPosition({0, 0, 0});
  Run(0.2f);
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(ItemsShopTest, ALockedKioskOrOneTheGuideKeepsThePlayerFromOpensNothing) {
  auto* locked = MakeKiosk<game::ItemsShop>({0, 0, 0}, 2400);
  auto* player = Player({0, 0, 0});
  Run(1);
  EXPECT_FALSE(locked->IsUnlocked());
  EXPECT_TRUE(Shown().empty());

  auto* open = MakeKiosk<game::ItemPetShop>({40, 0, 0}, 0);
  player->guideTriggerId = -1;
  player->transform().SetPosition({40, 0, 0});
  Run(1);
  EXPECT_TRUE(Shown().empty());
  player->guideTriggerId = open->TriggerInstanceId();
  Run(0.2f);
  EXPECT_EQ(Shown(), std::vector{UIViews::ItemsPetShopDialog});
}

TEST_F(ItemsShopTest, TheBubbleShowsWhileTheRotationHasAnUnboughtSpecial) {
  struct Case {
    const char* owned;
    bool bubble;
  };
  for (const Case& c : {Case{"", true}, Case{"7", false}}) {
    SCOPED_TRACE(c.owned);
    settings.SetString("SHOP_ITEM_BOUGHT_CATE_2", c.owned);
    auto* kiosk = MakeKiosk<game::ItemsShop>({0, 0, 0}, 0);
    Run(1);
    EXPECT_FALSE(kiosk->affordableSign->activeSelf()) << "judged once the level has settled";
    Run(1);
    EXPECT_EQ(kiosk->affordableSign->activeSelf(), c.bubble);
    world.Destroy(&kiosk->gameObject());
    Run(0.1f);
  }
}

}  // namespace
