/*
 * Drives a follower through its two ways of moving and reads back its transform, its Move() value
 * and its callbacks. A queue step is one call per frame, so those tests pair Step() with each
 * call. A walk begun by MoveTo is carried on by the world, so those tests call it once and let
 * Run() pass the time. The last two tests build a follower by hand to choose what OnShow receives.
 */
#include "game/characters/follower_entity.h"

#include <gtest/gtest.h>

#include "character_test_scene.h"
#include "engine/transform.h"
#include "game/characters/player_entity.h"

namespace {

using game::ActType;
using game::FollowerEntity;

class FollowerEntityTest : public ::testing::Test {
 protected:
  void SetUp() override { follower = scene.Show<FollowerEntity>(ActType::HomelessCharacter); }
  // The flag is static and outlives the scene, so a test that sets it would otherwise leave later
  // tests riding.
  void TearDown() override { game::PlayerEntity::IsPlayerOnSkate = false; }
  void Step() { scene.Frame(follower); }
  // Steps the world alone, without scene.Frame. The float sum can add a step past the asked time,
  // so tests look well clear of the moment of arrival.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += game_test::CharacterScene::kDt)
      scene.world.Step(game_test::CharacterScene::kDt);
  }

  game_test::CharacterScene scene;
  FollowerEntity* follower = nullptr;
};

TEST_F(FollowerEntityTest, OnTheFirstMapAQueueStepClosesASixthOfTheGap) {
  Step();  // the frame's clock
  follower->MoveStepFromPlayer({6, 0, 0}, engine::Euler(0, 90, 0), 10, 10);
  EXPECT_NEAR(follower->transform().position().x, 1.0f, 1e-4f);
  EXPECT_GT(follower->transform().forward().x, 0.999f) << "the slot's rotation is taken as it is";
  EXPECT_EQ(follower->MoveAnimType(), 1) << "the row's shuffle";
}

TEST_F(FollowerEntityTest, WhileThePlayerRidesFollowersStandOnTheirSlotAtOnceAndRideAlong) {
  game::PlayerEntity::IsPlayerOnSkate = true;
  Step();
  // The same gap as in the first-map test: here one step covers all 6 units instead of 1.
  follower->MoveStepFromPlayer({6, 0, 0}, engine::kIdentity, 10, 10);
  EXPECT_NEAR(follower->transform().position().x, 6.0f, 1e-4f);
  EXPECT_EQ(follower->MoveAnimType(), 3);
}

TEST_F(FollowerEntityTest, AnAIQueueStepIgnoresTheMapAndTheRide) {
  // Set on purpose: moving 1 unit rather than 6 shows that this kind of step does not heed the
  // ride.
  game::PlayerEntity::IsPlayerOnSkate = true;
  Step();
  follower->MoveStepFromAIPlayer({6, 0, 0}, engine::kIdentity, 10, 10);
  EXPECT_NEAR(follower->transform().position().x, 1.0f, 1e-4f);
  EXPECT_EQ(follower->MoveAnimType(), 1);
}

TEST_F(FollowerEntityTest, MovingParameterEasesUpWhileFarAndDownOnceThere) {
  for (int i = 0; i < 30; ++i) {
    Step();
    follower->MoveStepFromAIPlayer({20, 0, 0}, engine::kIdentity, 1, 10);
  }
  EXPECT_GT(follower->Move(), 0.9f);
  for (int i = 0; i < 60; ++i) {
    Step();
    follower->MoveStepFromAIPlayer(follower->transform().position(), engine::kIdentity, 1, 10);
  }
  EXPECT_LT(follower->Move(), 0.01f);
}

TEST_F(FollowerEntityTest, AWalkToAPointEndsFacingTheWayItWalked) {
  bool arrived = false;
  follower->MoveTo(
      engine::Vector3(-4, 0, 0), [&] { arrived = true; }, 4);
  EXPECT_EQ(follower->Move(), 1);
  // 4 units at 4 per second take 1 second, so 0.5 is halfway and 1.5 is past the end.
  Run(0.5f);
  EXPECT_FALSE(arrived);
  EXPECT_LT(follower->transform().forward().x, -0.99f) << "faces its travel on the way";
  Run(1.0f);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(follower->Move(), 0);
  EXPECT_NEAR(follower->transform().position().x, -4, 1e-3f);
  EXPECT_LT(follower->transform().forward().x, -0.99f);
}

TEST_F(FollowerEntityTest, AWalkAlongAPathEndsFacingTheGivenDirection) {
  bool arrived = false;
  std::vector<engine::Vector3> path{{0, 0, 2}, {2, 0, 2}};
  follower->MoveTo(
      path, engine::vec3::back, [&] { arrived = true; }, 4);
  // The walk is timed by the length of the points given (2 units at 4 per second), whatever
  // the way from the start to the first point.
  Run(0.35f);
  EXPECT_FALSE(arrived);
  EXPECT_GT(follower->transform().forward().x, 0.99f) << "the second leg heads along +x";
  // 0.35 + 0.75 = 1.1 seconds, which covers 0.5 of walking and the turn from +x to back, that is
  // -z.
  Run(0.75f);  // and a half turn takes half a second
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(engine::Distance(follower->transform().position(), {2, 0, 2}), 0, 1e-3f);
  EXPECT_LT(follower->transform().forward().z, -0.99f);
}

TEST_F(FollowerEntityTest, AStoppedWalkNeverCallsBack) {
  bool arrived = false;
  follower->MoveTo(
      engine::Vector3(4, 0, 0), [&] { arrived = true; }, 4);
  // 0.3 seconds at 4 per second is about 1.2 units, under the bound of 2. The 2 seconds after the
  // stop outlast the whole 1-second walk, so a callback still pending would show.
  Run(0.3f);
  follower->StopMove();
  Run(2);
  EXPECT_FALSE(arrived);
  EXPECT_LT(follower->transform().position().x, 2);
}

TEST_F(FollowerEntityTest, ACharacterWithoutARowNeverActs) {
  engine::GameObject* go = scene.world.CreateGameObject("NoRow");
  go->AddComponent<game::Animator>();
  auto* orphan = go->AddComponent<FollowerEntity>();
  orphan->OnInit(framework::UserData());
  // The empty map carries no row, so ActData() is null and the update below has to get by without
  // one.
  orphan->OnShow(framework::UserData(game::ParamMap{}));
  EXPECT_EQ(orphan->ActData(), nullptr);
  EXPECT_EQ(orphan->RoleType(), ActType::None);
  orphan->OnUpdate(game_test::CharacterScene::kDt, game_test::CharacterScene::kDt);
}

TEST_F(FollowerEntityTest, AParticipantsClothTypeRecoloursItsRig) {
  engine::GameObject* go = scene.world.CreateGameObject("Participant");
  go->AddComponent<game::Animator>();
  auto* rig = go->AddComponent<game::CharacterRig>();
  // The colours are in place before OnShow, which picks one by cloth type: index 1 is the blue
  // entry.
  rig->clothColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  auto* participant = go->AddComponent<FollowerEntity>();
  participant->OnInit(framework::UserData());
  participant->OnShow(framework::UserData(game::ParamMap{game::ShowParams::ActData(scene.Row(ActType::Participant)),
                                                         FollowerEntity::Params::ClothType(1)}));
  EXPECT_EQ(participant->skinColorType, 1);
  EXPECT_EQ(rig->clothColor, engine::Color(0, 0, 1, 1));
}

}  // namespace
