/*
 * Plays guides step by step in a test level and checks when a step begins to count, when it ends,
 * and which trigger zone the player is left with meanwhile. StartGuide builds the guide with one
 * child object per step and starts it; Tick then alternates a world frame with the guide's
 * Updater. A test drives the steps from outside by changing money, follower counts or an item's
 * unlock state, which the guide judges at the next Tick. What the guide did is read back from the
 * fake player, the fake HUD, the settings, the log and the guide itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "fake_level_hud.h"
#include "framework/data_table_manager.h"
#include "game/characters/follower_shop.h"
#include "game/data/employees_shop_table.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/guide_line.h"
#include "game/world/guide_manager.h"
#include "game/world/guide_player.h"
#include "game/world/guide_step.h"
#include "game/world/ratings_prompt.h"
#include "level_world_fixture.h"

namespace {

using game::ActType;
using game::GuidePlayer;
using game::GuideStep;
using game::GuideType;

// The character the guide leads, as the guide sees it.
class FakePlayer : public GuidePlayer {
 public:
  // A kind the test has not set counts as zero, so a test fills in just the kinds its steps watch.
  int GetFollowerCount(ActType tp) const override {
    auto it = followers.find(tp);
    return it == followers.end() ? 0 : it->second;
  }
  engine::Vector3 GuidePosition() const override { return position; }
  // Keeps the last id alone, so after a Tick a test sees what the guide left set, not the ids set
  // on the way.
  void SetGuideTriggerId(int id) override { triggerId = id; }

  std::map<ActType, int> followers;
  engine::Vector3 position{0};
  int triggerId = 0;
};

// A hire shop standing in the level: guards at the listed price.
class TestHireShop : public game::GameLogicBase, public game::FollowerShop {
 public:
  // A fixed id, so the hire test can compare both the step's target and the id handed to the
  // player with a known number.
  int TriggerInstanceId() const override { return kTrigger; }
  nlohmann::json RecordJsonData() const override { return nullptr; }
  // The raw price passes unchanged, so the shop itself adds nothing to the money limits the hire
  // tests reckon with.
  int GetItemPrice(int rawPrice) const override { return rawPrice; }
  engine::Vector3 GetSpawnPoint() const override { return engine::Vector3(0); }
  engine::Vector3 SpawnEulerAngles() const override { return engine::Vector3(0); }
  game::GameBlocksManager* ShopBlocksManager() const override { return blocks; }

  static constexpr int kTrigger = 4242;
  // The level the shop sells for; none stands for a shop outside a managed level.
  game::GameBlocksManager* blocks = nullptr;
};

// The settings key for level one: finishing the guide sets it to true, and a guide that finds it
// set does not start.
std::string LevelOneGuideDone() { return engine::Format(game::GuideManager::kGuideDoneKey, 1); }

class GuideTest : public level_world_test::LevelWorldTest {
 protected:
  GuideTest() {
    // Hire steps name this row by its id, 2, and use its price of 100 when the shop belongs to no
    // level. The table is filled here so that it is ready before a test starts its guide.
    tables.CreateDataTable<game::EmployeesShopTable>()->ParseText("\t2\tguard\t5\t1\t100\tGuard\n");
    game::LevelHud::SetOpen(&hud);
    // The views this fake HUD can open; clearing the list plays a build without the ratings
    // dialog.
    hud.dialogs = {game::UIViews::RatingsDialog};
  }
  // The HUD is a member of this fixture, so the pointer set through SetOpen must be cleared before
  // the members are destroyed, or it would dangle.
  ~GuideTest() override { game::LevelHud::SetOpen(nullptr); }

  // A guide whose steps `configure` lays out, started as the level starts it.
  game::GuideManager* StartGuide(const std::vector<std::function<void(GuideStep&)>>& steps) {
    auto* guide = MakeItem<game::GuideManager>("Guide", engine::Vector3(0), [&](game::GuideManager& g) {
      engine::GameObject* line = g.gameObject().CreateChild("Line");
      auto* guideLine = line->AddComponent<game::GuideLine>();
      guideLine->strip = &line->CreateChild("Strip")->transform();
      for (std::size_t i = 0; i < steps.size(); ++i) {
        // The position in the list gives both the step's index and its name: the first is Step_0,
        // which the error test looks for in the log.
        steps[i](*g.gameObject().CreateChild("Step_" + std::to_string(i))->AddComponent<GuideStep>());
      }
    });
    // The player is handed over and one world frame run before OnStartGame. This helper does not
    // call Updater, so a test can still change money or counts before its first Tick.
    guide->SetPlayer(&player);
    Run(0.02f);
    guide->OnStartGame();
    return guide;
  }
  // Frames of the level: the world steps and the guide updates, as the level drives it.
  void Tick(game::GuideManager& guide, float seconds = 0.02f) {
    // The world goes first, so Updater sees the frame just finished. The default length gives one
    // pass; 0.04 gives two, at t = 0 and t = 0.02, since the loop ends once t is no longer below
    // the length.
    for (float t = 0; t < seconds; t += 0.02f) {
      Run(0.02f);
      guide.Updater();
    }
  }
  game::UnlockableItem* MoneyItemAt(const std::string& name, int price) {
    return MoneyItem(name, {10, 0, 0}, price, price);
  }
  static std::function<void(GuideStep&)> Unlock(game::UnlockableItem* item) {
    // The pointer is captured by value because the function runs later, inside StartGuide.
    return [item](GuideStep& s) {
      s.guideType = GuideType::UnlockTarget;
      s.unlockableItem = item;
      s.guideDescription = "Guide_Open";
    };
  }
  // The amount is how far the follower count must fall, not the count to reach.
  static std::function<void(GuideStep&)> PutHomeless(int amount) {
    return [amount](GuideStep& s) {
      s.guideType = GuideType::PutHomelessIntoDorm;
      s.amount = amount;
    };
  }

  FakePlayer player;
  game_test::FakeLevelHud hud;
};

TEST_F(GuideTest, APutHomelessStepOfThreeStartedWithFiveFinishesWhenTwoAreLeft) {
  player.followers[ActType::HomelessCharacter] = 5;
  game::GuideManager* guide = StartGuide({PutHomeless(3), PutHomeless(1), PutHomeless(1)});
  Tick(*guide);
  GuideStep* step = guide->CurrentStep();
  ASSERT_TRUE(step->Condition());
  // The step notes the count it begins with, and later drops are measured from it.
  EXPECT_EQ(step->initOwnItemCount, 5);
  // Counts of 4 and 3 are drops of one and two from 5, short of the three asked; 2 completes them.
  for (int left : {4, 3}) {
    player.followers[ActType::HomelessCharacter] = left;
    Tick(*guide);
    EXPECT_EQ(guide->CurStepIdx(), 0) << left << " left";
  }
  player.followers[ActType::HomelessCharacter] = 2;
  Tick(*guide);
  EXPECT_EQ(guide->CurStepIdx(), 1);
}

// With four steps, the first two lie outside the last two and can show the closed zones. Each item
// costs 30, so with no money the first step waits without zone, hint or line.
TEST_F(GuideTest, NoZoneReactsBetweenStepsAndTheLastTwoStepsFreeThePlayer) {
  game::UnlockableItem* first = MoneyItemAt("First", 30);
  game::UnlockableItem* second = MoneyItemAt("Second", 30);
  game::UnlockableItem* third = MoneyItemAt("Third", 30);
  game::UnlockableItem* fourth = MoneyItemAt("Fourth", 30);
  userData.SetMONEY(0);
  game::GuideManager* guide = StartGuide({Unlock(first), Unlock(second), Unlock(third), Unlock(fourth)});
  Tick(*guide);
  EXPECT_EQ(player.triggerId, GuidePlayer::kNoZone) << "waiting for money, nothing reacts";
  EXPECT_FALSE(hud.guideText);
  EXPECT_FALSE(guide->lineRenderer->IsShown());

  // 30 just covers the price, so the condition holds and zone, hint and line appear together.
  // Point 1 of the line lies at the item's unlock zone.
  userData.SetMONEY(30);
  Tick(*guide);
  EXPECT_EQ(player.triggerId, first->UnlockTriggerInstanceId());
  EXPECT_EQ(hud.guideText, "Guide_Open");
  EXPECT_TRUE(guide->lineRenderer->IsShown());
  EXPECT_FLOAT_EQ(guide->lineRenderer->GetPosition(1).x, first->UnlockZone()->position().x);

  // The money goes before the item opens: with 30 still in hand the second step could begin, and
  // the closed state between steps would go unseen.
  userData.SetMONEY(0);
  first->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide);
  EXPECT_EQ(guide->CurStepIdx(), 1);
  EXPECT_EQ(player.triggerId, GuidePlayer::kNoZone) << "between steps";
  EXPECT_FALSE(hud.guideText);
  EXPECT_FALSE(guide->lineRenderer->IsShown());

  // The third step is as unaffordable as the second was, yet the player is set free, because just
  // one step comes after it.
  second->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide, 0.1f);
  EXPECT_EQ(guide->CurStepIdx(), 2);
  EXPECT_EQ(player.triggerId, GuidePlayer::kAnyZone) << "the last two steps restrict nothing";
  // Index 2 of 4 is not the last step: the zones open one step before IsLastStep turns true.
  EXPECT_FALSE(guide->IsLastStep());
  third->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide, 0.1f);
  EXPECT_TRUE(guide->IsLastStep());
  EXPECT_EQ(player.triggerId, GuidePlayer::kAnyZone);
}

TEST_F(GuideTest, TheLastStepDoneMarksTheLevelThenOffersTheRatingsAndTheStarterBonusFollowsItsClose) {
  game::UnlockableItem* only = MoneyItemAt("Only", 10);
  game::GuideManager* guide = StartGuide({Unlock(only)});
  EXPECT_TRUE(guide->IsDoingSteps());
  // The item opens without payment. That ends the only step, and with it the guide.
  only->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide, 0.04f);
  EXPECT_TRUE(guide->guideAllFinished);
  EXPECT_FALSE(guide->IsDoingSteps());
  EXPECT_TRUE(settings.GetBool(LevelOneGuideDone()));
  // The show is counted as the guide finishes, while the dialog itself is still to come.
  EXPECT_EQ(settings.GetInt("LV_1_RATE_SHOW_TIMES"), 1);
  EXPECT_EQ(player.triggerId, GuidePlayer::kAnyZone);
  EXPECT_TRUE(hud.shownDialogs.empty()) << "the ratings dialog waits half a second";

  // Together with the 0.04 seconds above, this runs well past the half second the offer waits.
  Tick(*guide, 0.6f);
  ASSERT_EQ(hud.shownDialogs.size(), 1u);
  EXPECT_EQ(hud.shownDialogs[0].view, game::UIViews::RatingsDialog);
  EXPECT_EQ(game::RatingsPrompt::lastShowTime, game::RatingsPrompt::Now(world));
  EXPECT_EQ(hud.starterBonusShows, 0);
  // The test plays the closing of the dialog itself: it takes the OnHide callback from the
  // dialog's parameters, makes sure it is present and not empty, and calls it. Until then no
  // starter bonus has been shown.
  const game::UIAction* onHide = hud.shownDialogs[0].parms.Find(game::Const::UIParmKey::OnHide);
  ASSERT_TRUE(onHide && *onHide);
  (*onHide)();
  EXPECT_EQ(hud.starterBonusShows, 1);
}

// A build without the ratings dialog must not cost the player the starter bonus that waits
// for the dialog's close.
TEST_F(GuideTest, WithoutARatingsDialogTheStarterBonusComesAtTheOffer) {
  hud.dialogs.clear();
  game::UnlockableItem* only = MoneyItemAt("Only", 10);
  game::GuideManager* guide = StartGuide({Unlock(only)});
  only->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide, 0.04f);
  ASSERT_TRUE(guide->guideAllFinished);
  // Finishing the guide is not enough: the bonus comes with the offer, after the same delay as the
  // dialog would.
  EXPECT_EQ(hud.starterBonusShows, 0);
  Tick(*guide, 0.6f);
  EXPECT_TRUE(hud.shownDialogs.empty());
  EXPECT_EQ(hud.starterBonusShows, 1);
}

TEST_F(GuideTest, AGuideDoneBeforeNeverStartsAgain) {
  // The flag must be set before StartGuide. The player's id begins as kAnyZone, so the check below
  // fails if a finished guide still closes the zones.
  settings.SetBool(LevelOneGuideDone(), true);
  game::UnlockableItem* only = MoneyItemAt("Only", 10);
  player.triggerId = GuidePlayer::kAnyZone;
  game::GuideManager* guide = StartGuide({Unlock(only)});
  Tick(*guide, 0.2f);
  EXPECT_FALSE(guide->IsDoingSteps());
  EXPECT_EQ(player.triggerId, GuidePlayer::kAnyZone);
  EXPECT_FALSE(hud.guideText);
}

// A step resumed after its item was already bought (the record was written between the unlock
// and the step's end) goes on at once instead of waiting for a payment that cannot come.
TEST_F(GuideTest, AnUnlockStepWhoseItemIsAlreadyBoughtMovesOnAtOnce) {
  game::UnlockableItem* bought = MoneyItemAt("Bought", 10);
  game::UnlockableItem* next = MoneyItemAt("Next", 10);
  userData.SetMONEY(0);
  game::GuideManager* guide = StartGuide({Unlock(bought), Unlock(next), Unlock(next)});
  // Opened after the start but before the first Updater, with no money for the usual condition.
  // The next item stays locked, so the guide must stop at index 1 however many frames follow.
  bought->SetUnlockRemainCount(0, true, false, false);
  Tick(*guide, 0.06f);
  EXPECT_EQ(guide->CurStepIdx(), 1);
}

TEST_F(GuideTest, AHireStepWaitsForThePriceOfItsAmountAndCountsTheHiredKind) {
  auto* shop = MakeItem<TestHireShop>("Kiosk", {0, 0, 5}, [](TestHireShop&) {});
  game::GuideManager* guide = StartGuide({[shop](GuideStep& s) {
                                            s.guideType = GuideType::BuyGuard;
                                            s.destination = &shop->transform();
                                            s.buyItemId = 2;
                                            s.amount = 2;
                                          },
                                          PutHomeless(1)});
  GuideStep* step = guide->CurrentStep();
  // The start alone fills these in, before a Tick: the kind from the table row, the trigger id
  // from the shop at the destination.
  EXPECT_EQ(step->buyItemType, ActType::SquidGuard);
  EXPECT_EQ(step->TargetTriggerId, TestHireShop::kTrigger);
  userData.SetMONEY(199);
  Tick(*guide);
  EXPECT_FALSE(step->Condition()) << "two guards at 100 each";
  userData.SetMONEY(200);
  // The guard already owned is part of the starting count. That count is taken once the money
  // suffices, not at the earlier waiting frame, where it was 0 and two guards would have been
  // enough.
  player.followers[ActType::SquidGuard] = 1;
  Tick(*guide);
  ASSERT_TRUE(step->Condition());
  // Though just one step follows, the guide's first step still names its own zone once its
  // condition holds.
  EXPECT_EQ(player.triggerId, TestHireShop::kTrigger);
  player.followers[ActType::SquidGuard] = 2;
  Tick(*guide);
  EXPECT_FALSE(step->IsFinished());
  // Starting from 1 and hiring 2 gives 3; a total of 2 is a single hire.
  player.followers[ActType::SquidGuard] = 3;
  Tick(*guide);
  EXPECT_TRUE(step->IsFinished());
}

// The hire charges the level's price list; the step must not wait for the table's price, or
// with every zone closed while it waits the player could never earn the difference.
TEST_F(GuideTest, AHireStepWaitsForThePriceTheLevelCharges) {
  auto* blocks = MakeItem<game::GameBlocksManager>("Level", {0, 0, 0}, [](game::GameBlocksManager& b) {
    // Item 2 has the level's own prices here, and the first entry, 20, is what the first guard
    // costs. 19 and 20 both lie below the table's 100, so a step that used the table would fail
    // the second check.
    b.shopItems = {{2, {20, 250}}};
  });
  auto* shop = MakeItem<TestHireShop>("Kiosk", {0, 0, 5}, [blocks](TestHireShop& s) { s.blocks = blocks; });
  game::GuideManager* guide = StartGuide({[shop](GuideStep& s) {
                                            s.guideType = GuideType::BuyGuard;
                                            s.destination = &shop->transform();
                                            s.buyItemId = 2;
                                          },
                                          PutHomeless(1)});
  GuideStep* step = guide->CurrentStep();
  userData.SetMONEY(19);
  Tick(*guide);
  EXPECT_FALSE(step->Condition());
  userData.SetMONEY(20);
  Tick(*guide);
  EXPECT_TRUE(step->Condition()) << "the first guard costs 20 on this level, not the table's 100";
}

TEST_F(GuideTest, AStepWithoutItsFacilityNamesItselfAndWhatIsMissing) {
  // The step is given no unlockableItem. The error is expected from StartGuide itself, as no Tick
  // follows.
  StartGuide({[](GuideStep& s) { s.guideType = GuideType::CollectHomeless; }, PutHomeless(1)});
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"Step:Step_0, ", "unlockableItem"}));
}

TEST_F(GuideTest, TheRecordKeepsTheCurrentStep) {
  player.followers[ActType::HomelessCharacter] = 1;
  game::GuideManager* guide = StartGuide({PutHomeless(1), PutHomeless(1), PutHomeless(1)});
  Tick(*guide);
  player.followers[ActType::HomelessCharacter] = 0;
  Tick(*guide);
  // The whole record is compared, so a further key in it would fail this test too.
  EXPECT_EQ(guide->RecordJsonData(), (nlohmann::json{{"CurStepIdx", 1}}));
}

}  // namespace

namespace {

// Back from the menu on the same showing of the level, the guide starts again from its record
// (here none): a step finished before must guide again, not stand finished for ever.
TEST_F(GuideTest, AGameStartedAgainRunsTheRecordedStepFromItsCondition) {
  player.followers[ActType::HomelessCharacter] = 1;
  game::GuideManager* guide = StartGuide({PutHomeless(1), PutHomeless(1), PutHomeless(1)});
  Tick(*guide);
  player.followers[ActType::HomelessCharacter] = 0;
  Tick(*guide);
  ASSERT_EQ(guide->CurStepIdx(), 1);
  // No record is loaded before this second start, so the guide falls back from index 1 to 0.
  guide->OnStartGame();
  EXPECT_EQ(guide->CurStepIdx(), 0);
  EXPECT_FALSE(hud.guideText) << "the old hint goes";
  // A new count of 2 shows that the start is noted afresh: the drop to 1 finishes the step,
  // whereas measured from the old count of 1 it would be no drop at all.
  player.followers[ActType::HomelessCharacter] = 2;
  Tick(*guide);
  EXPECT_TRUE(guide->CurrentStep()->Condition());
  EXPECT_EQ(guide->CurrentStep()->initOwnItemCount, 2);
  player.followers[ActType::HomelessCharacter] = 1;
  Tick(*guide);
  EXPECT_EQ(guide->CurStepIdx(), 1);
}

}  // namespace
