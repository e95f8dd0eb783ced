/*
 * Exercises what the player's money does: the notes stacked on the back, follower packs bought
 * from a shop, the worker offer, and followers who join for free. The fixture starts level 1 and
 * keeps the player and the blocks manager, whose price lists and purchase counts the tests
 * overwrite to get known prices. Purchases go either through a fired event or straight to
 * BuyFollower; the tests then compare money, purchase count and follower slots. Effects, notes and
 * follower entities appear over later frames, so checks on them come after some frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/transform.h"
#include "framework/entity.h"
#include "framework/entity_group.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"
#include "game/characters/follower_shop.h"
#include "game/characters/money_stack_layout.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_blocks_manager.h"
#include "level_one_host.h"
#include "list_price_shop.h"

namespace {

using game::ActType;
using game::GF;

class PlayerMoneyScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    blocks = game::LevelEntity::Instance->BlocksManager();
    ASSERT_NE(blocks, nullptr);
  }
  // Runs while the host still exists. The worker test's handler refers to locals that are gone by
  // now, so it has to be removed before shutdown can fire another event. Tests that never
  // subscribed leave the subscription empty and skip this.
  void TearDown() override {
    if (GF::Event && events) GF::Event->Unsubscribe(events);
  }
  // The first offer sells homeless people while the bus stop's zone still asks for them.
  void OfferHomelessPacks() {
    game::UnlockableItem* stop = game_test::LevelItem("Blocks/Block_1/BusStop_1");
    ASSERT_NE(stop, nullptr);
    stop->unlockItemType = ActType::HomelessCharacter;
    // Prices are picked by how many packs were bought: count 0 costs 60 and count 1 costs 90. The
    // count's key is the offer's number as text, while the price list uses the number itself.
    blocks->shopItems[1] = {60, 90};
    blocks->curBuyItemCountDic["1"] = 0;
  }
  // Shown or loading effects whose asset path contains `assetName`, after a frame to show them.
  int EffectsShown(std::string_view assetName) {
    // The frame belongs to the helper, so each call also moves the game on by one frame.
    game_test::Frames(*host, 1);
    framework::EntityGroup* group = GF::Entity->GetEntityGroup("Effect");
    int n = 0;
    // A group that does not exist counts as zero effects.
    for (framework::Entity* e : group ? group->GetAllEntities() : std::vector<framework::Entity*>{}) {
      if (e->entityAssetName().find(assetName) != std::string::npos) ++n;
    }
    return n;
  }
  void SetMoney(int money) {
    GF::UserData->SetMONEY(money);
    // Gives the stack on the back time to follow the new amount.
    game_test::Frames(*host, 2);
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::PlayerEntity* player = nullptr;
  game::GameBlocksManager* blocks = nullptr;
  game_test::ListPriceShop shop;
  framework::EventSubscription events;
};

TEST_F(PlayerMoneyScenarioTest, TheStackFollowsTheMoneyAndHangsOnTheBackInItsLayout) {
  ASSERT_TRUE(player->moneyStackModeOn) << "the shipped config turns the stack on";
  engine::Transform* node = player->moneyStackAttachNode.get();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(player->moneyStackQueue.size(), 8u) << "the starting 40 at 5 a note";

  // From here one note stands for 2 money and a remainder shows no note: 25 gives 12 notes, and 19
  // later gives 9.
  player->moneyStackRatio = 2;
  SetMoney(25);
  ASSERT_EQ(player->moneyStackQueue.size(), 12u);
  // Notes load and grow after they are queued; the scale check below needs them at full size.
  game_test::Frames(*host, 40);
  game::MoneyStackLayout layout{player->moneyStackRowCol, player->moneyStackPadding};
  for (std::size_t i = 0; i < player->moneyStackQueue.size(); ++i) {
    framework::Entity* note = GF::Entity->GetEntity(player->moneyStackQueue[i]);
    ASSERT_NE(note, nullptr) << "note " << i;
    // The carrying is recorded twice: the entity manager names the player as parent, while the
    // transform hangs on the attach node.
    framework::Entity* carrier = GF::Entity->GetParentEntity(note->id());
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->id(), player->EntityId());
    engine::Transform& t = note->gameObject().transform();
    EXPECT_EQ(t.parent(), node);
    engine::Vector3 expected = layout.Position(static_cast<int>(i));
    EXPECT_NEAR(t.localPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, expected.y, 1e-4f);
    EXPECT_NEAR(t.localPosition().z, expected.z, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1, 1e-4f) << "grown to full size";
  }

  // A copy, because the queue is about to shrink and the old ids are needed to tell which notes
  // went.
  std::vector<int> before = player->moneyStackQueue;
  SetMoney(19);
  ASSERT_EQ(player->moneyStackQueue.size(), 9u);
  // Compares the nine remaining ids with the first nine of the old twelve, so notes must leave
  // from the top, at indices 9 to 11.
  EXPECT_TRUE(std::equal(player->moneyStackQueue.begin(), player->moneyStackQueue.end(), before.begin()))
      << "the bottom notes stay";
  for (std::size_t i = 9; i < before.size(); ++i) EXPECT_FALSE(GF::Entity->HasEntity(before[i])) << "top note " << i;

  SetMoney(0);
  EXPECT_TRUE(player->moneyStackQueue.empty());
  // Popping an empty stack gives 0 instead of a note's id.
  EXPECT_EQ(player->PopMoneyStack(), 0);
}

TEST_F(PlayerMoneyScenarioTest, BuyingAPackPaysAndSendsItsPeopleIntoTheNextSlots) {
  OfferHomelessPacks();
  SetMoney(100);
  // The sender travels as an untyped pointer, so it must be the address of the FollowerShop part:
  // a receiver casting it back cannot correct for a different address of the derived object.
  GF::Event->Fire(&static_cast<const game::FollowerShop&>(shop),
                  game::PlayerEventArgs::Fill(game::PlayerEventType::BuyFollower, 1));
  game_test::Frames(*host, 1);

  // 100 less the first price of 60.
  EXPECT_EQ(GF::UserData->MONEY(), 40);
  EXPECT_EQ(blocks->curBuyItemCountDic["1"], 1);
  EXPECT_EQ(blocks->GetItemPrice(1), 90) << "the next pack costs the next price";
  ASSERT_EQ(player->FollowerCount(), 3) << "the row's Count";
  EXPECT_EQ(player->GetFollowerCount(ActType::HomelessCharacter), 3);
  // The slots are filled before the people are shown: all three share one starting position, have
  // not begun to follow, and differ in the offset they will keep from the player.
  for (std::size_t i = 0; i < 3; ++i) {
    const game::FollowerCacheData& slot = player->followerCacheDataList()[i];
    EXPECT_EQ(slot.actType, ActType::HomelessCharacter);
    EXPECT_FALSE(slot.startFollow);
    EXPECT_EQ(slot.colorType, 0);
    EXPECT_NEAR(slot.position.x, 6, 1e-4f);
    EXPECT_NEAR(slot.position.z, 4, 1e-4f);
  }
  EXPECT_NE(player->followerCacheDataList()[0].offsetFromPlayer, player->followerCacheDataList()[1].offsetFromPlayer);
  EXPECT_NE(player->followerCacheDataList()[1].offsetFromPlayer, player->followerCacheDataList()[2].offsetFromPlayer);

  EXPECT_EQ(EffectsShown("MoneyText"), 1) << "the price floats up from the character";
  EXPECT_EQ(EffectsShown("OutOfMoney"), 0);
  // Showing the people takes time; by now none may be left loading and all three must be in the
  // follower list.
  game_test::Frames(*host, 60);
  EXPECT_TRUE(player->loadingFollowerList().empty());
  EXPECT_EQ(player->followerList().size(), 3u) << "the bought people are shown and follow";
}

TEST_F(PlayerMoneyScenarioTest, OneShortOfThePriceOrSoldOutBuysNothing) {
  OfferHomelessPacks();
  // One below the price of 60, which pins the comparison: an exact 60 is the least that could pay.
  SetMoney(59);
  player->BuyFollower(shop, 1);
  EXPECT_EQ(EffectsShown("OutOfMoney"), 1);
  EXPECT_EQ(GF::UserData->MONEY(), 59);
  EXPECT_EQ(blocks->curBuyItemCountDic["1"], 0);
  EXPECT_EQ(player->FollowerCount(), 0);

  // Money is now plentiful, so a refusal below must come from the offer and not from the price.
  SetMoney(1000);
  player->BuyFollower(shop, 4);
  EXPECT_EQ(GF::UserData->MONEY(), 1000) << "no zone asks for participants";
  EXPECT_EQ(player->FollowerCount(), 0);
  player->BuyFollower(shop, 99);
  EXPECT_EQ(GF::UserData->MONEY(), 1000) << "an unknown offer";
}

TEST_F(PlayerMoneyScenarioTest, TheWorkerOfferHiresAnAIWorkerInsteadOfFollowers) {
  SetMoney(1000);
  const void* hiredBy = nullptr;
  int hiredKind = 0;
  events = GF::Event->Subscribe<game::PlayerEventArgs>([&](const void* sender, const game::PlayerEventArgs& e) {
    // The handler receives other player events too, so it lets them pass before reading the
    // payload.
    if (!e.Is(game::PlayerEventType::BuyAIPlayer)) return;
    hiredBy = sender;
    // Data gives null when the payload has another type; hiredKind then stays 0 and the check
    // below fails instead of crashing.
    if (auto* row = e.Data<const game::CharacterTable*>()) hiredKind = (*row)->Id;
  });
  // Read before the purchase, because buying raises the count that picks the price.
  const int price = blocks->GetItemPrice(3);
  player->BuyFollower(shop, 3);
  game_test::Frames(*host, 1);
  EXPECT_EQ(GF::UserData->MONEY(), 1000 - price);
  EXPECT_EQ(hiredBy, &shop);
  EXPECT_EQ(hiredKind, static_cast<int>(ActType::Recruiter));
  EXPECT_EQ(player->FollowerCount(), 0);
}

TEST_F(PlayerMoneyScenarioTest, AdHiresAndMiniGameWinnersJoinOneAtATime) {
  blocks->curBuyItemCountDic["2"] = 0;
  // With a price of 250 and no money, a paid purchase is impossible, so a follower joining shows
  // that the ad route skips the price.
  blocks->shopItems[2] = {250};
  SetMoney(0);
  player->BuyFollowerFreeByAds(2, {3, 0, 3}, {0, 0, 0});
  player->CreateFollowerFromMiniGame({1, 0, 1}, {0, 180, 0}, "Participant");
  player->CreateFollowerFromMiniGame({1, 0, 2}, {0, 180, 0}, "Runner");
  EXPECT_EQ(GF::UserData->MONEY(), 0) << "an ad hire costs nothing";
  // An ad hire still counts as a purchase and moves the offer on to its next price.
  EXPECT_EQ(blocks->curBuyItemCountDic["2"], 1);
  ASSERT_EQ(player->FollowerCount(), 3);
  // The slots keep the order of the calls, and the kinds come from the offer or from the given
  // name: "Runner" arrives as a HomelessBeggar.
  EXPECT_EQ(player->followerCacheDataList()[0].actType, ActType::SquidGuard);
  EXPECT_EQ(player->followerCacheDataList()[1].actType, ActType::Participant);
  EXPECT_EQ(player->followerCacheDataList()[2].actType, ActType::HomelessBeggar);
  game_test::Frames(*host, 60);
  EXPECT_EQ(player->followerList().size(), 3u);
}

}  // namespace
