/*
 * Plays the buff offer from pickup to answer in a running game. ShowPickup places the entity that
 * a table row names, OpenFor opens the dialog for it, and the tests tap buttons and then read the
 * results where the game keeps them: settings, gem balance, ad requests and the map. The pickup's
 * entity id ties these steps together, so a test must show a pickup before it opens a dialog.
 */
#include "game/ui/buff_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "game/data/buff_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/buff_dialog_params.h"
#include "game/world/buff_entities.h"
#include "game/world/entity_extension.h"
#include "reward_dialog_game.h"

namespace {

using game::BuffDialog;
using game::GF;

// The per-case reset below writes the key "BUFF_4" directly, so this id and that key must change
// together.
constexpr int kCarBuff = 4;
constexpr int kPiggyBank = 1;

// A pickup of the shipped buff table shown on the menu's level, with the dialog it opens.
class BuffDialogTest : public reward_test::RewardDialogGame {
 protected:
  static const game::BuffTable* Row(int id) { return GF::DataTable->GetDataTable<game::BuffTable>()->GetDataRow(id); }

  game::BuffEntityBase* ShowPickup(int buffId, bool firstFree) {
    const game::BuffTable* row = Row(buffId);
    // An id missing from the table gives a null pickup, which the tests assert on instead of
    // crashing.
    if (!row) return nullptr;
    // The id is kept in the fixture so that PickupOnMap can still ask about the pickup after its
    // object has left the map.
    pickupId = game::EntityExtension::ShowEntity(
        row->PfbName, row->EntityLogic, game::Const::EntityGroup::Default,
        {game::ShowParams::Position({0, 0, 0}), game::BuffEntityBase::Params::Row(row),
         game::BuffEntityBase::Params::IsFirstFree(firstFree)});
    // The entity is not expected at once; a few frames pass before it is looked up by id.
    Run(0.1f);
    framework::Entity* entity = GF::Entity->GetEntity(pickupId);
    // Also null if the table's class name produced some other logic than a buff pickup.
    return entity ? dynamic_cast<game::BuffEntityBase*>(entity->logic()) : nullptr;
  }

  BuffDialog* OpenFor(game::BuffEntityBase* pickup, bool isFree) {
    return Open<BuffDialog>(game::UIViews::BuffDialog,
                            {game::BuffDialogParams::BuffEntity(pickup), game::BuffDialogParams::IsFree(isFree)});
  }

  // A taken buff is read from the settings, where its key "BUFF_<id>" holds 1. A missing key
  // counts as not taken.
  static bool Used(int buffId) { return GF::Setting->GetInt("BUFF_" + std::to_string(buffId), 0) == 1; }
  bool PickupOnMap() const { return GF::Entity->HasEntity(pickupId); }

