/*
 * Checks that the bar turns a fill amount into a number of lit dots and passes its text on to the
 * label. The bar is built on a bare object with a Label child, and the dots are then found by name
 * under Segments and judged by their colour.
 */
#include "game/world/circle_progress_bar.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/world.h"

namespace {

class CircleProgressBarTest : public ::testing::Test {
 protected:
  CircleProgressBarTest() {
    engine::GameObject* go = world.CreateGameObject("CircleProgressBar");
    go->CreateChild("Label")->AddComponent<engine::TextMesh>();
    bar = go->AddComponent<game::CircleProgressBar>();
  }
  // A dot that is missing or has no sprite counts as unlit, so a bar that failed to build its
  // segments shows up as too low a count.
  int Lit() const {
    int lit = 0;
    for (int i = 0; i < bar->segmentCount; ++i) {
      engine::GameObject* dot = bar->gameObject().Find("Segments/Segment_" + std::to_string(i));
      auto* sprite = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (sprite && sprite->color() == bar->fillColor) ++lit;
    }
    return lit;
  }

  engine::World world;
  game::CircleProgressBar* bar = nullptr;
};

TEST_F(CircleProgressBarTest, DotsLightClockwiseForEachShareOfTimeThatHasPassed) {
  struct Case {
    float amount;
    int lit;
  };
  // With 16 dots the count is the amount times 16, rounded down: 0.49 gives 7.84 and so 7. Amounts
  // outside 0 to 1 are clamped.
  const Case cases[] = {{0, 0}, {0.05f, 0}, {1.0f / 16, 1}, {0.49f, 7}, {0.5f, 8}, {1, 16}, {1.7f, 16}, {-0.3f, 0}};
  for (const Case& c : cases) {
    bar->SetFillAmount(c.amount);
    EXPECT_EQ(Lit(), c.lit) << "fill " << c.amount;
  }
  bar->SetFillAmount(0.25f);
  auto* first = bar->gameObject().Find("Segments/Segment_0")->GetComponent<engine::SpriteRenderer>();
  // A quarter fill lights dots 0 to 3, so dot 4, at 4 * 22.5 = 90 degrees, is the first unlit one.
  auto* quarter = bar->gameObject().Find("Segments/Segment_4")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(first->color(), bar->fillColor);
  EXPECT_EQ(quarter->color(), bar->emptyColor);
  EXPECT_NEAR(first->transform().localPosition().y, bar->radius, 1e-5f) << "the first dot sits at twelve";
  EXPECT_NEAR(quarter->transform().localPosition().x, bar->radius, 1e-5f) << "a quarter on, at three";
}

TEST_F(CircleProgressBarTest, TheLabelCarriesTheCountdown) {
  bar->SetText("2.4s");
  EXPECT_EQ(bar->gameObject().Find("Label")->GetComponent<engine::TextMesh>()->text, "2.4s");
  EXPECT_EQ(bar->text(), "2.4s");
}

}  // namespace
