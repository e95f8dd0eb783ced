// The shop shelf over the settings store: which items a map level lists and offers as special,
// the special slot's order of choice, its 24-hour rotation and what it keeps in the store, and
// the kiosk's bubble.

#include "game/shops/shop_shelf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/world.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/util/exit_time_text.h"
#include "game_services.h"

namespace {

using game::BuyCondition;
using game::GF;
using game::ShopOffer;
using game::ShopShelf;
using std::chrono::hours;
using std::chrono::minutes;

constexpr int kRotationSpecial = 0;  // any show condition but 1, 2 and 4 rotates

// Builds an offer in category 2, the category whose keys Shelf() uses and whose store entries the
// tests read by name. The price of 100 is filler that no test here checks.
ShopOffer ShelfOffer(int id, bool special, int showCondition = 0, int showValue = 0) {
  ShopOffer o;
  o.id = id;
  o.categoryId = 2;
  o.buyCondition = BuyCondition::Money;
  o.buyValue = 100;
  o.special = special;
  o.showCondition = showCondition;
  o.showValue = showValue;
  return o;
}

// Comparing ids instead of pointers checks the order as well as the content, and makes a failed
// comparison readable.
std::vector<int> OfferIds(const std::vector<const ShopOffer*>& offers) {
  std::vector<int> ids;
  for (const ShopOffer* o : offers) ids.push_back(o->id);
  return ids;
}

class ShopShelfTest : public ::testing::Test {
 protected:
  // What a shelf remembers sits in GF::Setting under the category's keys, so two shelves made here
  // within one test share their purchases and rotation.
  ShopShelf Shelf(std::vector<ShopOffer> offers) const {
    return ShopShelf(game::ShelfKeys::ItemCategory(2), std::move(offers));
  }
  // PickSpecial gives null for an empty slot; turning that into kNone lets a test compare one int
  // in both cases. A pick can also write the rotation stamp, so the order of calls matters.
  static int Picked(const ShopShelf& shelf, int level, game::GameClock::TimePoint now) {
    const ShopOffer* o = shelf.PickSpecial(level, now);
    return o ? o->id : ShopShelf::kNone;
  }
  // The key is spelled out rather than taken from ShelfKeys, so renaming it, which would orphan
  // values already saved, makes the tests fail.
  static std::string Stamp() { return GF::Setting->GetString("SpecialItem_Condition3_Cate_2_LastTime"); }

