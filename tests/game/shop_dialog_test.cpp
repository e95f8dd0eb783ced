// The item shop and the pet shop dialogs over level 1 at the menu, with the shipped shop tables:
// which tiles and which special each tab shows, what a tap on each kind of price does, and what
// the player's character wears afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/event_pool.h"
#include "framework/settings_store.h"
#include "game/characters/pet_item_manager.h"
#include "game/characters/player_entity.h"
#include "game/characters/player_item_switcher.h"
#include "game/data/event_types.h"
#include "game/data/events/player_event_args.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_shelf.h"
#include "game/ui/items_pet_shop_dialog.h"
#include "game/ui/items_shop_dialog.h"
#include "game/ui/toast_tips.h"
#include "game/world/level_entity.h"
#include "reward_dialog_game.h"

namespace {

using game::GF;
using game::ItemDetails;
using game::ShopShelf;
using game::UIViews;
using Status = ItemDetails::Status;

// Shipped rows used here. Outfits: 5 money 500, 6 ad, 7 gem special (80) in the rotation,
// 8 only on level 3. Hats: 9 free, 10 money 800, 11 gem special (120), 12 only on level 2.
// Pets: 1 money 600, 2 ad, 3 gem special (50), 4 only on level 2, 5 the special of level 3.
class ShopDialogTest : public reward_test::RewardDialogGame {
 protected:
  void SetUp() override {
    RewardDialogGame::SetUp();
    // The level exists once the base set-up has loaded it; the null test turns a failed load into
    // a clean assertion instead of a crash.
    player = game::LevelEntity::Instance ? game::LevelEntity::Instance->player() : nullptr;
    ASSERT_NE(player, nullptr);
    events = GF::Event->Subscribe<game::PlayerEventArgs>([this](const void*, const game::PlayerEventArgs& e) {
      const int* data = e.Data<int>();
      // The range covers the change and remove events of both shops, so it relies on these kinds
      // lying next to each other in the enum. Inserting an unrelated kind between them would put
      // it in the record. An event without a number is recorded with 0.
      if (e.EventType >= static_cast<int>(game::PlayerEventType::ChangeShopItem) &&
          e.EventType <= static_cast<int>(game::PlayerEventType::ChangePetShopItem)) {
        worn.push_back({e.EventType, data ? *data : 0});
      }
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the base class takes the game
    // down.
    GF::Event->Unsubscribe(events);
    RewardDialogGame::TearDown();
  }
  game::ItemsShopDialog* OpenItems() { return Open<game::ItemsShopDialog>(UIViews::ItemsShopDialog); }
  game::ItemsPetShopDialog* OpenPets() { return Open<game::ItemsPetShopDialog>(UIViews::ItemsPetShopDialog); }

  // Keeps the dialog's own order, so comparing the result also checks how the tiles are sorted.
  static std::vector<int> TileIds(const game::ShopDialogBase& dialog) {
    std::vector<int> ids;
    for (const ItemDetails* tile : dialog.Tiles()) ids.push_back(tile->itemId());
    return ids;
  }
  // An empty special slot reads as kNone, which lets a test compare ids without a null check.
  static int SpecialId(const game::ShopDialogBase& dialog) {
    return dialog.SpecialTile() ? dialog.SpecialTile()->itemId() : ShopShelf::kNone;
  }
  static ItemDetails* TileOf(const game::ShopDialogBase& dialog, int id) {
    for (ItemDetails* tile : dialog.Tiles()) {
      if (tile->itemId() == id) return tile;
    }
    return nullptr;
  }
  // The tile is looked up again for each tap, because the dialog may have rebuilt its tiles since
  // the last one. The short run afterwards gives the tap time to take effect.
  void TapTile(const game::ShopDialogBase& dialog, int id) {
    ItemDetails* tile = TileOf(dialog, id);
    ASSERT_NE(tile, nullptr) << "no tile " << id;
    Tap(tile->gameObject());
    Run(0.2f);
  }
  void TapSpecial(const game::ShopDialogBase& dialog) {
    ASSERT_NE(dialog.SpecialTile(), nullptr);
    Tap(dialog.SpecialTile()->gameObject());
    Run(0.2f);
  }
  void CloseDialog() {
    TapButton("NO");
    // The panel slides away before the form is removed, so a full second is played.
    Run(1);
  }
  static bool Toasted() { return game::UIExtension::HasUIForm(UIViews::ToastTips); }
  static ShopShelf Items(int cateId) { return ShopShelf::ItemCategory(cateId); }

  // The meaning of data depends on the kind: a change carries the item's id, such as 5 for an
  // outfit, while a removal in the item shop carries the category, such as 3 for hats.
  struct WornEvent {
    int kind;
    int data;
    bool operator==(const WornEvent&) const = default;
  };
  static constexpr int kChange = static_cast<int>(game::PlayerEventType::ChangeShopItem);
  static constexpr int kRemove = static_cast<int>(game::PlayerEventType::RemoveShopItem);

  game::PlayerEntity* player = nullptr;
  framework::EventSubscription events;
  std::vector<WornEvent> worn;
};

TEST_F(ShopDialogTest, WhileTheHighestLevelIsOneItOpensOnOutfitsAndVehiclesAreLocked) {
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->tabIndex(), game::ItemsShopDialog::kOutfitsTab);
  EXPECT_FALSE(dialog->IsLockShown());
  EXPECT_EQ(TileIds(*dialog), (std::vector{5, 6})) << "the outfit of level 3 is not listed";
  EXPECT_EQ(SpecialId(*dialog), 7);
  EXPECT_EQ(dialog->tableTxt->text, "Outfits");

  // The vehicles tab can be selected while locked, but it shows the lock in place of its list.
  TapButton("TAB_0");
  EXPECT_EQ(dialog->tabIndex(), 0);
  EXPECT_TRUE(dialog->IsLockShown());
  EXPECT_FALSE(dialog->scrolItemRect->gameObject().activeSelf());

  TapButton("TAB_2");
  EXPECT_FALSE(dialog->IsLockShown());
  EXPECT_EQ(TileIds(*dialog), (std::vector{10, 9})) << "the free cap goes after what is for sale";
  EXPECT_EQ(SpecialId(*dialog), 11);
}

TEST_F(ShopDialogTest, FromLevelTwoOnItOpensOnVehiclesWithoutALock) {
  // This raises the highest level reached but leaves the loaded map at level 1. The first lifts
  // the lock on vehicles, and the second still decides which rows are listed. It is set before the
  // dialog opens, because the opening picks the first tab from it.
  GF::Setting->SetInt(game::UserDataComponent::kMaxLevelKey, 2);
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->tabIndex(), 0);
  EXPECT_FALSE(dialog->IsLockShown());
  EXPECT_EQ(TileIds(*dialog), (std::vector{1, 2})) << "the hoverboard waits for map level 2";
  EXPECT_EQ(SpecialId(*dialog), 3);
}

TEST_F(ShopDialogTest, EveryOpeningStartsOnItsFirstTabWithItsOwnTilesAndSpecial) {
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  TapButton("TAB_1");  // already shown: nothing is rebuilt
  EXPECT_EQ(TileIds(*dialog), (std::vector{5, 6}));
  // Leaves the shop on hats, so a tab or tile list kept from this opening would show up in the
  // next one.
  TapButton("TAB_2");
  CloseDialog();
  ASSERT_FALSE(GF::UI->HasUIForm(dialogId));

  dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->tabIndex(), game::ItemsShopDialog::kOutfitsTab);
  EXPECT_EQ(TileIds(*dialog), (std::vector{5, 6})) << "not the hats of the last opening";
  EXPECT_EQ(SpecialId(*dialog), 7);
}

