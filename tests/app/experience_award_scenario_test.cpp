#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/input_driver.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/base_service.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/temp_folder.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/follower_shop.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/world/dorm.h"
#include "game/world/entity_extension.h"
#include "game/world/experience_award.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"
#include "list_price_shop.h"

namespace {

using game_test::kDt;
// Long enough for every dot of an award to land and the bar to take it in.
constexpr float kSettleSeconds = 3;

// Level 1 played headless with its HUD open; experience is read off the HUD's bar. A fresh
// install's guide points first at the bus stop's unlock zone, so buying the stop works while it
// runs; the tests that need other zones or the upgrade panel play it through first.
class ExperienceAwardScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    hud = dynamic_cast<game::GameUIForm*>(game::LevelHud::Open());
    ASSERT_NE(hud, nullptr) << "the game procedure opens the HUD";
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    busStop = dynamic_cast<game::UpgradableUnlockable*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
    ASSERT_NE(busStop, nullptr);
    Park();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      host->Frame(kDt);
    }
    return done();
  }
  void Park() { player->transform().SetPosition({30, 0, -10}); }
  // The guide played to its end, the people it left the player leading sent off, the player
  // parked.
  void PlayThroughGuide() {
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    game_test::DismissFollowers(*player);
    Park();
  }

  // Everything the bar holds or is about to take in, across the levels gained.
  int TotalExp() const {
    int total = hud->curLevelExp + hud->growExp;
    // Levels already completed are added at their full size, so a level-up during a test does not
    // make the total drop. On level 3 with 20 on the bar the result is LevelMax(1) + LevelMax(2) +
    // 20.
    for (int level = 1; level < hud->curLevel; ++level) total += hud->LevelMax(level);
    return total;
  }

  void GiveHomeless(int count) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(
        static_cast<int>(game::ActType::HomelessCharacter));
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < count; ++i) {
      int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
          row->SkinPfb, game::Const::EntityGroup::Item,
          {game::ShowParams::Position(player->transform().position()), game::ShowParams::ActData(row)});
      Run(2 * kDt);
      framework::Entity* entity = game::GF::Entity->GetEntity(id);
      auto* follower = entity ? dynamic_cast<game::FollowerEntity*>(entity->logic()) : nullptr;
      ASSERT_NE(follower, nullptr);
      player->AppendExistFollower(*follower);
    }
  }

  // The dorm the guide has the player buy.
  game::Dorm* BoughtDorm() {
    auto* dorm = dynamic_cast<game::Dorm*>(game_test::LevelItem("Blocks/Block_1/Dorm_1"));
    if (!dorm || !dorm->IsUnlocked()) return nullptr;
    // No capacity offer interrupts these runs.
    game::LevelEntity::Instance->BlocksManager()->RefreshCapacityFullAdsTime();
    return dorm;
  }

  // Declared before the host so that it is destroyed after it: the folder outlives the game that
  // was started on it.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // The pointers from here on are not owned. They refer to objects of the running game and must
  // not be used once the host is gone.
  game::GameUIForm* hud = nullptr;
  game::PlayerEntity* player = nullptr;
  game::UpgradableUnlockable* busStop = nullptr;
};

