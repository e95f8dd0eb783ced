/*
 * Follows the coins of a reward effect from the request to their arrival at the target. Fly starts
 * the effect with a callback that counts completions, and the tests let time run and compare the
 * loaded coins, the sounds, the vibrations and that count. Each coin clinks and buzzes on its own,
 * but the completion comes once for the whole group.
 */
#include <gtest/gtest.h>

#include "engine/text_mesh.h"
#include "framework/entity.h"
#include "framework/entity_group.h"
#include "framework/sound_group.h"
#include "game/progress/user_data_component.h"
#include "game/ui/money_effect_entity.h"
#include "game/ui/ui_extension.h"
#include "ui_game.h"

namespace {

using game::GF;
namespace UIExtension = game::UIExtension;

class RewardEffectTest : public ui_test::UiGame {
 protected:
  // Picks the coins out of all loaded entities by the type of their logic; the cast gives null for
  // the others. A coin hidden on arrival is no longer among them.
  std::vector<game::MoneyEffectEntity*> Coins() const {
    std::vector<game::MoneyEffectEntity*> coins;
    for (framework::Entity* entity : GF::Entity->GetAllLoadedEntities()) {
      if (auto* coin = dynamic_cast<game::MoneyEffectEntity*>(entity->logic())) coins.push_back(coin);
    }
    return coins;
  }
  void Fly(int num, float flyDelay = 0.5f) {
    UIExtension::ShowRewardEffect(
        kCentre, kTarget, flyDelay, [this] { ++completions; }, num);
  }

  const engine::Vector3 kCentre{0, 0, 0};
  // Lies 20 units from the centre, so a coin scattered 3 units the other way has 23 to fly.
  const engine::Vector3 kTarget{0, 20, 0};
  int completions = 0;
};

TEST_F(RewardEffectTest, ThreeCoinsCompleteOnceAfterTheThirdArrives) {
  Fly(3);
  Frame();
  std::vector<game::MoneyEffectEntity*> coins = Coins();
  ASSERT_EQ(coins.size(), 3u);
  std::string label = engine::Format("<sprite name=USD_{0}>", GF::UserData->GetMoneyStyleId());
  for (auto* coin : coins) {
    EXPECT_EQ(coin->label(), label);
    auto* caption = coin->gameObject().GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, label);
  }

  // Scatter within 3 units takes at most 0.15 s, then 0.25 s of rest, then at most
  // 0.05 s per unit of the way to the target (at most 23 units).
  Run(0.35f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Played("Collect_Gem_2.wav"), 0u);
  for (auto* coin : coins) EXPECT_LE(glm::length(coin->transform().position() - kCentre), 3.0f + 1e-3f);
  EXPECT_EQ(Played("add_money.wav"), 0u) << "it waits for the fly delay";
  // The slowest coin needs 0.15 + 0.25 + 23 * 0.05 = 1.55 s, and 1.85 s have run by the end of
  // this. The fly delay of 0.5 s has passed as well.
  Run(1.5f);
  EXPECT_EQ(Played("add_money.wav"), 1u);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Played("Collect_Gem_2.wav"), 3u);
  EXPECT_EQ(vibrations, (std::vector<int>{50, 50, 50}));
  EXPECT_TRUE(Coins().empty()) << "every coin is hidden on arrival";
  Run(1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Played("add_money.wav"), 1u);
}

// A coin is shown from the pool as it was hidden; its show parameters set it upright again.
TEST_F(RewardEffectTest, ACoinBackFromThePoolStartsUpright) {
  Fly(1);
  Frame();
  ASSERT_EQ(Coins().size(), 1u);
  game::MoneyEffectEntity* coin = Coins()[0];
  // Tilts the coin while it is in use, so that it goes back to the pool tilted.
  coin->transform().SetEulerAngles(engine::Vector3(10, 20, 30));
  Run(3.0f);
  ASSERT_EQ(completions, 1);
  Fly(1);
  Frame();
  ASSERT_EQ(Coins(), std::vector<game::MoneyEffectEntity*>{coin}) << "the same coin, back from the pool";
  // The dot product with the identity rotation is 1 or -1 for an upright coin, since a quaternion
  // and its negative are the same rotation; hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(coin->transform().rotation(), engine::Quaternion(1, 0, 0, 0))), 1.0f - 1e-6f);
}

TEST_F(RewardEffectTest, NoCoinsMeansNoCompletion) {
  Fly(0);
  Run(3.0f);
  EXPECT_TRUE(Coins().empty());
  // With no coin to arrive, the callback does not run, so a caller cannot count on it for a count
  // of 0.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Played("Collect_Gem_2.wav"), 0u);
}

TEST_F(RewardEffectTest, AMutedVibrateGroupStopsTheBuzzButNotTheClink) {
  GF::Sound->GetSoundGroup("Vibrate")->SetMute(true);
  Fly(2);
  Run(3.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Played("Collect_Gem_2.wav"), 2u);
  EXPECT_TRUE(vibrations.empty());
}

}  // namespace