TEST_F(ShopDialogTest, TooLittleMoneyBuysNothingAndSaysSoThenTheTileWakesWithTheMoney) {
  // One below the price of 500, so the refusal is tested right at the edge. The tap must leave
  // money, ownership, selection and the worn events untouched.
  GF::UserData->SetMONEY(499);
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(TileOf(*dialog, 5), nullptr);
  EXPECT_FALSE(TileOf(*dialog, 5)->affordable());

  TapTile(*dialog, 5);
  EXPECT_TRUE(Toasted());
  EXPECT_EQ(GF::UserData->MONEY(), 499);
  EXPECT_FALSE(Items(2).IsOwned(5));
  EXPECT_EQ(Items(2).Selected(), ShopShelf::kNone);
  EXPECT_TRUE(worn.empty());
  EXPECT_EQ(TileOf(*dialog, 5)->status(), Status::Money);

  GF::UserData->SetMONEY(500);
  // Gives the open dialog time to notice the new balance and refresh the tile; it is not reopened.
  Run(0.1f);
  EXPECT_TRUE(TileOf(*dialog, 5)->affordable()) << "while the dialog is open";
  TapTile(*dialog, 5);
  EXPECT_EQ(GF::UserData->MONEY(), 0);
  EXPECT_TRUE(Items(2).IsOwned(5));
  EXPECT_EQ(Items(2).Selected(), 5);
  EXPECT_EQ(TileOf(*dialog, 5)->status(), Status::Worn);
  // A purchase also puts the item on, with a single change event. The refused tap earlier added
  // nothing to the record.
  EXPECT_EQ(worn, (std::vector<WornEvent>{{kChange, 5}}));
  ASSERT_NE(player->itemSwitcher(), nullptr);
  EXPECT_EQ(player->itemSwitcher()->lastOutfitId(), 5);
}

