/*
 * Plays the real game in-process, one hand-stepped frame at a time, and checks walking, a restored
 * follower queue and a death. The fixture boots a headless host on a temporary save folder,
 * answers the consent and taps to start the level, so a test body begins inside a running game. A
 * test then acts through pointer input or direct calls, steps frames so the game can react, and
 * reads the outcome from entities or subscribed events.
 */
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "consent_answer.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/data/event_types.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/input/camera_follower.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// Level 1 booted in-process the way `arena --headless` plays it and started with a tap; the
// player is steered by holding the on-screen stick.
class PlayerScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::CommandLine options;
    options.headless = true;
    options.frames = 0;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    host = std::make_unique<app::GameHost>(options);
    ASSERT_TRUE(game_test::AnswerConsent(*host));
    for (int i = 0; i < 90; ++i) host->Frame(kDt);
    Tap({270, 480});
    for (int i = 0; i < 5; ++i) host->Frame(kDt);
  }
  // The press is held through one frame so the game can see it; without that frame, press and
  // release would fall between the same two frames. The caller's next frame is the first to run
  // with the pointer up.
  void Tap(engine::Vector2 at) {
    host->world().input().PressPointer(at);
    host->Frame(kDt);
    host->world().input().ReleasePointer(at);
  }
  void Run(float seconds) {
    // Time is counted in whole steps and rounded up: with a step of 0.02, Run(0.05) makes three
    // frames, at t = 0, 0.02 and 0.04.
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Adds the position and character row 1 to the caller's parameters, then steps one frame before
  // looking the entity up by id. Null comes back when no entity is there by then or its logic is
  // not a PlayerEntity.
  game::PlayerEntity* ShowPlayer(engine::Vector3 at, game::ParamMap params = {}) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(1);
    params.Set(game::ShowParams::Position, at);
    params.Set(game::ShowParams::ActData, row);
    int id = game::EntityExtension::ShowEntity<game::PlayerEntity>(row->SkinPfb, game::Const::EntityGroup::Player,
                                                                   std::move(params));
    host->Frame(kDt);
    framework::Entity* entity = game::GF::Entity->GetEntity(id);
    return entity ? dynamic_cast<game::PlayerEntity*>(entity->logic()) : nullptr;
  }

  // Declared before the host so that it is destroyed after it: the host is given this path as its
  // save folder.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(PlayerScenarioTest, HoldingTheStickWalksThePlayerUntilABuildingStopsIt) {
  ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
  ASSERT_NE(game::LevelEntity::Instance, nullptr);
  engine::GameObject* building = game::LevelEntity::Instance->gameObject().Find("City/Buildings/Building_1/Body");
  ASSERT_NE(building, nullptr);
  engine::Vector3 centre = building->transform().position();
  // The low-x face lies half the body's world width from its centre, taking the body as one unit
  // wide before scaling: a centre at x = 10 with a scale of 6 puts the face at 7.
  float faceX = centre.x - building->transform().lossyScale().x / 2;

  // The level's own player, under control since the game started, moved beside the building.
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->Ctrlable());
  player->transform().SetPosition({faceX - 4, 0, centre.z});
  game::CameraFollower::Instance->SetFollowTarget(player->transform());
  engine::ui::VirtualJoystick& stick = game::GF::BuiltinView->Joystick();
  Run(0.1f);
  engine::Vector3 cameraBefore = game::CameraFollower::Instance->transform().position();

  // Press in the stick's touch area and drag to the right, then hold.
  engine::Vector2 press{270, 800};
  host->world().input().PressPointer(press);
  host->Frame(kDt);
  host->world().input().MovePointer(press + engine::Vector2(120, 0));
  host->Frame(kDt);
  ASSERT_GT(stick.Horizontal(), 0.9f) << "the stick reads the drag";

  Run(0.25f);
  float walked = player->transform().position().x - (faceX - 4);
  EXPECT_GT(walked, 1.0f) << "the player walks while the stick is held";
  EXPECT_GT(player->transform().forward().x, 0.9f) << "and faces where it goes";

  Run(1.5f);
  // The player stops with its position 0.45 short of the face, so it covers about 3.55 of the 4
  // units; the camera must have followed for more than 2.
  EXPECT_NEAR(player->transform().position().x, faceX - 0.45f, 0.08f) << "the building's wall stops it";
  EXPECT_NEAR(player->transform().position().z, centre.z, 0.05f);
  EXPECT_GT(game::CameraFollower::Instance->transform().position().x, cameraBefore.x + 2) << "the camera follows";

  host->world().input().ReleasePointer(press + engine::Vector2(120, 0));
  Run(0.5f);
  EXPECT_LT(player->Move(), 0.05f);
}