TEST_F(ExperienceAwardScenarioTest, AFacilityPaidInFollowersEarnsTheUnlockAwardAsTheLastOneSetsOff) {
  const int award = game::GF::UserData->GetUnlockRoomExp();
  ASSERT_GT(award, game::GameUIForm::kMaxExpDots) << "the award is more than the dots shown";
  // The stop asks for homeless people instead of money.
  busStop->unlockItemType = game::ActType::HomelessCharacter;
  // The price is two followers, the same number as handed out next, so the second one completes
  // the payment.
  busStop->SetUnlockRemainCount(2, true, true, false);
  GiveHomeless(2);
  const int before = TotalExp();

  engine::GameObject* zone = busStop->UnlockZone() ? &busStop->UnlockZone()->gameObject() : nullptr;
  ASSERT_NE(zone, nullptr);
  host->inputDriver().WalkTo(*zone);
  // The remaining count reaches zero before the stop reports itself unlocked. Stopping at that
  // moment catches the award while it is still flying, when the total must not have moved.
  ASSERT_TRUE(RunUntil([&] { return busStop->UnlockRemainNum() <= 0; }, 8)) << "both followers pay";
  EXPECT_EQ(TotalExp(), before) << "the dots are still on their way";
  ASSERT_TRUE(RunUntil([&] { return busStop->IsUnlocked(); }, 5));
  Run(kSettleSeconds);
  // Paying the award both at the last follower and at the unlock would give before + 2 * award and
  // fail here.
  EXPECT_EQ(TotalExp(), before + award) << "the shown dots and the rest arrive, once";
  EXPECT_EQ(hud->growExp, 0);
  EXPECT_EQ(game::GF::UserData->Exp_CurLevelExp(), hud->curLevelExp) << "the bar stores what it took in";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(ExperienceAwardScenarioTest, AFacilityBoughtWithMoneyEarnsNoUnlockAward) {
  game::GF::UserData->SetMONEY(busStop->unlockNeedItemNum + 10);
  const int before = TotalExp();
  host->inputDriver().WalkTo(busStop->UnlockZone()->gameObject());
  ASSERT_TRUE(RunUntil([&] { return busStop->IsUnlocked(); }, 15)) << "the player pays the price in steps";
  Run(kSettleSeconds);
  EXPECT_EQ(TotalExp(), before);
}

TEST_F(ExperienceAwardScenarioTest, EveryFollowerPutIntoTheDormFliesItsExperienceIntoTheBar) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughGuide());
  Run(kSettleSeconds);
  game::Dorm* dorm = BoughtDorm();
  ASSERT_NE(dorm, nullptr);
  const int award = game::GF::UserData->GetPutPeopleExp();
  ASSERT_GT(award, 0);
  GiveHomeless(3);
  const int before = TotalExp();

  player->transform().SetPosition(dorm->EnterZonePosition());
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::HomelessCharacter) == 0; }, 4));
  Park();
  Run(kSettleSeconds);
  EXPECT_EQ(TotalExp(), before + 3 * award) << "\"Exp_PutPeople\" for each of the three";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(ExperienceAwardScenarioTest, WithoutTheHudPuttingPeopleInEarnsNothing) {
  ASSERT_NO_FATAL_FAILURE(PlayThroughGuide());
  Run(kSettleSeconds);
  game::Dorm* dorm = BoughtDorm();
  ASSERT_NE(dorm, nullptr);
  GiveHomeless(2);
  const int stored = game::GF::UserData->Exp_CurLevelExp();
  ASSERT_TRUE(game::GF::UI->CloseUIForm(hud->uiForm()));
  Run(2 * kDt);
  ASSERT_EQ(game::LevelHud::Open(), nullptr);
  // The game pauses while its HUD is not on top; played on here, the facilities still work.
  game::GF::Base->ResumeGame();

  player->transform().SetPosition(dorm->EnterZonePosition());
  ASSERT_TRUE(RunUntil([&] { return player->GetFollowerCount(game::ActType::HomelessCharacter) == 0; }, 4))
      << "the dorm still takes them";
  Run(kSettleSeconds);
  EXPECT_EQ(game::GF::UserData->Exp_CurLevelExp(), stored);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(ExperienceAwardScenarioTest, HiringFromAnEmployeesShopEarnsTheHireAwardAndFailingToPayEarnsNothing) {
  // The first offer sells homeless people while the bus stop's zone asks for them.
  busStop->unlockItemType = game::ActType::HomelessCharacter;
  game::GameBlocksManager* blocks = game::LevelEntity::Instance->BlocksManager();
  // With no purchase counted yet the first price, 60, applies. 59 coins are therefore one short,
  // and 60 pay exactly and leave 0, which also shows that the failed attempt did not move the
  // price on to 90.
  blocks->shopItems[1] = {60, 90};
  blocks->curBuyItemCountDic["1"] = 0;
  game_test::ListPriceShop shop;
  game::GF::UserData->SetMONEY(59);
  const int before = TotalExp();
  player->BuyFollower(shop, 1);
  Run(kSettleSeconds);
  ASSERT_EQ(TotalExp(), before) << "one short of the price";

  game::GF::UserData->SetMONEY(60);
  player->BuyFollower(shop, 1);
  ASSERT_EQ(game::GF::UserData->MONEY(), 0);
  Run(kSettleSeconds);
  EXPECT_EQ(TotalExp(), before + game::GF::UserData->GetHirePeopleExp()) << "\"Exp_HirePeople\" for the hire";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

TEST_F(ExperienceAwardScenarioTest, StandingOnTheBusStopsPadOpensItsPanelWhoseRowBuysALevelForExperience) {
  // The guide has the player buy the stop first and opens the panel from its last step on.
  ASSERT_NO_FATAL_FAILURE(PlayThroughGuide());
  ASSERT_TRUE(busStop->IsUnlocked());
  ASSERT_TRUE(busStop->upgradeSelectionTrigger) << "the bus stop comes with its pad";
  engine::GameObject& pad = busStop->upgradeSelectionTrigger->gameObject();
  ASSERT_TRUE(RunUntil([&] { return pad.activeInHierarchy(); }, 2)) << "a bought stop shows its pad";
  EXPECT_TRUE(busStop->UpgradeSystemEnable());
  EXPECT_FALSE(hud->upgradePanel->gameObject().activeSelf());

  const int id = busStop->UpgradeShopRows.at(0)->Id;
  const int level = busStop->GetLevel(id);
  ASSERT_NE(busStop->GetNextLevelRow(id), nullptr) << "the row has a level left to buy";
  const int price = busStop->GetUpgradePrice(busStop->GetNextLevelRow(id)->Price);
  game::GF::UserData->SetMONEY(price + 7);
  host->inputDriver().WalkTo(pad);
  ASSERT_TRUE(RunUntil([&] { return hud->upgradePanel->gameObject().activeSelf(); }, 10))
      << "the player walks onto the pad";
  EXPECT_EQ(hud->curUpgradableItem.get(), busStop);
  ASSERT_TRUE(RunUntil([&] { return !host->inputDriver().walking(); }, 3));
  Run(0.5f);

  const int before = TotalExp();
  ASSERT_TRUE(host->inputDriver().Click("UpgradeRow_1"));
  Run(0.3f);
  EXPECT_EQ(busStop->GetLevel(id), level + 1);
  EXPECT_EQ(game::GF::UserData->MONEY(), 7);
  Run(kSettleSeconds);
  // Fewer points than the dots asked for fly as one dot each: the bar gains the award itself.
  EXPECT_EQ(TotalExp(), before + game::GF::UserData->GetUpgradeRoomExp()) << "\"Exp_UpgradeRoom\" for the level";

  player->transform().SetPosition({30, 0, -10});
  Run(1);
  EXPECT_EQ(hud->curUpgradableItem.get(), nullptr) << "stepping off the pad closes the panel";
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