TEST_F(ShopDialogTest, AFreeItemEndsWornWithOneChangeAndATapTakesItOffByItsCategory) {
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  TapButton("TAB_2");
  // One tap on a free item both takes ownership and wears it. If the two steps each announced a
  // change, the record would hold two entries.
  TapTile(*dialog, 9);
  EXPECT_TRUE(Items(3).IsOwned(9));
  EXPECT_EQ(Items(3).Selected(), 9);
  EXPECT_EQ(worn, (std::vector<WornEvent>{{kChange, 9}}));
  EXPECT_EQ(TileOf(*dialog, 9)->status(), Status::Worn);
  EXPECT_EQ(player->itemSwitcher()->lastHatId(), 9);

  TapTile(*dialog, 9);
  EXPECT_EQ(Items(3).Selected(), ShopShelf::kNone);
  EXPECT_TRUE(Items(3).IsOwned(9));
  // The removal names category 3 and not item 9, and the player clears whatever hat is worn. The
  // item stays owned, so its tile goes back to Owned.
  EXPECT_EQ(worn.back(), (WornEvent{kRemove, 3}));
  EXPECT_EQ(TileOf(*dialog, 9)->status(), Status::Owned);
  EXPECT_EQ(player->itemSwitcher()->hatObj(), nullptr);
}

TEST_F(ShopDialogTest, AGemSpecialIsBoughtLikeTheSameItemOnANormalTile) {
  struct Case {
    int gems;
    bool bought;
  };
  // 79 and 80 lie on both sides of the price of 80. The rounds share one game, so the refused
  // first round must leave item 7 in the special slot for the second.
  for (const Case& c : {Case{79, false}, Case{80, true}}) {
    SCOPED_TRACE(c.gems);
    GF::UserData->SetDIAMOND(c.gems);
    game::ItemsShopDialog* dialog = OpenItems();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(SpecialId(*dialog), 7);
    TapSpecial(*dialog);
    EXPECT_EQ(Items(2).IsOwned(7), c.bought);
    // A purchase takes 80 - 80 = 0, and a refusal leaves the 79 as they were.
    EXPECT_EQ(GF::UserData->DIAMOND(), c.bought ? 0 : c.gems);
    EXPECT_EQ(Toasted(), !c.bought);
    if (c.bought) {
      EXPECT_EQ(SpecialId(*dialog), ShopShelf::kNone) << "the slot stays empty until the shop opens again";
      // Once bought, the special moves to the ordinary tiles of its tab, where it can be put on
      // and taken off like the others.
      ASSERT_NE(TileOf(*dialog, 7), nullptr);
      EXPECT_EQ(TileOf(*dialog, 7)->status(), Status::Worn);
      EXPECT_EQ(player->itemSwitcher()->lastOutfitId(), 7);
    }
    // The second played here also lets the first round's toast disappear, since the next round
    // expects none.
    CloseDialog();
  }
}

