/*
 * Runs the money top-up dialog inside a booted game and checks what it offers and pays. The
 * fixture puts rooms of the level into a known state, notes the player's money, opens the dialog,
 * taps its buttons by name and compares the money gained since that note. The rounding fixture
 * edits the buff table before the game boots and then takes the same steps with a smaller share.
 */
#include "game/ui/earn_cash_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/format.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "reward_dialog_game.h"

namespace {

using game::EarnCashDialog;
using game::GF;
using game::UIViews;

// A game room of level 1 set up as a test needs it: bought or not, its money per bundle and
// VIPs seated.
struct RoomSetup {
  const char* path;
  bool unlocked;
  int moneyPerBundle;
  int vips;
};

class EarnCashDialogTest : public reward_test::RewardDialogGame {
 protected:
  static game::GameRoomBase* Room(const char* path) {
    engine::GameObject* room = game::LevelEntity::Instance->gameObject().Find(path);
    return room ? room->GetComponent<game::GameRoomBase>() : nullptr;
  }
  void SetUpRooms(const std::vector<RoomSetup>& rooms) {
    for (const RoomSetup& setup : rooms) {
      game::GameRoomBase* room = Room(setup.path);
      ASSERT_NE(room, nullptr) << setup.path;
      room->SetIsUnlocked(setup.unlocked);
      room->addMoneyCount = setup.moneyPerBundle;
      room->SetVipCount(setup.vips);
      // Reading the count back makes a case with more VIPs than the room took fail here, not later
      // as a wrong payout.
      ASSERT_EQ(room->VipCount(), setup.vips) << setup.path << " has the seats";
    }
  }
  EarnCashDialog* OpenCash() {
    money = GF::UserData->MONEY();
    return Open<EarnCashDialog>(UIViews::EarnCashDialog);
  }
  int Earned() const { return GF::UserData->MONEY() - money; }
  static std::string MoneyText(int amount) {
    return engine::Format("+{0} <size=80><sprite name=CashStack_{1}></size>", amount, GF::UserData->GetMoneyStyleId());
  }

  int money = 0;
};

// The top-up is money per bundle × VIPs × 3, summed over the blocks, with 50 as the floor: 4 × 1 ×
// 3 = 12 is lifted to 50, while 10 × 2 × 3 + 7 × 1 × 3 = 81 stands.
TEST_F(EarnCashDialogTest, TheTopUpIsThePiggyBanksShareOfEachBlocksBestUnlockedRoomAtLeastFifty) {
  struct Case {
    const char* name;
    std::vector<RoomSetup> rooms;
    int moneyAdd;
  };
  // The shipped piggy bank pays 300 % of a room's payout of one elimination.
  const Case cases[] = {
      {"nothing bought", {}, 50},
      {"blocks giving 12", {{"Blocks/Block_1/GameRoom_A", true, 4, 1}}, 50},
      {"one block", {{"Blocks/Block_1/GameRoom_A", true, 10, 2}}, 60},
      {"two blocks add up",
       {{"Blocks/Block_1/GameRoom_A", true, 10, 2}, {"Blocks/Block_2/GameRoom_B", true, 7, 1}},
       81},
      {"a locked room pays nothing",
       {{"Blocks/Block_1/GameRoom_A", false, 100, 1}, {"Blocks/Block_2/GameRoom_B", true, 10, 2}},
       60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpRooms(c.rooms);
    EarnCashDialog* dialog = OpenCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->moneyAdd, c.moneyAdd);
    EXPECT_EQ(dialog->moneyText->text, MoneyText(c.moneyAdd));
    EXPECT_EQ(dialog->diamondText->text, "50");
    TapButton("NO");
    ASSERT_FALSE(StaysOpen());
    // The game lives on through the loop, so a room left bought would add to the next case's sum.
    SetUpRooms({{"Blocks/Block_1/GameRoom_A", false, 10, 0}, {"Blocks/Block_2/GameRoom_B", false, 10, 0}});
  }
}

TEST_F(EarnCashDialogTest, TwoAdsAddTheTopUpTwiceAndTheDialogStaysOpenUntilNo) {
  ASSERT_NE(OpenCash(), nullptr);
  for (int watched = 1; watched <= 2; ++watched) {
    TapButton("AD");
    EXPECT_EQ(Earned(), 50 * (watched - 1)) << "nothing before the reward";
    GrantRewards();
    EXPECT_EQ(Earned(), 50 * watched);
    EXPECT_TRUE(StaysOpen());
  }
  EXPECT_EQ(adRequests, (std::vector{game::ADTriggerPoint::EarnCash, game::ADTriggerPoint::EarnCash}));

  TapButton("AD");
  // With its pending reward dropped the ad ends unpaid, and with adReady false the next tap finds
  // no ad; the 100 from the two paid ads must stay as it is.
  pendingRewards.clear();  // closed early
  adReady = false;
  TapButton("AD");
  EXPECT_EQ(Earned(), 100) << "an ad that pays nothing adds nothing";
  EXPECT_TRUE(StaysOpen());

  TapButton("NO");
  EXPECT_FALSE(StaysOpen());
}

TEST_F(EarnCashDialogTest, GemsBuyATopUpOnlyWhenThePlayerHasEnough) {
  struct Case {
    int gems;
    int gemsAfter;
    int earned;
  };
  ASSERT_NE(OpenCash(), nullptr);
  // The price is 50 gems: exactly 50 is enough, 49 buys nothing and keeps the gems, 120 leaves 70.
  for (const Case& c : {Case{50, 0, 50}, Case{49, 49, 0}, Case{120, 70, 50}}) {
    SCOPED_TRACE(c.gems);
    GF::UserData->SetDIAMOND(c.gems);
    // Noted again for each case, because the dialog stays open and earlier purchases are still in
    // the balance.
    money = GF::UserData->MONEY();
    TapButton("DIAMOND");
    EXPECT_EQ(GF::UserData->DIAMOND(), c.gemsAfter);
    EXPECT_EQ(Earned(), c.earned);
    EXPECT_TRUE(StaysOpen());
  }
}

// A piggy bank of 7 %: the share is rounded up in whole numbers, block by block.
class EarnCashRoundingTest : public EarnCashDialogTest {
 protected:
  void BeforeBoot() override {
    std::filesystem::path table = content() / "DataTable/BuffTable.txt";
    std::stringstream text;
    text << std::ifstream(table).rdbuf();
    // The replacement means group 01 followed by a 7; written as $17 it would ask for group 17.
    // The group holds the row up to its share, so the rest of the row is kept.
    std::string rows = std::regex_replace(text.str(), std::regex("(\t1\tPiggy bank(\t[^\t]*){6}\t)300\t"), "$017\t");
    // Fails when the pattern no longer matches the row, which would leave the share at 300 %.
    ASSERT_NE(rows, text.str());
    std::ofstream(table) << rows;
  }
};

TEST_F(EarnCashRoundingTest, SharesAreRoundedUpPerBlockWithoutFloatingPointError) {
  // 7 % of 800 is 56 (7 × 0.01 × 800 in doubles is just above it); 7 % of 10 is 0.7, so 1.
  SetUpRooms({{"Blocks/Block_1/GameRoom_A", true, 800, 1}, {"Blocks/Block_2/GameRoom_B", true, 10, 1}});
  EarnCashDialog* dialog = OpenCash();
  ASSERT_NE(dialog, nullptr);
  // 56 + 1 is above the floor of 50, so the rounding shows; rounding the first share up to 57
  // would give 58.
  EXPECT_EQ(dialog->moneyAdd, 57);
}

}  // namespace
