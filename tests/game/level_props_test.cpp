/*
 * Checks small level props, each on an object tree built by hand: candy that breaks piece by
 * piece, glass that mends itself, a number sign's text, an effect's life time and items opened by
 * experience level. Candy, glass and star items get a world frame after their component is added,
 * before the test acts on them. The sign text and the star's font size are plain functions, called
 * without a world object.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "framework/user_data.h"
#include "game/minigames/runner/runner_rules.h"
#include "game/world/candy_frags.h"
#include "game/world/common_unlock_item.h"
#include "game/world/glass_quad.h"
#include "game/world/particle_entity.h"
#include "level_world_fixture.h"

namespace level_world_test {
namespace {

class LevelPropsTest : public LevelWorldTest {};

TEST_F(LevelPropsTest, CandyBrokenOnceMoreThanItHasFragmentsIsMadeWholeAndBreaksAgain) {
  engine::GameObject* candy = world.CreateGameObject("Candy");
  engine::GameObject* frags = candy->CreateChild("Fragments");
  // Each fragment gets its own x of 0, 1 or 2, so a fragment put back can be told from one that
  // moved.
  for (int i = 0; i < 3; ++i) frags->CreateChild("Frag")->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
  auto* candyFrags = candy->AddComponent<game::CandyFrags>();
  Run(0.02f);
  for (int i = 0; i < 3; ++i) candyFrags->BreakFragments();
  EXPECT_EQ(candyFrags->BrokenCount(), 3);
  Run(0.5f);
  EXPECT_NE(frags->GetChild(2)->transform().localPosition(), engine::Vector3(2, 0, 0)) << "knocked off by physics";

  // All three are gone, so the fourth call first restores them and then breaks the first again:
  // the count goes from 3 to 1, not to 4 or 0.
  candyFrags->BreakFragments();
  EXPECT_EQ(candyFrags->BrokenCount(), 1);
  EXPECT_FALSE(frags->GetChild(0)->GetComponent<engine::RigidBody>()->isKinematic()) << "the first one again";
  // The last fragment is back under no physics and at its own place at once, with no frame run in
  // between.
  EXPECT_TRUE(frags->GetChild(2)->GetComponent<engine::RigidBody>()->isKinematic());
  EXPECT_EQ(frags->GetChild(2)->transform().localPosition(), engine::Vector3(2, 0, 0));
}

TEST_F(LevelPropsTest, BrokenGlassMendsItselfAfterItsResetTime) {
  engine::GameObject* glass = world.CreateGameObject("Glass");
  glass->AddComponent<engine::MeshRenderer>();
  engine::GameObject* pieces = glass->CreateChild("GlassPieces");
  pieces->CreateChild("Piece")->transform().SetLocalPosition({0.5f, 0, 0});
  auto* quad = glass->AddComponent<game::GlassQuad>();
  Run(0.02f);
  EXPECT_FALSE(pieces->activeSelf());
  quad->SetIsBreak(true);
  EXPECT_TRUE(pieces->activeSelf());
  EXPECT_FALSE(glass->GetComponent<engine::MeshRenderer>()->enabled());
  // Still broken at 0.5 seconds and whole at 1.1, so the reset time lies between the two. Mending
  // must also put the piece back in its place under the glass.
  Run(0.5f);
  EXPECT_TRUE(quad->IsBreak());
  Run(0.6f);
  EXPECT_FALSE(quad->IsBreak());
  EXPECT_TRUE(glass->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(pieces->GetChild(0)->transform().localPosition(), engine::Vector3(0.5f, 0, 0));
}

TEST_F(LevelPropsTest, ANumberSignShowsItsShapeAndNumber) {
  using game::MiniGame_RunnerGame::SignBoardText;
  using game::MiniGame_RunnerGame::ZoneSignType;
  EXPECT_EQ(SignBoardText(ZoneSignType::Triangle, 4), "<size=50><sprite name=Triangle><sprite name=Equal></size>4");
  // A value without a shape leaves the sprite name empty, and the rest of the text is still built.
  EXPECT_EQ(SignBoardText(static_cast<ZoneSignType>(7), 2), "<size=50><sprite name=><sprite name=Equal></size>2");
}

TEST_F(LevelPropsTest, AParticleEntityShownWithNoLifeTimeStaysUntilHidden) {
  engine::GameObject* go = world.CreateGameObject("Fx");
  auto* fx = go->AddComponent<game::ParticleEntity>();
  fx->OnShow(framework::UserData(game::ParamMap{game::ShowParams::LifeTime(0)}));
  // A hundred seconds pass in one update, and a life time of zero must not count as already over.
  fx->OnUpdate(100, 100);
  EXPECT_FALSE(fx->autoHide);
  // The same entity is shown again without a life time: the earlier zero must not linger, so
  // hiding is switched on again with 2 seconds.
  fx->OnShow(framework::UserData(game::ParamMap{}));
  EXPECT_TRUE(fx->autoHide);
  EXPECT_FLOAT_EQ(fx->lifeTime, 2.0f);
}

struct StarCase {
  int levelStarNum, fontSize;
};

TEST_F(LevelPropsTest, TheStarNumberShrinksToFitItsDigits) {
  // The pairs sit on both sides of each change in digits: 9 to 10 drops the size from 24 to 18,
  // and 99 to 100 drops it to 12.
  for (StarCase c : {StarCase{9, 24}, StarCase{10, 18}, StarCase{99, 18}, StarCase{100, 12}}) {
    EXPECT_EQ(game::CommonUnlockItem::StarFontSize(c.levelStarNum), c.fontSize) << c.levelStarNum;
  }
}

TEST_F(LevelPropsTest, AStarItemOpensWhenTheExperienceLevelIsReached) {
  // Set before the items are made, since the one needing 3 is expected to open in its first frame.
  userData.SetExp_CurLevel(3);
  auto make = [&](const char* name, int star) {
    return MakeItem<game::CommonUnlockItem>(name, {0, 0, 0}, [&](game::CommonUnlockItem& item) {
      item.IsLevelStarUnlock = true;
      item.LevelStarNum = star;
      // A price is set as well, yet nothing is paid here: the experience level alone opens the
      // item.
      item.unlockNeedItemNum = 500;
      // The names must form the path Brand/UnlockUI/Star/Text, where the item's star number is
      // read back below.
      engine::GameObject* brand = item.gameObject().CreateChild("Brand");
      brand->CreateChild("UnlockUI")->CreateChild("Star")->CreateChild("Text")->AddComponent<engine::TextMesh>();
    });
  };
  game::CommonUnlockItem* reached = make("Reached", 3);
  game::CommonUnlockItem* bridge = make("Bridge", 5);
  Run(0.02f);
  EXPECT_TRUE(reached->IsUnlocked());
  EXPECT_FALSE(reached->gameObject().Find("Brand")->activeSelf()) << "a level already reached hides the brand";
  EXPECT_FALSE(bridge->IsUnlocked());
  EXPECT_TRUE(bridge->gameObject().Find("Brand")->activeSelf());
  EXPECT_EQ(bridge->gameObject().Find("Brand/UnlockUI/Star/Text")->GetComponent<engine::TextMesh>()->text, "5");

  bridge->CheckStarUnlock();
  EXPECT_FALSE(bridge->IsUnlocked()) << "level 3 of 5";
  // The level only has to reach the star number, so 5 of 5 opens the item. CheckStarUnlock is
  // called by hand after the change to have it judged again.
  userData.SetExp_CurLevel(5);
  bridge->CheckStarUnlock();
  EXPECT_TRUE(bridge->IsUnlocked());
  EXPECT_FALSE(bridge->gameObject().Find("Brand")->activeSelf()) << "outside a started level the brand just goes";
}

}  // namespace
}  // namespace level_world_test