TEST_F(ShopDialogTest, AnAdItemIsOwnedOnlyOnceTheAdPaid) {
  game::ItemsShopDialog* dialog = OpenItems();
  ASSERT_NE(dialog, nullptr);
  TapTile(*dialog, 6);
  EXPECT_EQ(adRequests, std::vector{game::ADTriggerPoint::BuyShopItem});
  // The tap has asked for the ad, but the item must not change hands until the reward arrives.
  EXPECT_FALSE(Items(2).IsOwned(6));
  GrantRewards();
  Run(0.2f);
  EXPECT_TRUE(Items(2).IsOwned(6));
  EXPECT_EQ(Items(2).Selected(), 6);
  EXPECT_EQ(TileOf(*dialog, 6)->status(), Status::Worn);
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"StoreItemPop", "StoreItemTap", "StoreItemSuccess"}));

  adReady = false;
  TapButton("TAB_2");
  TapTile(*dialog, 10);  // money, not enough: no ad is asked for
  EXPECT_EQ(adRequests.size(), 1u);
}

TEST_F(ShopDialogTest, ThePetShopSellsPetsThatFollowThePlayer) {
  // Exactly the price of pet 1. Pet 4 belongs to level 2 and is missing from the tiles below.
  GF::UserData->SetMONEY(600);
  game::ItemsPetShopDialog* dialog = OpenPets();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TileIds(*dialog), (std::vector{1, 2}));
  EXPECT_EQ(SpecialId(*dialog), 3) << "the dragon is the special of level 3 only";

  TapTile(*dialog, 1);
  ShopShelf pets = ShopShelf::Pets();
  EXPECT_TRUE(pets.IsOwned(1));
  EXPECT_EQ(pets.Selected(), 1);
  ASSERT_NE(player->petManager(), nullptr);
  EXPECT_EQ(player->petManager()->lastPetId(), 1);
  // The purchase has to produce a pet object in the scene, not just a remembered id.
  EXPECT_NE(player->petManager()->GetPetTransform(), nullptr);

  // A second tap on the worn pet takes it off: the selection and the pet manager both go back to
  // none.
  TapTile(*dialog, 1);
  EXPECT_EQ(ShopShelf::Pets().Selected(), ShopShelf::kNone);
  EXPECT_EQ(player->petManager()->lastPetId(), game::PetItemManager::kNone);
  EXPECT_EQ(worn.back(), (WornEvent{static_cast<int>(game::PlayerEventType::RemovePetShopItem), 1}));
}

TEST_F(ShopDialogTest, NoAndTheBackKeyCloseTheShopAfterItsSlide) {
  ASSERT_NE(OpenPets(), nullptr);
  TapButton("NO");
  EXPECT_TRUE(GF::UI->HasUIForm(dialogId)) << "the panel slides down first";
  Run(1);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
  ASSERT_NE(OpenItems(), nullptr);
  // The items shop is closed by the back key and the pet shop by its button, and both must pass
  // through the same slide. The id checked below is that of the dialog opened last.
  PressBack();
  Run(1);
  EXPECT_FALSE(GF::UI->HasUIForm(dialogId));
}

}  // namespace
