/*
 * Plays level 1 to check when the guard with the hire offer turns up, what a refusal or an
 * acceptance leads to, and what keeps him away. Launch writes a trip count into the save before
 * the host starts, and Trip then adds to it by calling the blocks manager's two checkpoints
 * directly. The counts are chosen around 20, the trip that sends him. Visits run on game time, so
 * the tests step the host and look up the guard and his dialog afresh after each wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/ads_guard_entity.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/ui/guard_hire_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/ground_plane.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game::GF;

using game_test::kDt;
constexpr const char* kTrips = "XUnlockTimes_Level_1";

// Level 1 on a fresh save whose first lot is paid in guards, so the level has a guard to
// give, with the player walking along the start street as a script steers him.
class AdsGuardScenarioTest : public ::testing::Test {
 protected:
  void Launch(int trips) {
    {
      // This store is closed before the host opens the same folder, so the level starts with the
      // saved count.
      framework::SettingsStore store(save.path());
      store.SetInt(kTrips, trips);
      store.Save();
    }
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    blocks = game::LevelEntity::Instance->BlocksManager();
    ASSERT_NE(blocks, nullptr);
    player = game::LevelEntity::Instance->player();
    NeedGuards(true);
  }
  // Changes the running level's bus stop, so the host must be up and the level loaded.
  static void NeedGuards(bool need) {
    game::UnlockableItem* stop = game_test::LevelItem("Blocks/Block_1/BusStop_1");
    ASSERT_NE(stop, nullptr);
    stop->unlockItemType = need ? game::ActType::SquidGuard : game::ActType::None;
  }
  // One more trip: a bus stop, then a dorm.
  void Trip() {
    blocks->CheckPointFromBusStop();
    blocks->CheckPointFromDorm();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Looked up anew on each call: null when the id is 0, when no entity has it, or when the entity
  // is no guard.
  game::AdsGuardEntity* Guard() const {
    const int id = blocks->AdsGuardEntityId();
    framework::Entity* entity = id != 0 ? GF::Entity->GetEntity(id) : nullptr;
    return entity ? dynamic_cast<game::AdsGuardEntity*>(entity->logic()) : nullptr;
  }
  game::GuardHireDialog* Offer() const {
    for (framework::UIForm* form : GF::UI->GetAllLoadedUIForms()) {
      if (auto* dialog = dynamic_cast<game::GuardHireDialog*>(form->logic())) return dialog;
    }
    return nullptr;
  }
  // Runs until the guard offers his dialog or `seconds` have passed.
  game::GuardHireDialog* RunUntilOffered(float seconds) {
    // The half second runs even after a timeout, and the dialog is then looked up again, so null
    // means there is none at the end.
    for (float t = 0; t < seconds && !Offer(); t += kDt) host->Frame(kDt);
    Run(0.5f);  // faded in
    return Offer();
  }
  void Refuse() {
    game::GuardHireDialog* dialog = Offer();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(host->inputDriver().Click("NO"));
    Run(0.5f);
  }
  static int Refusals() { return GF::Setting->GetInt(game::GameBlocksManager::CloseAdsGuardKey(), 0); }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::GameBlocksManager* blocks = nullptr;
  game::PlayerEntity* player = nullptr;
};

TEST_F(AdsGuardScenarioTest, TheTripThatReachesTheCountSendsHimAfterTheWalkingPlayerWithTheGuardOffer) {
  // 18 saved and one made give 19, one short; the second trip below makes 20.
  Launch(18);
  Trip();
  Run(1);
  EXPECT_EQ(Guard(), nullptr) << "19 trips bring nobody";
  Trip();
  Run(0.1f);
  game::AdsGuardEntity* guard = Guard();
  ASSERT_NE(guard, nullptr) << "the 20th trip sends him at once";
  EXPECT_TRUE(guard->isRunning);
  EXPECT_GT(glm::distance(guard->transform().position(), player->transform().position()), 5.0f)
      << "he comes from the level's edge";

  host->inputDriver().HoldStick({1, 0});
  game::GuardHireDialog* dialog = RunUntilOffered(20);
  ASSERT_NE(dialog, nullptr) << "he has caught up with the player";
  host->inputDriver().HoldStick({0, 0});
  EXPECT_LT(glm::distance(game::GroundPlane::Point(guard->transform().position()),
                          game::GroundPlane::Point(player->transform().position())),
            game::AdsGuardEntity::kReachDistance + 0.5f);
  EXPECT_TRUE(guard->isShowDialog);
  EXPECT_FALSE(guard->isRunning);
  EXPECT_LT(glm::distance(dialog->bornPos, guard->transform().position()), 0.5f) << "the hire comes where he stands";
  Run(3);
  EXPECT_EQ(Offer(), dialog) << "one offer, however long the player waits";
}

TEST_F(AdsGuardScenarioTest, ARefusalSendsHimAwayAndHeComesBackAfterTheInterval) {
  Launch(19);
  Trip();
  ASSERT_NE(RunUntilOffered(20), nullptr);
  // Taken before the refusal, since Guard() finds nobody afterwards and his mark is read through
  // this pointer.
  game::AdsGuardEntity* guard = Guard();
  ASSERT_NE(guard, nullptr);
  Refuse();
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(Guard(), nullptr) << "he leaves with the dialog";
  EXPECT_TRUE(guard->isShowDialog);
  // Refuse already ran 0.5 s after the click, so the mark is checked at 0.5 s and again at 1 s.
  Run(0.5f);
  EXPECT_FALSE(guard->isShowDialog) << "the mark clears half a second later";

  // With the 1 s already run since the click, this stops 1 s short of the interval, and the 3 s
  // below end 2 s past it.
  Run(blocks->adsGuard_IntervalTime - 2);
  EXPECT_EQ(Guard(), nullptr);
  Run(3);
  EXPECT_NE(Guard(), nullptr) << "the next visit";
  ASSERT_NE(RunUntilOffered(20), nullptr);
  Refuse();
  EXPECT_EQ(Refusals(), 2);
}

TEST_F(AdsGuardScenarioTest, ALevelAlreadyPastTheCountSeesHimOnlyAfterTheInterval) {
  // With 25 trips saved, no trip reaches the count in this run, so only the interval can bring
  // him.
  Launch(25);
  Run(blocks->adsGuard_IntervalTime - 2);
  EXPECT_EQ(Guard(), nullptr);
  Run(3);
  EXPECT_NE(Guard(), nullptr);
}

TEST_F(AdsGuardScenarioTest, RefusedAsOftenAsTheLevelAllowsHeStopsComing) {
  {
    // Saved before Launch, so the level starts with three refusals on record; neither the trip
    // that makes 20 nor the interval after it may then bring him.
    framework::SettingsStore store(save.path());
    store.SetInt("CLOSE_ADS_GUARD_LEVEL_1", 3);
    store.Save();
  }
  Launch(19);
  Trip();
  Run(1);
  EXPECT_EQ(Guard(), nullptr);
  Run(blocks->adsGuard_IntervalTime + 1);
  EXPECT_EQ(Guard(), nullptr);
}

TEST_F(AdsGuardScenarioTest, WhileTheLevelHasNoGuardToGiveHeWaitsAndComesOnceOneIsWanted) {
  Launch(19);
  // Turned off before the trip that makes 20, so that trip brings nobody; as no other follows, his
  // later visit comes from the interval alone.
  NeedGuards(false);
  Trip();
  Run(1);
  EXPECT_EQ(Guard(), nullptr) << "no guard to offer";
  NeedGuards(true);
  Run(blocks->adsGuard_IntervalTime + 1);
  EXPECT_NE(Guard(), nullptr) << "he tries again after the interval";
}

TEST_F(AdsGuardScenarioTest, TheBuiltInPlayerTakesTheOfferWithAnAdAndGetsTheGuard) {
  Launch(19);
  // Clears the followers the player may have started with, so the one guard counted at the end is
  // the hired one.
  game_test::DismissFollowers(*player);
  Trip();
  ASSERT_NE(RunUntilOffered(20), nullptr);
  ASSERT_TRUE(game::HudAds::IsRewardedAdReady());
  app::Autoplay autoplay(host->world(), host->inputDriver());
  // Goes on until the dialog is gone and the guard has joined, as the two need not fall on the
  // same frame; 20 s is the limit.
  for (float t = 0; t < 20 && (Offer() || player->GetFollowerCount(game::ActType::SquidGuard) == 0); t += kDt) {
    autoplay.Update();
    host->Frame(kDt);
  }
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::SquidGuard), 1) << "the ad paid for the guard";
  EXPECT_EQ(Refusals(), 0);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

}  // namespace
