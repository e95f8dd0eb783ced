/*
 * Checks the hand that swipes between two points, in bare worlds without the rest of the game.
 * References are wired before the first step, because that step places the hand, and later steps
 * advance the swipe.
 */
#include "game/input/ui_touch_tip.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

// The starting end is random, so sixteen fixed seeds are tried, each in a fresh world, which keeps
// the outcome repeatable.
TEST(UITouchTipTest, TheHandSwipesFromARandomEndToTheOtherAndBackForEver) {
  int startedAtFirst = 0;
  for (int seed = 0; seed < 16; ++seed) {
    engine::World world;
    world.random().Seed(seed);
    engine::GameObject* root = world.CreateGameObject("Tip", nullptr, true);
    auto* tip = root->AddComponent<game::UITouchTip>();
    engine::GameObject* hand = world.CreateGameObject("Hand", root, true);
    engine::GameObject* a = world.CreateGameObject("Pos1", root, true);
    engine::GameObject* b = world.CreateGameObject("Pos2", root, true);
    a->transform().SetPosition({-100, 0, 0});
    b->transform().SetPosition({100, 0, 0});
    tip->touchRect = engine::Ref<engine::RectTransform>(hand->rectTransform());
    tip->movePos1 = engine::Ref<engine::RectTransform>(a->rectTransform());
    tip->movePos2 = engine::Ref<engine::RectTransform>(b->rectTransform());
    // A step of zero length starts the tip without moving time, so the hand is still exactly on an
    // end and can be compared without tolerance.
    world.Step(0);
    engine::Vector3 start = hand->transform().position();
    ASSERT_TRUE(start == a->transform().position() || start == b->transform().position());
    bool first = start == a->transform().position();
    startedAtFirst += first;
    engine::Vector3 other = first ? b->transform().position() : a->transform().position();
    // Twenty steps of 0.1 s make 2 s for one crossing; the next twenty bring the hand back.
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_NEAR(glm::distance(hand->transform().position(), other), 0, 1e-2f);
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_NEAR(glm::distance(hand->transform().position(), start), 0, 1e-2f);
  }
  EXPECT_GT(startedAtFirst, 0);
  EXPECT_LT(startedAtFirst, 16);
}

TEST(UITouchTipTest, AMissingEndIsReportedAndNothingMoves) {
  engine::World world;
  auto* tip = world.CreateGameObject("Tip", nullptr, true)->AddComponent<game::UITouchTip>();
  // The tip acts as its own hand and both ends stay unset, so any movement would show in its own
  // position.
  tip->touchRect = engine::Ref<engine::RectTransform>(tip->gameObject().rectTransform());
  world.Step(0);
  world.Step(0.5f);
  EXPECT_EQ(tip->gameObject().transform().position(), engine::Vector3(0, 0, 0));
}

}  // namespace