TEST_F(PlayerScenarioTest, SavedHiredFollowersComeBackAsEntitiesInTheirSlotsAndAreAnnounced) {
  std::map<game::ActType, int> announced;
  // Subscribed before the player is shown, so counts sent while its followers load are heard. Each
  // matching event replaces the whole map, which leaves the last announcement for the checks.
  auto heard = game::GF::Event->Subscribe<game::UserDataChangedEventArgs>(
      [&](const void*, const game::UserDataChangedEventArgs& e) {
        if (!e.Is(game::UserDataType::FOLLOWER_NUM_CHANGED)) return;
        if (auto* counts = e.New<std::map<game::ActType, int>>()) announced = *counts;
      });
  std::vector<game::FollowerCacheData> saved{
      {game::ActType::Recruiter, {-1, 0, -2}, engine::kIdentity, {-1, 0, -2}, {-1, 0, -2}, -1, true, 0},
      // A damaged record: this slot names a leader behind itself.
      {game::ActType::SquidGuard, {1, 0, -2}, engine::kIdentity, {1, 0, -2}, {1, 0, -2}, 4, true, 0}};
  game::PlayerEntity* player = ShowPlayer({0, 0, 0}, {game::PlayerEntity::Params::Followers(saved)});
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->FollowerCount(), 2) << "loading followers keep their slots";
  // ShowPlayer's own frame may leave the followers loading with their slots already counted; after
  // this further frame they must be in followerList.
  host->Frame(kDt);
  ASSERT_EQ(player->followerList().size(), 2u);
  EXPECT_TRUE(player->loadingFollowerList().empty());
  EXPECT_EQ(player->followerList()[0]->RoleType(), game::ActType::Recruiter);
  EXPECT_EQ(player->followerList()[1]->transform().position(), engine::Vector3(1, 0, -2));
  EXPECT_EQ(announced[game::ActType::SquidGuard], 1);
  EXPECT_EQ(announced[game::ActType::Recruiter], 1);
  EXPECT_EQ(player->followerCacheDataList()[1].followIdx, -1) << "the player leads a slot with a bad leader";
  player->SetCtrlable(true);
  Run(0.2f);
  EXPECT_LT(engine::Distance(player->followerList()[1]->transform().position(), {1, 0, -2}), 1e-4f)
      << "both stand in their slots beside the standing player";
  // The handler writes to a local map and the host outlives the test body, so the subscription
  // must end before the map does.
  game::GF::Event->Unsubscribe(heard);
}

TEST_F(PlayerScenarioTest, ADeathShowsTheSplashThenTheBloodPoolThenHidesTheBody) {
  const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(3);
  int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
      row->SkinPfb, game::Const::EntityGroup::Item,
      {game::ShowParams::Position(engine::Vector3(0)), game::ShowParams::ActData(row)});
  host->Frame(kDt);
  auto* follower = dynamic_cast<game::FollowerEntity*>(game::GF::Entity->GetEntity(id)->logic());
  ASSERT_NE(follower, nullptr);

  // The effects are requested in order; whether their assets exist is the effects' business.
  std::vector<std::pair<std::string, float>> effects;
  auto requested = [&](const std::string& asset) {
    if (asset.find("Particles/") != std::string::npos) effects.emplace_back(asset, host->world().time().time);
  };
  auto shown = game::GF::Event->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [&](const void*, const framework::ShowEntitySuccessEventArgs& e) { requested(e.entity->entityAssetName()); });
  auto failed = game::GF::Event->Subscribe<framework::ShowEntityFailureEventArgs>(
      [&](const void*, const framework::ShowEntityFailureEventArgs& e) { requested(e.entityAssetName); });
  float start = host->world().time().time;
  // The delays add up: the first effect comes after 0.2 s, the second 0.5 s later at 0.7 s, and
  // the body goes 1.0 s after that, at 1.7 s. The checks at about 1.6 s and 1.8 s stand on either
  // side of that moment.
  follower->Dead({0, 2, 6}, 1.0f, 0.2f, 0.5f);
  Run(1.6f);
  EXPECT_TRUE(game::GF::Entity->HasEntity(id));
  Run(0.2f);
  EXPECT_FALSE(game::GF::Entity->HasEntity(id)) << "hidden 1.7 s after the death";
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_NE(effects[0].first.find("BloodExplosion"), std::string::npos);
  EXPECT_NEAR(effects[0].second - start, 0.2f, 0.05f);
  EXPECT_NE(effects[1].first.find("BloodPoolGrowing"), std::string::npos);
  EXPECT_NEAR(effects[1].second - start, 0.7f, 0.05f);
  game::GF::Event->Unsubscribe(shown);
  game::GF::Event->Unsubscribe(failed);
}

}  // namespace