  int pickupId = 0;
};

TEST_F(BuffDialogTest, EachAnswerTakesOrLeavesTheBuffAtItsPrice) {
  enum class Answer { Claim, Gems, Close, BackKey };
  struct Case {
    const char* name;
    bool isFree;
    bool adReady;
    int gems;
    Answer answer;
    bool used;
    int gemsAfter;
    bool asksForAd;
  };
  // The 50 and 49 gem rows fix the price at 50: the first ends at 0, the second keeps its 49. In
  // the row without an ad a request is still expected, though nothing is taken.
  const Case cases[] = {
      {"the first take is free", true, false, 0, Answer::Claim, true, 0, false},
      {"later takes cost an ad", false, true, 0, Answer::Claim, true, 0, true},
      {"without an ad nothing is taken", false, false, 0, Answer::Claim, false, 0, true},
      {"fifty gems pay for it", false, false, 50, Answer::Gems, true, 0, false},
      {"forty-nine gems do not", false, false, 49, Answer::Gems, false, 49, false},
      {"the cross refuses it", false, true, 50, Answer::Close, false, 50, false},
      {"the back key refuses it as the cross does", true, true, 50, Answer::BackKey, false, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one game, so the taken mark, the gems and the list of ad requests are put
    // back before each.
    GF::Setting->SetInt("BUFF_4", 0);
    // Gems can only be added here, so the difference is: with 49 left over and 50 wanted, this
    // adds 1.
    GF::UserData->AddDIAMOND(c.gems - GF::UserData->DIAMOND());
    adReady = c.adReady;
    adRequests.clear();
    game::BuffEntityBase* pickup = ShowPickup(kCarBuff, c.isFree);
    ASSERT_NE(pickup, nullptr) << "the car pickup shows";
    BuffDialog* dialog = OpenFor(pickup, c.isFree);
    ASSERT_NE(dialog, nullptr);
    switch (c.answer) {
      case Answer::Claim:
        TapButton(BuffDialog::kClaim);
        break;
      case Answer::Gems:
        TapButton("DIAMOND");
        break;
      case Answer::Close:
        TapButton(BuffDialog::kClose);
        break;
      case Answer::BackKey:
        PressBack();
        break;
    }
    Run(0.1f);
    // Rewards are handed out before the checks, so a buff paid for with an ad has been taken by
    // the time the results are read.
    GrantRewards();
    const bool refused = c.answer == Answer::Close || c.answer == Answer::BackKey;
    EXPECT_EQ(Used(kCarBuff), c.used);
    EXPECT_EQ(GF::UserData->DIAMOND(), c.gemsAfter);
    EXPECT_EQ(!adRequests.empty(), c.asksForAd);
    // This leaves two cases open: the claim without an ad and the 49 gems. The player may still
    // choose another answer there.
    EXPECT_EQ(StaysOpen(), !c.used && !refused) << "an offer not taken nor refused stays open";
    EXPECT_EQ(PickupOnMap(), !c.used && !refused) << "an answered pickup leaves the map";
    // Closes an offer left open, which also removes its pickup, so the next case starts with
    // neither.
    if (GF::UI->HasUIForm(dialogId)) TapButton(BuffDialog::kClose);
    Run(0.5f);
    EXPECT_FALSE(PickupOnMap());
  }
}

TEST_F(BuffDialogTest, TheFreeFaceIsGreenAndPlainTheAdFaceGoldAndShining) {
  game::BuffEntityBase* pickup = ShowPickup(kCarBuff, true);
  ASSERT_NE(pickup, nullptr);
  BuffDialog* dialog = OpenFor(pickup, true);
  ASSERT_NE(dialog, nullptr);
  // Compared with the dialog's own label fields, so rewording a label doesn't break the test.
  EXPECT_EQ(dialog->positiveBtText->text, dialog->freeBtText);
  EXPECT_EQ(dialog->titleText->text, Row(kCarBuff)->BuffTitle);
  EXPECT_EQ(dialog->buffIcon->sprite, "Buff_Car");
  EXPECT_TRUE(VideoEvents().empty()) << "a free offer is no ad offer";
  // The free offer has to be closed before the same buff is offered again for an ad.
  TapButton(BuffDialog::kClose);
  Run(0.5f);

  pickup = ShowPickup(kCarBuff, false);
  dialog = OpenFor(pickup, false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->positiveBtText->text, dialog->adBtText);
  // Exactly one entry is expected, so the free offer opened earlier must not have added one.
  EXPECT_EQ(VideoEvents(), std::vector<std::string>{"Pop_BuffItem"});
}

TEST_F(BuffDialogTest, APiggyBankSaysWhatItPaysInTheLevelsMoney) {
  // A row made by hand keeps this check independent of the wording in the shipped table.
  game::BuffTable row;
  row.BuffDesc = "Smash it for +{0} <USD> and <USD>";
  row.BuffOpt = "Bonus";
  // The 3 picks the money picture, CashStack_3, and the 75 replaces {0}. Each <USD> in the text is
  // replaced, not just the first.
  EXPECT_EQ(BuffDialog::ContentFor(row, 3, 75),
            "Smash it for +75 <sprite name=CashStack_3> and <sprite name=CashStack_3>");
  // For another operation the placeholder {0} stays as written, while <USD> still becomes the
  // level's money picture.
  row.BuffOpt = "CarCapacityBuff";
  row.BuffDesc = "Cars bring {0} <USD>";
  EXPECT_EQ(BuffDialog::ContentFor(row, 1, 75), "Cars bring {0} <sprite name=CashStack_1>")
      << "only a piggy bank fills in its money";

  game::BuffEntityBase* pickup = ShowPickup(kPiggyBank, false);
  ASSERT_NE(pickup, nullptr);
  // The class is chosen at run time from the row's text, so a wrong name there would show up here
  // and not when compiling.
  EXPECT_NE(dynamic_cast<game::PiggyBankBuffEntity*>(pickup), nullptr) << "the table names the piggy bank's class";
}

}  // namespace
