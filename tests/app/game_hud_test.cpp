/*
 * Plays level 1 through whole host frames and checks what the HUD shows and what it does to money,
 * gems, experience and levels. The fixture swaps in a fake ad network, plays the guide to its end
 * and then subscribes to player events, so a test starts on a HUD that is free to open its panels.
 * Tests drive it by firing player events, calling the HUD directly or clicking widgets by name,
 * then step frames and read widgets, stored user data, and the ads and events recorded in the
 * fixture. Those records grow during a test, so they are cleared just before the action being
 * measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree_walk.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/procedure_manager.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/ads/ad_component.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/data/events/player_event_args.h"
#include "game/data/upgrade_shop_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/util/valuer.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"
#include "list_price_shop.h"

namespace {

using game_test::kDt;

// An ad network that answers at once: rewarded ads are ready or not as the test says and grant
// their reward when shown; interstitial requests are counted.
struct FakeAds {
  // Read again at each query, so a test can change it at any time; it has to be false before the
  // dialog opens for the ad button to come up disabled.
  bool ready = true;
  // With false, a rewarded ad is still recorded as requested but its reward callback is not run,
  // as when a player leaves the ad early.
  bool grant = true;
  // Filled before the grant check, so it counts requests rather than rewards paid.
  std::vector<game::ADTriggerPoint> rewarded;
  std::vector<game::ADTriggerPoint> interstitials;
};

// Level 1 with its guide played through, the HUD open, ads answered by FakeAds.
class HudTest : public ::testing::Test {
 protected:
  // The worker offer, id 3, is the third of the level's four offers.
  static constexpr int kWorkerRow = 2;
  // Offer ids start at 1 and rows at 0, so offer 3 sits at row 2, and its click name is
  // "HireRow_3".
  static constexpr int kWorkerOffer = 3;
  // Order matters here: the ad network goes in before the host exists, so ads asked for while the
  // guide plays already reach the fake, and the event subscription comes last, so nothing the
  // guide fired ends up in `fired`.
  void SetUp() override {
    // The three callbacks answer, in turn, whether an ad is ready, a request for a rewarded ad and
    // a request for an interstitial. They capture the fixture, so they must be taken out again
    // before it is destroyed.
    game::HudAds::SetNetwork({[this] { return ads.ready; },
                              [this](game::ADTriggerPoint p, std::function<void()> onRewarded) {
                                // Recorded before the reward runs, so the request is already
                                // listed if the reward's code leads to further calls.
                                ads.rewarded.push_back(p);
                                if (ads.grant && onRewarded) onRewarded();
                              },
                              [this](game::ADTriggerPoint p) { ads.interstitials.push_back(p); }});
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    // The guide may have asked for ads of its own; tests that count requests need to start from
    // zero.
    ads.rewarded.clear();
    ads.interstitials.clear();
    Run(0.5f);
    hud = game::GameUIForm::Instance;
    ASSERT_NE(hud, nullptr);
    // Tests dereference these without checking, so a missing widget stops here with a plain
    // failure instead of a crash later.
    ASSERT_TRUE(hud->upgradePanel && hud->upgradeContent && hud->expLevelText && hud->diamondText);
    ASSERT_NE(game::LevelEntity::Instance, nullptr);
    events =
        game::GF::Event->Subscribe<game::PlayerEventArgs>([this](const void* sender, const game::PlayerEventArgs& e) {
          // The sender is kept beside the type because one test checks through which shop a
          // purchase went.
          fired.push_back({sender, e.EventType});
        });
  }
  // Runs even when SetUp stopped halfway, hence the check that the event component exists. The
  // subscription is dropped while the host still lives, and the network is emptied after the host
  // is gone, so that nothing the host does while shutting down meets callbacks of a dead fixture.
  void TearDown() override {
    if (game::GF::Event) game::GF::Event->Unsubscribe(events);
    host.reset();
    game::HudAds::SetNetwork({});
  }
  // Steps whole frames, so the time played is rounded up to the next multiple of kDt. Tests that
  // check timing leave a margin for this.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Counts events of one type since `fired` was last cleared, whoever sent them; each comparison
  // adds 1 or 0.
  int Fired(game::PlayerEventType type) const {
    int n = 0;
    for (auto& [sender, kind] : fired) n += kind == static_cast<int>(type);
    return n;
  }
  // A game room of level 1 given a third upgrade line (its waiting line), as larger rooms have.
  game::UpgradableUnlockable* FacilityWithThreeLines() const {
    for (auto* item :
         game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::UpgradableUnlockable>(true)) {
      if (item->upgradeShopTable.count(3) == 0 || item->upgradeShopTable.count(5) == 0) continue;
      item->upgradeShopTable[4] = {{0, 2, 0}, {60, 3, 0}, {90, 4, 0}, {140, 5, 0}};
      const auto* table = game::GF::DataTable->GetDataTable<game::UpgradeShopTable>();
      item->UpgradeShopRows = {table->GetDataRow(3), table->GetDataRow(4), table->GetDataRow(5)};
      item->SetLevel(4, 0);
      return item;
    }
    return nullptr;
  }
  // Sends the event that opens or closes the upgrade panel instead of walking the player, with the
  // facility as sender so that the HUD knows whose lines to show. The frame afterwards lets the
  // HUD react before the caller looks. Closing takes longer than this one frame, because the panel
  // slides out.
  void StandOnPad(game::UpgradableUnlockable& item, bool on) {
    game::GF::Event->Fire(&item, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerUpgradePanel, on));
    host->Frame(kDt);
  }
  engine::GameObject& Row(int i) const { return hud->upgradeContent->GetChild(i)->gameObject(); }
  static std::string TextAt(engine::GameObject& row, std::string_view path) {
    engine::GameObject* child = row.Find(path);
    auto* label = child ? child->GetComponent<engine::ui::Text>() : nullptr;
    return label ? label->text : "<none>";
  }
  // Looks at the whole chain of parents, so a child that is active under a hidden parent counts as
  // hidden. A path that does not exist counts as hidden too, so a renamed child satisfies a check
  // for false.
  static bool ShownAt(engine::GameObject& row, std::string_view path) {
    engine::GameObject* child = row.Find(path);
    return child && child->activeInHierarchy();
  }
  // Finds the first running component of the type, or null. Tests use it to get hold of an open
  // dialog and to see that one has closed.
  template <class T>
  T* Running() const {
    for (engine::Component* c : host->world().runningComponents()) {
      if (auto* found = dynamic_cast<T*>(c)) return found;
    }
    return nullptr;
  }

  FakeAds ads;
  // Declared before the host, so it is destroyed after it and the save folder outlives the game
  // that uses it.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::GameUIForm* hud = nullptr;
  framework::EventSubscription events;
  // The sender pointers are compared for identity and not dereferenced, so they may point to
  // anything a test used as a sender.
  std::vector<std::pair<const void*, int>> fired;
};

// Puts the three lines in three states, at the top, at level 2 and at level 0, so that one opening
// of the panel shows a finished row beside two that still have a price.
TEST_F(HudTest, OneRowPerUpgradeLineShowsMaxOrItsPriceAndTheSpareRowStaysHidden) {
  game::UpgradableUnlockable* item = FacilityWithThreeLines();
  ASSERT_NE(item, nullptr);
  const int first = item->UpgradeShopRows[0]->Id, second = item->UpgradeShopRows[1]->Id,
            third = item->UpgradeShopRows[2]->Id;
  // Levels count from 0, so the top level is one less than the number of level rows.
  item->SetLevel(first, static_cast<int>(item->GetLevelRows(first)->size()) - 1);
  item->SetLevel(second, 2);
  item->SetLevel(third, 0);
  game::GF::UserData->SetMONEY(0);
  StandOnPad(*item, true);
  ASSERT_TRUE(hud->upgradePanel->gameObject().activeSelf());

  EXPECT_EQ(TextAt(Row(0), "Bottom/MoneyBtn/Label"), "MAX");
  EXPECT_TRUE(ShownAt(Row(0), "Bottom/MoneyBtn/Label"));
  EXPECT_FALSE(ShownAt(Row(0), "Bottom/MoneyBtn/MoneyBar"));
  EXPECT_EQ(TextAt(Row(0), "Bottom/Description"), "MAX LEVEL");
  EXPECT_FALSE(Row(0).GetComponent<engine::ui::Button>()->enabled());
  EXPECT_FALSE(Row(0).Find("Bottom/MoneyBtn")->GetComponent<engine::ui::Image>()->enabled())
      << "MAX reads as a label, without a button's face";
  // Pairs the row's position in the panel with the id of its line, since the two differ: row 1
  // shows `second` and row 2 shows `third`.
  struct Priced {
    int row, id;
  };
  for (Priced p : {Priced{1, second}, Priced{2, third}}) {
    SCOPED_TRACE(p.row);
    // The expected price is asked of the facility for the next level, so the check follows the
    // level set above and does not depend on fixed amounts.
    int price = item->GetUpgradePrice(item->GetNextLevelRow(p.id)->Price);
    EXPECT_EQ(TextAt(Row(p.row), "Bottom/MoneyBtn/MoneyBar/Label"), game::Valuer::ToCoins(price));
    EXPECT_FALSE(ShownAt(Row(p.row), "Bottom/MoneyBtn/Label"));
    // Nothing is affordable with no money: greyed and not clickable.
    EXPECT_TRUE(ShownAt(Row(p.row), "Bottom/MoneyBtn/GreyImg"));
    // Later siblings are drawn over earlier ones, so the grey image needs the lower index.
    EXPECT_LT(Row(p.row).Find("Bottom/MoneyBtn/GreyImg")->GetSiblingIndex(),
              Row(p.row).Find("Bottom/MoneyBtn/MoneyBar")->GetSiblingIndex())
        << "the price reads on the grey, not through it";
    EXPECT_FALSE(Row(p.row).GetComponent<engine::ui::Button>()->enabled());
    EXPECT_FALSE(ShownAt(Row(p.row), "Bottom/DiamondBtn"));
  }
  // The panel holds a fourth row, which a facility with three lines has no use for.
  EXPECT_FALSE(Row(3).activeSelf());

  // Money arriving makes the rows affordable without reopening the panel.
  game::GF::UserData->SetMONEY(1000000);
  // No event is fired here: stepping frames after the balance changes has to be enough for the
  // rows to refresh.
  Run(0.1f);
  EXPECT_FALSE(ShownAt(Row(1), "Bottom/MoneyBtn/GreyImg"));
  EXPECT_TRUE(Row(1).GetComponent<engine::ui::Button>()->enabled());
}

// After a level bought with money the player cannot afford the next one: the row pressed last
// alone offers a free upgrade, once, unless another row of the facility already offers one; a
// level the player got for an ad offers nothing new.
TEST_F(HudTest, AnUnaffordableNextLevelOffersThePressedRowForAnAdOnlyWhenNoOtherRowDoes) {
  game::UpgradableUnlockable* item = FacilityWithThreeLines();
  ASSERT_NE(item, nullptr);
  const int first = item->UpgradeShopRows[0]->Id, second = item->UpgradeShopRows[1]->Id;
  struct Case {
    const char* name;
    bool otherOffer;
    bool byAd;
    bool offered;
  };
  // The first case is the plain one and gets the offer. The other two each change one condition,
  // another row's standing offer or a level got by ad, and either is enough to prevent it.
  for (Case c : {Case{"bought", false, false, true}, Case{"another row offers", true, false, false},
                 Case{"got for an ad", false, true, false}}) {
    SCOPED_TRACE(c.name);
    // Offers are kept as settings per line, so both flags are set anew here; otherwise the offer
    // made in the first case would still stand in the next.
    game::GF::Setting->SetBool(item->UpgradeByAdKey(first), c.otherOffer);
    game::GF::Setting->RemoveSetting(item->UpgradeByAdKey(second));
    game::GF::UserData->SetMONEY(0);
    StandOnPad(*item, true);
    fired.clear();
    hud->OnClickUpgradeShopItem(second);  // too little money: no level, but the press is noted
    Run(0.1f);
    // Fired by hand in place of a real purchase, so the level stays the same and `byAd` alone
    // tells the HUD how the level was got.
    game::GF::Event->Fire(item, game::PlayerEventArgs::Fill(game::PlayerEventType::NotifyFreshUpgradeView, c.byAd));
    Run(0.1f);
    EXPECT_EQ(game::GF::Setting->GetBool(item->UpgradeByAdKey(second)), c.offered);
    EXPECT_EQ(Fired(game::PlayerEventType::UpgradeByAd), c.offered ? 1 : 0);
    EXPECT_EQ(ShownAt(Row(1), "Bottom/DiamondBtn"), c.offered);
    if (c.offered) {
      EXPECT_EQ(TextAt(Row(1), "Bottom/MoneyBtn/Label"), "<size=32><sprite name=AD></size><size=30>Free</size>");
      EXPECT_EQ(Row(1).rectTransform()->sizeDelta(), engine::Vector2(264, 447));
    }
    // Closes the panel and waits for it to slide out, so the next case starts from a fresh
    // opening.
    StandOnPad(*item, false);
    Run(1);
  }
}

TEST_F(HudTest, APanelOpeningWithAFreeOfferReportsItsPopOnce) {
  game::UpgradableUnlockable* item = FacilityWithThreeLines();
  ASSERT_NE(item, nullptr);
  // Counted from here: the guide played through may have met offers of its own (a full dorm's, the
  // starter bonus at its end).
  auto adsEvents = [] {
    // The counts have an entry for a name once it has been sent, so a missing "Ads" is read as
    // zero.
    const auto& counts = game::GF::AD->sentEventCounts();
    auto it = counts.find("Ads");
    return it == counts.end() ? 0 : it->second;
  };
  const int before = adsEvents();
  // The difference from the starting count, so events sent before the panel opens don't matter.
  auto pops = [&] { return adsEvents() - before; };
  game::GF::UserData->SetMONEY(0);
  StandOnPad(*item, true);
  EXPECT_EQ(pops(), 0);  // no row offers anything
  StandOnPad(*item, false);
  Run(1);
  // Sets the stored flag directly, which stands for an offer made earlier that the panel finds on
  // opening.
  game::GF::Setting->SetBool(item->UpgradeByAdKey(item->UpgradeShopRows[2]->Id), true);
  StandOnPad(*item, true);
  EXPECT_EQ(pops(), 1);
  EXPECT_TRUE(ShownAt(Row(2), "Bottom/DiamondBtn"));
}

TEST_F(HudTest, TheGemUpgradeTakesFiftyGemsAndNeedsThemAll) {
  game::UpgradableUnlockable* item = FacilityWithThreeLines();
  ASSERT_NE(item, nullptr);
  const int id = item->UpgradeShopRows[1]->Id;
  // The gem upgrade is given just a line id, so the panel has to be open for the HUD to know which
  // facility is meant.
  StandOnPad(*item, true);
  struct Case {
    int gems, gemsAfter;
    bool upgraded;
  };
  // One gem short changes nothing: 49 stay 49 and the level holds. With exactly 50, the gems drop
  // to 0 and the level rises by one.
  for (Case c : {Case{49, 49, false}, Case{50, 0, true}}) {
    SCOPED_TRACE(c.gems);
    game::GF::UserData->SetDIAMOND(c.gems);
    int level = item->GetLevel(id);
    fired.clear();
    hud->UpgradeByDiamond(id);
    Run(0.1f);
    EXPECT_EQ(game::GF::UserData->DIAMOND(), c.gemsAfter);
    EXPECT_EQ(Fired(game::PlayerEventType::UpgradeByDiamond), c.upgraded ? 1 : 0);
    EXPECT_EQ(item->GetLevel(id), level + (c.upgraded ? 1 : 0));
  }
}

TEST_F(HudTest, ClosingTheUpgradePanelAsksForAnInterstitialOnlyAfterSpending) {
  game::UpgradableUnlockable* item = FacilityWithThreeLines();
  ASSERT_NE(item, nullptr);
  for (bool spent : {false, true}) {
    SCOPED_TRACE(spent);
    ads.interstitials.clear();
    game::GF::UserData->SetMONEY(5000);
    StandOnPad(*item, true);
    // Nothing is bought: the balance falling from 5000 to 4000 while the panel is open is what
    // counts as spending.
    if (spent) game::GF::UserData->SetMONEY(4000);
    StandOnPad(*item, false);
    EXPECT_TRUE(ads.interstitials.empty());  // not before the panel has slid out
    Run(1.5f);
    EXPECT_FALSE(hud->upgradePanel->gameObject().activeSelf());
    EXPECT_EQ(ads.interstitials.size(), spent ? 1u : 0u);
  }
}

// Builds its own host because HudTest plays the guide through in SetUp, and this test needs it
// still running.
TEST(HudGuideTest, WhileTheFirstGuideRunsNoPadOpensThePanelUntilItsLastStep) {
  TempFolder save;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game::GuideManager* guide = game::LevelEntity::Instance->Guide();
  ASSERT_TRUE(guide && guide->IsDoingSteps());
  auto* stop = dynamic_cast<game::UpgradableUnlockable*>(game_test::LevelItem("Blocks/Block_1/BusStop_1"));
  ASSERT_NE(stop, nullptr);
  auto standOnPad = [&](bool on) {
    game::GF::Event->Fire(stop, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerUpgradePanel, on));
    game_test::Frames(host, 1);
  };
  game::GameUIForm* hud = game::GameUIForm::Instance;
  standOnPad(true);
  EXPECT_FALSE(hud->upgradePanel->gameObject().activeSelf());
  // Steps off first, so that the next step onto the pad is a new one rather than a repeat.
  standOnPad(false);
  // Jumps to the last step by index instead of playing the ones before it.
  guide->SetCurStepIdx(static_cast<int>(guide->guideSteps.size()) - 1);
  standOnPad(true);
  EXPECT_TRUE(hud->upgradePanel->gameObject().activeSelf());
}

// The hire panel shows what the shop will charge, not the list price.
TEST_F(HudTest, TheHirePanelShowsTheShopsOwnPrice) {
  // Charges twice the raw price, so a panel that showed the list price would fail the check.
  struct DoublePriceShop : game_test::ListPriceShop {
    int GetItemPrice(int rawPrice) const override { return 2 * rawPrice; }
  } shop;
  game::GF::Event->Fire(&shop, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerShopPanel, true));
  Run(0.5f);
  engine::GameObject& worker = hud->shopContent->GetChild(kWorkerRow)->gameObject();
  // Read from the level's block manager, which knows nothing of this shop; the doubling has to
  // come from the panel asking the sender.
  const int listed = game::LevelEntity::Instance->BlocksManager()->GetItemPrice(kWorkerOffer);
  EXPECT_EQ(TextAt(worker, "Toggle/MoneyBar/Label"), game::Valuer::ToCoins(2 * listed));
}

// With a stop, a dorm and a room open, the panel lists every offer of the level in id order,
// the worker among them, and a row's press buys through the shop that opened the panel.
TEST_F(HudTest, TheHirePanelShowsTheShopsOffersAndBuysThroughTheShop) {
  const int shop = 0;  // stands for the employee kiosk that sends the panel event
  game::GF::Event->Fire(&shop, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerShopPanel, true));
  Run(0.5f);
  ASSERT_TRUE(hud->shopPanel->gameObject().activeSelf());
  struct Row {
    const char* title;
    const char* icon;
  };
  const Row rows[] = {{"3 Followers", "<sprite name=HomelessCharacter>"},
                      {"Guard", "<sprite name=SquidGuard>"},
                      {"Worker", "<sprite name=Recruiter>"},
                      {"3 Participants", "<sprite name=Participant>"}};
  ASSERT_EQ(hud->shopContent->childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& row = hud->shopContent->GetChild(i)->gameObject();
    EXPECT_TRUE(row.activeSelf()) << i;
    EXPECT_EQ(TextAt(row, "Title"), rows[i].title) << i;
    EXPECT_EQ(TextAt(row, "Icon"), rows[i].icon) << i;
  }
  engine::GameObject& worker = hud->shopContent->GetChild(kWorkerRow)->gameObject();
  EXPECT_TRUE(ShownAt(worker, "Toggle/MoneyBar"));
  // This sender sets no price of its own, so the level's list price is expected, unlike with the
  // doubling shop above.
  EXPECT_EQ(TextAt(worker, "Toggle/MoneyBar/Label"),
            game::Valuer::ToCoins(game::LevelEntity::Instance->BlocksManager()->GetItemPrice(kWorkerOffer)));

  fired.clear();
  ASSERT_TRUE(host->inputDriver().Click("HireRow_3"));
  Run(0.2f);
  ASSERT_EQ(Fired(game::PlayerEventType::BuyFollower), 1);
  auto bought = std::find_if(fired.begin(), fired.end(),
                             [](auto& f) { return f.second == static_cast<int>(game::PlayerEventType::BuyFollower); });
  // The purchase has to carry the same sender that opened the panel, which ties the press to that
  // shop.
  EXPECT_EQ(bought->first, &shop);

  game::GF::Event->Fire(&shop, game::PlayerEventArgs::Fill(game::PlayerEventType::TriggerShopPanel, false));
  Run(1);
  EXPECT_FALSE(hud->shopPanel->gameObject().activeSelf());
  // The sender is a local of this test, so the HUD must let go of its address once the panel is
  // closed.
  EXPECT_EQ(hud->targetShop, nullptr);
}

// The dots that fly are the smallest of the dots asked for, the award and the cap of thirty. With
// 50 asked for 120 points, thirty fly with one point each and the other 90 follow; with 5 asked
// for 12, five fly and 7 follow.
TEST_F(HudTest, DotsCarryOnePointEachUpToThirtyAndTheBarGainsExactlyTheAward) {
  struct Case {
    int dotsAsked;
    int award;
    int dotsFlying;
  };
  const Case cases[] = {
      {40, 10, 10},  // below the cap: a dot a point, none over-paid
      {40, game::GameUIForm::kMaxExpDots, game::GameUIForm::kMaxExpDots},  // at the cap
      {50, 120, game::GameUIForm::kMaxExpDots},                            // above: thirty dots, the rest on arrival
      {5, 12, 5},                                                          // fewer dots asked than points
      {40, 1, 1},
      {40, 0, 0},
  };
  // A maximum far above the largest award of 120 keeps the bar from filling, since a level-up
  // would take points out of curLevelExp and open a dialog.
  hud->expLevelArray = {100000};
  hud->curLevelMax = 100000;
  // Dots in the air are direct children of the HUD, found by name, and they are gone once they
  // have landed.
  auto flying = [this] {
    int dots = 0;
    for (int i = 0; i < hud->gameObject().childCount(); ++i) dots += hud->gameObject().GetChild(i)->name() == "ExpDot";
    return dots;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dotsAsked << " dots for " << c.award);
    hud->curLevelExp = 0;
    hud->AddExpDot(c.dotsAsked, c.award, engine::Vector3(0), 0.25f, nullptr, 0.25f, 0.5f, false);
    EXPECT_EQ(flying(), c.dotsFlying);
    Run(0.55f);
    // Both parts are summed because a landed point waits in growExp before the bar takes it in.
    EXPECT_EQ(hud->curLevelExp + hud->growExp, 0);  // still on their way
    Run(3);
    EXPECT_EQ(hud->curLevelExp, c.award);
    EXPECT_EQ(hud->growExp, 0);
    EXPECT_EQ(flying(), 0);
  }
}

// The counter reads as short as "4.45K" and as long as the largest amount: the text must end
// before the "+" beside it, never run under it.
TEST_F(HudTest, TheMoneyTextEndsBeforeItsPlusButtonAtEveryLength) {
  engine::ui::Text* label = hud->moneyText.get();
  ASSERT_NE(label, nullptr);
  engine::GameObject* plus = label->gameObject().parent()->Find("AddMoney");
  ASSERT_NE(plus, nullptr);
  const auto* canvas = label->gameObject().GetComponentInParent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  constexpr float kClearance = 4;
  // Runs from a short amount to the largest an int can hold, as the width of the shortened text
  // does not simply grow with the number.
  for (int money : {4450, 99999, 1234567, 123456789, std::numeric_limits<int>::max()}) {
    game::GF::UserData->SetMONEY(money);
    Run(0.5f);
    // Makes sure the counter has reached its final text, so the width measured below belongs to
    // this amount.
    ASSERT_EQ(label->text, game::Valuer::ToCoins(money));
    // Both rectangles are converted to canvas space, because positions under different parents
    // can't be compared directly.
    const engine::Rect text = engine::ui::RectInCanvas(*label->gameObject().rectTransform(), *canvas);
    const engine::Rect button = engine::ui::RectInCanvas(*plus->rectTransform(), *canvas);
    // The right end is the left edge plus the width the text itself needs (axis 0), not the width
    // of its box, which says nothing about where the letters stop.
    EXPECT_LE(text.x + label->PreferredSize(0), button.x - kClearance) << label->text;
  }
}

// Each pill names its kind with an icon; a kind the player has none of is faded, not hidden.
TEST_F(HudTest, FollowerPillsOfKindsThePlayerHasNoneOfAreFaded) {
  // One kind has followers and one is given as zero. A shown kind that is missing from the map is
  // expected to fade like the zero one.
  hud->RefreshFollowerAmount({{game::ActType::HomelessCharacter, 3}, {game::ActType::Recruiter, 0}});
  // The two lists are read by the same index below, so their lengths have to match.
  ASSERT_EQ(hud->followerAmountTextArr.size(), hud->showFollowers.size());
  for (std::size_t i = 0; i < hud->showFollowers.size(); ++i) {
    engine::ui::Text* label = hud->followerAmountTextArr[i].get();
    ASSERT_NE(label, nullptr);
    const bool has = hud->showFollowers[i] == game::ActType::HomelessCharacter;
    EXPECT_NE(label->text.find("<sprite name="), std::string::npos) << label->text;
    const auto* pill = label->gameObject().parent()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(pill, nullptr);
    if (has) {
      EXPECT_EQ(pill->alpha, 1) << label->text;
    } else {
      EXPECT_LT(pill->alpha, 1) << label->text;
      EXPECT_GT(pill->alpha, 0.3f) << label->text << " stays readable";
    }
  }
}

// Checks the length of a fill from both sides, 0.08 s before and after the expected end: 3 points
// still run at 0.22 s and are done by 0.38 s, while 100 points still run at 0.52 s and are done by
// 0.68 s.
TEST_F(HudTest, AShortFillTakesHalfTheTime) {
  struct Case {
    int amount;
    float seconds;
  };
  for (Case c : {Case{3, 0.3f}, Case{100, 0.6f}}) {
    SCOPED_TRACE(c.amount);
    hud->expLevelArray = {100000};
    hud->curLevelMax = 100000;
    hud->AddExp(c.amount);
    Run(c.seconds - 0.08f);
    EXPECT_TRUE(hud->isAddingExp);
    Run(0.16f);
    EXPECT_FALSE(hud->isAddingExp);
    EXPECT_EQ(hud->growExp, 0);
  }
}

TEST_F(HudTest, AFullBarRaisesTheLevelOnceOpensTheDialogAndCarriesTheRest) {
  hud->expLevelArray = {800};
  hud->curLevelMax = 800;
  // Ten points short of the maximum: the 25 added below fill the bar and leave 790 + 25 - 800 = 15
  // for the next level.
  hud->curLevelExp = 790;
  int level = hud->curLevel;
  int mapLevels = game::GF::UserData->Exp_GetCurMapLevel(hud->curMapId);
  int money = game::GF::UserData->MONEY(), gems = game::GF::UserData->DIAMOND();
  hud->AddExp(25);
  Run(1);
  EXPECT_EQ(hud->curLevel, level + 1);
  EXPECT_TRUE(hud->isLevelUpDialogShown);
  EXPECT_EQ(game::GF::UserData->Exp_GetCurMapLevel(hud->curMapId), mapLevels + 1);
  EXPECT_EQ(game::GF::UserData->Exp_CurLevel(), level + 1);
  game::LevelUpDialog* dialog = Running<game::LevelUpDialog>();
  ASSERT_NE(dialog, nullptr);
  // The level shown on the bar waits for the dialog, and so does what arrives meanwhile.
  EXPECT_EQ(hud->expLevelText->text, std::to_string(level));
  // Taken as a baseline, because part of the award may still be waiting here; the 7 points added
  // next have to pile on top of it untouched.
  int waiting = hud->growExp;
  hud->AddExp(7);
  Run(0.5f);
  EXPECT_EQ(hud->growExp, waiting + 7);
  // The dialog's buttons appear after its star animation, so a click before that would find
  // nothing to press.
  Run(3);
  ASSERT_TRUE(host->inputDriver().Click("CLOSE"));
  Run(1);
  EXPECT_FALSE(hud->isLevelUpDialogShown);
  // 15 carried over from the full bar plus the 7 that arrived while the dialog was open.
  EXPECT_EQ(hud->curLevelExp, 15 + 7);
  EXPECT_EQ(hud->curLevel, level + 1);
  EXPECT_EQ(hud->expLevelText->text, std::to_string(level + 1));
  // Which reward is given depends on the map level, so both balances are checked: one grows by the
  // dialog's count and the other stays as it was.
  bool gemReward = dialog->addType == "diamond";
  EXPECT_EQ(game::GF::UserData->MONEY() - money, gemReward ? 0 : dialog->addCount);
  EXPECT_EQ(game::GF::UserData->DIAMOND() - gems, gemReward ? dialog->addCount : 0);
}

// The level-up dialog pauses the game; the HUD runs on real time, so dots already in the air
// land and wait in the growing experience instead of hanging where the dialog found them.
TEST_F(HudTest, DotsInFlightWhenTheLevelUpDialogOpensLandWhileItIsOpen) {
  hud->expLevelArray = {800};
  hud->curLevelMax = 800;
  hud->curLevelExp = 795;
  // The dots set off before the bar is filled, so that they are in the air when the dialog opens.
  // The 10 points added next take the bar from 795 past 800 and raise the level.
  hud->AddExpDot(30, 30, engine::Vector3(0), 0.25f, nullptr, 0.25f, 0.5f, false);
  hud->AddExp(10);
  // Stops at the frame where the dialog appears, with 2 s as the limit; running a fixed time could
  // let the dots land first.
  for (float t = 0; t < 2 && !hud->isLevelUpDialogShown; t += kDt) host->Frame(kDt);
  ASSERT_TRUE(hud->isLevelUpDialogShown);
  Run(0.1f);
  ASSERT_EQ(host->world().time().timeScale, 0) << "the dialog pauses the game";
  // No dot may have landed by now: one already counted in this baseline would leave the sum below
  // short of the full 30.
  const int waiting = hud->growExp;
  Run(2);
  EXPECT_TRUE(hud->isLevelUpDialogShown);
  EXPECT_EQ(hud->growExp, waiting + 30) << "every dot landed while the dialog stayed open";
  int inTheAir = 0;
  for (const auto& child : hud->gameObject().children()) inTheAir += child->name() == "ExpDot";
  EXPECT_EQ(inTheAir, 0);
}

// Map levels start at 1 and indexes at 0. With four kinds, level 2 gives index 1, and past the
// table level 5 gives 2 and level 6 gives 3, the last two in turn. With two kinds the whole table
// alternates.
TEST(HudRewardKindTest, BeyondTheTableTheLastTwoKindsAlternate) {
  struct Case {
    int mapLevel, index;
  };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{4, 1}, Case{5, 0}}) {
    EXPECT_EQ(game::GameUIForm::RewardKindIndex(c.mapLevel, 2), c.index) << c.mapLevel;
  }
  EXPECT_EQ(game::GameUIForm::RewardKindIndex(2, 4), 1);
  EXPECT_EQ(game::GameUIForm::RewardKindIndex(5, 4), 2);
  EXPECT_EQ(game::GameUIForm::RewardKindIndex(6, 4), 3);
}

TEST_F(HudTest, GemsFlyIntoTheCounterOneByOneAndTheRestAtTheEnd) {
  struct Case {
    int flying;
    int award;
  };
  // More gems asked to fly than given must not pay the flights.
  for (Case c : {Case{3, 10}, Case{5, 2}}) {
    SCOPED_TRACE(testing::Message() << c.flying << " gems for " << c.award);
    int gems = game::GF::UserData->DIAMOND();
    hud->AddDiamond(c.flying, c.award, engine::Vector3(0), 0.25f, nullptr, 0.25f, 0.5f, false);
    Run(0.3f);
    // After 0.3 s the gems are still flying, and the balance must not be paid in advance.
    EXPECT_EQ(game::GF::UserData->DIAMOND(), gems);
    Run(2);
    EXPECT_EQ(game::GF::UserData->DIAMOND(), gems + c.award);
    EXPECT_EQ(hud->diamondText->text, game::Valuer::ToCoins(gems + c.award));
  }
}

// --- the level-up dialog ---

class LevelUpDialogTest : public HudTest {
 protected:
  // Opens the dialog directly with a chosen reward, without filling the bar, and returns null if
  // it is not running shortly afterwards.
  game::LevelUpDialog* Open(std::string type, int count) {
    game::UIExtension::ShowDialog(game::UIViews::LevelUpDialog, {game::LevelUpDialog::Params::AddType(std::move(type)),
                                                                 game::LevelUpDialog::Params::AddCount(count)});
    Run(0.2f);
    return Running<game::LevelUpDialog>();
  }
};

TEST_F(LevelUpDialogTest, TakingThePlainRewardAddsItAfterTheStarHasShown) {
  int money = game::GF::UserData->MONEY();
  game::LevelUpDialog* dialog = Open("money", 30);
  ASSERT_NE(dialog, nullptr);
  // The buttons come once the star has done its turn.
  EXPECT_FALSE(dialog->skipBtn->gameObject().activeInHierarchy());
  EXPECT_FALSE(dialog->adsBtn->gameObject().activeInHierarchy());
  Run(3.5f);
  EXPECT_TRUE(dialog->skipBtn->gameObject().activeInHierarchy());
  EXPECT_EQ(dialog->skipText->text, "Get 30 <size=52><sprite name=CashStack_" +
                                        std::to_string(game::GF::UserData->GetMoneyStyleId()) + "></size>");
  // "CLOSE" is the button for the plain reward: it pays the 30 and closes the dialog without an
  // ad.
  ASSERT_TRUE(host->inputDriver().Click("CLOSE"));
  Run(0.5f);
  EXPECT_EQ(game::GF::UserData->MONEY(), money + 30);
  EXPECT_EQ(Running<game::LevelUpDialog>(), nullptr);
}

TEST_F(LevelUpDialogTest, TheAdRewardIsMultipliedByWhereThePointerStopped) {
  struct Case {
    float angle;
    int reward;
  };
  // Each reward is 30 times the factor under the pointer: 5 degrees gives 5, so 150; -33 gives 2,
  // so 60; -20 gives 3, so 90; 15 gives 4, so 120.
  for (Case c : {Case{5, 150}, Case{-33, 60}, Case{-20, 90}, Case{15, 120}}) {
    SCOPED_TRACE(c.angle);
    int gems = game::GF::UserData->DIAMOND();
    game::LevelUpDialog* dialog = Open("diamond", 30);
    ASSERT_NE(dialog, nullptr);
    Run(3.5f);
    // The pointer swings by a tween, which would move it off the chosen angle before the click.
    dialog->rollTween.Pause();
    dialog->SetRollAngle(c.angle);
    ASSERT_TRUE(host->inputDriver().Click("ADS"));
    Run(0.2f);
    EXPECT_TRUE(ads.rewarded.empty());  // the ad comes 0.3 s after the stop
    Run(0.5f);
    ASSERT_EQ(ads.rewarded.size(), 1u);
    EXPECT_EQ(ads.rewarded.front(), game::ADTriggerPoint::LevelUp);
    EXPECT_EQ(game::GF::UserData->DIAMOND(), gems + c.reward);
    // Emptied so that the next case again expects exactly one request, and followed by a wait that
    // lets this dialog finish before another opens.
    ads.rewarded.clear();
    Run(0.5f);
  }
}

TEST_F(LevelUpDialogTest, WithoutARewardTheDialogStaysWithThePointerStopped) {
  // The ad is requested, but its reward callback is not run.
  ads.grant = false;
  int money = game::GF::UserData->MONEY();
  game::LevelUpDialog* dialog = Open("money", 30);
  ASSERT_NE(dialog, nullptr);
  Run(3.5f);
  ASSERT_TRUE(host->inputDriver().Click("ADS"));
  Run(1);
  // Sampled well after the ad's delay; the exact comparison half a second later shows that the
  // pointer has not started to swing again.
  float stopped = dialog->rollAngle();
  Run(0.5f);
  EXPECT_EQ(dialog->rollAngle(), stopped);
  EXPECT_EQ(Running<game::LevelUpDialog>(), dialog);
  EXPECT_EQ(game::GF::UserData->MONEY(), money);
}

TEST_F(LevelUpDialogTest, WithNoAdReadyTheAdButtonShowsButCannotBePressed) {
  // Set before the dialog opens, so the button is already built without an ad to offer.
  ads.ready = false;
  game::LevelUpDialog* dialog = Open("money", 30);
  ASSERT_NE(dialog, nullptr);
  Run(3.5f);
  EXPECT_TRUE(dialog->adsBtn->gameObject().activeInHierarchy());
  EXPECT_FALSE(dialog->adsBtn->interactable);
}

// The factor falls with the distance from the middle, whichever side the pointer is on: 5 up to
// 9.4 degrees, 4 from 9.5, 3 from 19.5 and 2 from 30. The cases sit close to both sides of each
// step.
TEST(LevelUpMultiplierTest, TheScaleUnderThePointer) {
  struct Case {
    float angle;
    int multi;
  };
  for (Case c : {Case{0, 5}, Case{-9.4f, 5}, Case{9.5f, 4}, Case{-19.4f, 4}, Case{19.5f, 3}, Case{29.9f, 3},
                 Case{-30, 2}, Case{35, 2}}) {
    EXPECT_EQ(game::LevelUpDialog::MultiplierAt(c.angle), c.multi) << c.angle;
  }
}

}  // namespace