  // Members are built in this order and destroyed in reverse: the services need a finished world,
  // and the capture outlives both.
  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  const game::GameClock::TimePoint t0 = game::ExitTimeText::Parse("01/01/2027 08:00:00").value();
};

TEST_F(ShopShelfTest, ListsWhatTheLevelShowsAndKeepsUnboughtSpecialsApart) {
  ShopShelf shelf =
      Shelf({ShelfOffer(1, false), ShelfOffer(2, false, ShopShelf::kOnlyOnLevel, 3),
             ShelfOffer(3, true, kRotationSpecial), ShelfOffer(4, true, ShopShelf::kListedAsNormal),
             ShelfOffer(5, true, ShopShelf::kSpecialOfLevel, 2), ShelfOffer(6, true, ShopShelf::kPreferredSpecial)});
  struct Case {
    int level;
    std::vector<int> normal;
    std::vector<int> special;
  };
  // Offer 2 is bound to level 3 and joins the normal list only there; offer 5 is bound to level 2
  // and joins the specials only there. Offer 4 is flagged special yet stays in the normal list on
  // all three levels.
  for (const Case& c : {Case{1, {1, 4}, {3, 6}}, Case{2, {1, 4}, {3, 5, 6}}, Case{3, {1, 2, 4}, {3, 6}}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(OfferIds(shelf.NormalList(c.level)), c.normal);
    EXPECT_EQ(OfferIds(shelf.SpecialList(c.level)), c.special);
  }
  // Buying special 3 moves it from one list to the other. It lands between 1 and 4, its place in
  // the table, and is not appended at the end.
  shelf.AddBought(3);
  EXPECT_EQ(OfferIds(shelf.NormalList(1)), (std::vector{1, 3, 4})) << "a bought special is listed in table order";
  EXPECT_EQ(OfferIds(shelf.SpecialList(1)), std::vector{6});
}

TEST_F(ShopShelfTest, TheSpecialSlotPrefersConditionFourThenTheLevelsOwnThenTheRotation) {
  struct Case {
    std::vector<ShopOffer> offers;
    int picked;
  };
  // Each case removes the winner of the one before. With 6 and 7 both preferred, the earlier in
  // the table wins; without them level 1's own offer 5 wins; bound to level 2 instead, 5 drops out
  // and the rotation gives 3. An offer listed as normal never fills the slot, so the last case
  // gives none.
  const std::vector<Case> cases = {
      {{ShelfOffer(3, true, kRotationSpecial), ShelfOffer(5, true, ShopShelf::kSpecialOfLevel, 1),
        ShelfOffer(6, true, ShopShelf::kPreferredSpecial), ShelfOffer(7, true, ShopShelf::kPreferredSpecial)},
       6},
      {{ShelfOffer(3, true, kRotationSpecial), ShelfOffer(5, true, ShopShelf::kSpecialOfLevel, 1)}, 5},
      {{ShelfOffer(3, true, kRotationSpecial), ShelfOffer(5, true, ShopShelf::kSpecialOfLevel, 2)}, 3},
      {{ShelfOffer(4, true, ShopShelf::kListedAsNormal), ShelfOffer(1, false)}, ShopShelf::kNone},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // The cases share one store, so a stamp or last shown id left by one could decide the pick of
    // the next.
    GF::Setting->RemoveAllSettings();
    EXPECT_EQ(Picked(Shelf(cases[i].offers), 1, t0), cases[i].picked);
  }
}

TEST_F(ShopShelfTest, TheRotationAdvancesOncePerDayAndWrapsAround) {
  ShopShelf shelf = Shelf({ShelfOffer(5, true, kRotationSpecial), ShelfOffer(9, true, kRotationSpecial)});
  EXPECT_TRUE(shelf.IsRotationDue(t0)) << "never picked";
  EXPECT_EQ(Picked(shelf, 1, t0), 5);
  const std::string firstStamp = Stamp();
  EXPECT_EQ(firstStamp, game::ExitTimeText::Format(t0));

  // Opened again and again the same day: the same item, and the stamp stays where the pick was.
  for (auto later : {minutes(1), minutes(60 * 23 + 59)}) {
    // At 23 h 59 min the day is not over. If a visit renewed the stamp, a player who opens the
    // shop daily would keep putting the next item off.
    EXPECT_EQ(Picked(shelf, 1, t0 + later), 5);
    EXPECT_EQ(Stamp(), firstStamp);
  }
  // The limit is inclusive: exactly 24 hours after the stamp the next id is due, here 9 after 5.
  // This pick sets a new stamp, so the one at 48 hours is again a full day later.
  EXPECT_EQ(Picked(shelf, 1, t0 + hours(24)), 9);
  EXPECT_EQ(shelf.LastShown(), 9);
  EXPECT_EQ(Picked(shelf, 1, t0 + hours(48)), 5) << "after the last id the first comes again";
}

TEST_F(ShopShelfTest, AKeptRotationItemThatIsBoughtLeavesTheSlotEmptyUntilTheNextDay) {
  ShopShelf shelf = Shelf({ShelfOffer(5, true, kRotationSpecial), ShelfOffer(9, true, kRotationSpecial)});
  ASSERT_EQ(Picked(shelf, 1, t0), 5);
  shelf.AddBought(5);
  // Within the day the slot still belongs to 5, and since 5 is now owned it stays empty instead of
  // moving on to 9 early.
  EXPECT_EQ(Picked(shelf, 1, t0 + hours(1)), ShopShelf::kNone);
  EXPECT_EQ(Picked(shelf, 1, t0 + hours(25)), 9);
}

TEST_F(ShopShelfTest, AnUnreadableRotationTimeIsDueAndSaysSo) {
  GF::Setting->SetString("SpecialItem_Condition3_Cate_2_LastTime", "yesterday");
  // A shelf without offers is enough, because whether the rotation is due depends on the stored
  // time alone. Text that can't be parsed counts as due, so a damaged entry can't block the
  // rotation for good.
  EXPECT_TRUE(Shelf({}).IsRotationDue(t0));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"SpecialItem_Condition3_Cate_2_LastTime", "yesterday"}));
}

TEST_F(ShopShelfTest, OwnedIdsAreKeptInPurchaseOrderOnceEachAndBadEntriesAreSkipped) {
  ShopShelf shelf = Shelf({});
  shelf.AddBought(7);
  shelf.AddBought(3);
  // Buying 7 again neither adds a second entry nor moves the first one behind 3.
  shelf.AddBought(7);
  EXPECT_EQ(GF::Setting->GetString("SHOP_ITEM_BOUGHT_CATE_2"), "7,3");
  // Writing the entry directly stands for a damaged save: 'x' is dropped with a warning, while the
  // ids on both sides of it survive in order.
  GF::Setting->SetString("SHOP_ITEM_BOUGHT_CATE_2", "7,x,3");
  EXPECT_EQ(shelf.Bought(), (std::vector{7, 3}));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"SHOP_ITEM_BOUGHT_CATE_2", "'x'"}));
  // Buying does not select: after three purchases no item is chosen.
  EXPECT_EQ(shelf.Selected(), ShopShelf::kNone);
}

}  // namespace
