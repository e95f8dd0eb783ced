// Entities placed from the shared show parameters: what a key leaves out stays as it was, and
// every entity turns the same way for the same "rotation".
#include "game/data/show_params.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/user_data.h"
#include "game/ui/money_effect_entity.h"
#include "game/world/sample_entity.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::ParamMap;
namespace Show = game::ShowParams;

// The same turn, whichever of the two signs the quaternion carries.
bool SameTurn(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

class ShowParamsTest : public ::testing::Test {
 protected:
  template <class T>
  T* Show(const ParamMap& params) {
    T* logic = world.CreateGameObject("Entity")->AddComponent<T>();
    logic->OnInit(framework::UserData());
    logic->OnShow(framework::UserData(params));
    return logic;
  }

  engine::World world;
};

TEST_F(ShowParamsTest, WhatTheParametersLeaveOutStaysAsItWas) {
  auto* entity = world.CreateGameObject("Pile")->AddComponent<game::SampleEntity>();
  engine::Transform& t = entity->transform();
  t.SetEulerAngles(Vector3(0, 90, 0));
  t.SetLocalScale(Vector3(2));
  entity->gameObject().SetLayer(3);
  const Quaternion turned = t.rotation();

  entity->OnShow(framework::UserData(ParamMap{Show::Position(Vector3(4, 0, 5))}));
  EXPECT_EQ(t.position(), Vector3(4, 0, 5));
  EXPECT_TRUE(SameTurn(t.rotation(), turned));
  EXPECT_EQ(t.localScale(), Vector3(2));
  EXPECT_EQ(entity->gameObject().layer(), 3);

  entity->OnShow(framework::UserData(ParamMap{Show::Layer(5)}));
  EXPECT_EQ(t.position(), Vector3(4, 0, 5));
  EXPECT_EQ(entity->gameObject().layer(), 5);
}

// The reward coin once took its "rotation" as a quaternion, the identity from its only sender;
// it reads Euler angles now like every other entity.
class RotationTest : public ShowParamsTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(RotationTest, ACoinTurnsAsEveryOtherEntityForTheSameAngles) {
  const ParamMap params{Show::Rotation(GetParam())};
  auto* coin = Show<game::MoneyEffectEntity>(params);
  auto* pile = Show<game::SampleEntity>(params);
  EXPECT_TRUE(SameTurn(coin->transform().rotation(), pile->transform().rotation()));
  EXPECT_TRUE(SameTurn(coin->transform().rotation(), engine::Euler(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Angles, RotationTest,
                         ::testing::Values(Vector3(0), Vector3(0, 90, 0), Vector3(30, -45, 10), Vector3(0, 180, 0)));

TEST_F(ShowParamsTest, AFreshRewardCoinStandsUprightAsItDidWithTheIdentityQuaternion) {
  auto* coin = world.CreateGameObject("Coin")->AddComponent<game::MoneyEffectEntity>();
  coin->transform().SetEulerAngles(Vector3(10, 20, 30));  // turned on its last flight
  coin->OnShow(framework::UserData(ParamMap{Show::Rotation(Vector3(0))}));
  EXPECT_TRUE(SameTurn(coin->transform().rotation(), Quaternion(1, 0, 0, 0)));
}

}  // namespace
