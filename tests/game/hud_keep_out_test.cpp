// The HUD's blocks measured on screen for the world's labels, and pops that stop below them.

#include "game/world/hud_keep_out.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/world.h"
#include "game/ui/hud_keep_out_tracker.h"
#include "game/world/pop_ceiling.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A HUD canvas laid out for the design's 750 x 1334 screen, shown on 540 x 960 (0.72 pixels
// per unit): a money pill at the top left and a pill below it that shows only sometimes.
class HudKeepOutTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = world.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {750, 1334};
    GameObject* hud = world.CreateGameObject("GameUIForm", canvas, true);
    hud->rectTransform()->StretchToParent();
    money = Block(*hud, "Money", {24, -28}, {270, 76});
    pill = Block(*hud, "Follower_0", {16, -284}, {124, 44});
    pill->gameObject().SetActive(false);
    tracker = hud->AddComponent<game::HudKeepOutTracker>();
    tracker->blocks = {money, pill};
    world.Step(1.0f / 60);
  }
  void TearDown() override { game::HudKeepOut::Clear(); }

  engine::RectTransform* Block(GameObject& parent, const char* name, const Vector2& at, const Vector2& size) {
    engine::RectTransform* rt = world.CreateGameObject(name, &parent, true)->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return rt;
  }

  engine::World world;
  engine::RectTransform* money = nullptr;
  engine::RectTransform* pill = nullptr;
  game::HudKeepOutTracker* tracker = nullptr;
};

TEST_F(HudKeepOutTrackerTest, PublishesTheShownBlocksInScreenPixelsFromTheBottomLeft) {
  ASSERT_EQ(game::HudKeepOut::Rects().size(), 1u);
  ExpectRect(game::HudKeepOut::Rects()[0], {17.28f, 960 - (28 + 76) * 0.72f, 270 * 0.72f, 76 * 0.72f});
}

TEST_F(HudKeepOutTrackerTest, FollowsTheLayoutAsBlocksShowMoveAndTheScreenChanges) {
  pill->gameObject().SetActive(true);
  world.Step(1.0f / 60);
  ASSERT_EQ(game::HudKeepOut::Rects().size(), 2u);
  ExpectRect(game::HudKeepOut::Rects()[1], {16 * 0.72f, 960 - (284 + 44) * 0.72f, 124 * 0.72f, 44 * 0.72f});

  money->SetAnchoredPosition({24, -100});
  world.Step(1.0f / 60);
  EXPECT_NEAR(game::HudKeepOut::Rects()[0].y, 960 - (100 + 76) * 0.72f, 0.01f);

  world.input().screenSize = {1080, 1920};
  world.Step(1.0f / 60);
  EXPECT_NEAR(game::HudKeepOut::Rects()[0].width, 270 * 1.44f, 0.01f);
}

TEST_F(HudKeepOutTrackerTest, AHudThatGoesAwayLeavesNothingToKeepClearOf) {
  tracker->gameObject().SetActive(false);
  EXPECT_TRUE(game::HudKeepOut::Rects().empty());
  tracker->gameObject().SetActive(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(game::HudKeepOut::Rects().size(), 1u);
}

// Between the menu and the game both forms show for a moment, one fading out as the other
// comes in: the one shown last is what labels keep clear of, and the other's going away leaves
// it standing; once the last goes the one still shown takes over.
TEST_F(HudKeepOutTrackerTest, OfTwoFormsShownTheLatestPublishesAndTheOtherTakesOverWhenItGoes) {
  GameObject* menu = world.CreateGameObject("MenuUIForm", tracker->gameObject().parent(), true);
  menu->rectTransform()->StretchToParent();
  engine::RectTransform* ribbon = Block(*menu, "TitleRibbon", {0, -200}, {750, 120});
  auto* menuTracker = menu->AddComponent<game::HudKeepOutTracker>();
  menuTracker->blocks = {ribbon};
  world.Step(1.0f / 60);
  ASSERT_EQ(game::HudKeepOut::Rects().size(), 1u);
  EXPECT_NEAR(game::HudKeepOut::Rects()[0].width, 750 * 0.72f, 0.01f) << "the menu, shown last";

  struct Case {
    const char* what;
    bool hudGoesFirst;
    float widthLeft;  // of the one rectangle left once the first has gone
  };
  const Case cases[] = {{"the earlier form goes: the latest stays", true, 750 * 0.72f},
                        {"the latest goes: the earlier takes over", false, 270 * 0.72f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tracker->gameObject().SetActive(false);
    menu->SetActive(false);
    tracker->gameObject().SetActive(true);
    menu->SetActive(true);
    world.Step(1.0f / 60);
    (c.hudGoesFirst ? tracker->gameObject() : *menu).SetActive(false);
    world.Step(1.0f / 60);
    ASSERT_EQ(game::HudKeepOut::Rects().size(), 1u);
    EXPECT_NEAR(game::HudKeepOut::Rects()[0].width, c.widthLeft, 0.01f);
  }
}

// The game's camera looking down at the origin on a 540 x 960 screen whose top 200 pixels are the HUD's.
class PopCeilingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::HudKeepOut::Clear();
    GameObject* object = world.CreateGameObject("Main Camera");
    object->transform().SetPosition({0, 36, -24});
    object->transform().LookAt(Vector3(0, 0, 2.5f));
    camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40);
  }
  void TearDown() override { game::HudKeepOut::Clear(); }

  float ScreenY(const Vector3& p) const { return camera->WorldToScreenPoint(p, kScreen).y; }

  static constexpr Vector2 kScreen{540, 960};
  engine::World world;
  engine::Camera* camera = nullptr;
};

TEST_F(PopCeilingTest, APopRisingIntoTheHudStopsBelowItAndOthersRiseInFull) {
  const std::vector<Rect> band{{0, 760, 540, 200}};
  game::HudKeepOut::Set(band);
  // Just below the band, rising ten units: it would end deep inside it.
  const Vector3 from = camera->ScreenToWorldPoint({270, 700, 40}, kScreen);
  const Vector3 to = from + Vector3(0, 10, 0);
  const Vector3 stopped = game::PopCeiling::StopBelowHud(*camera, kScreen, from, to);
  EXPECT_GT(ScreenY(stopped), ScreenY(from));
  // Stopped on the way up the perspective's slope: below the band, not far below it.
  EXPECT_LE(ScreenY(stopped), 760 - game::PopCeiling::kHalfHeightPixels);
  EXPECT_GT(ScreenY(stopped), 760 - 2 * game::PopCeiling::kHalfHeightPixels);
  EXPECT_NEAR(stopped.x, from.x, 1e-4f);

  const Vector3 low = camera->ScreenToWorldPoint({270, 200, 40}, kScreen);
  EXPECT_EQ(game::PopCeiling::StopBelowHud(*camera, kScreen, low, low + Vector3(0, 1, 0)), low + Vector3(0, 1, 0));
  // Beside a block that covers only the left of the screen, a pop rises past its height.
  const std::vector<Rect> pill{{0, 600, 100, 40}};
  game::HudKeepOut::Set(pill);
  const Vector3 right = camera->ScreenToWorldPoint({400, 560, 40}, kScreen);
  EXPECT_EQ(game::PopCeiling::StopBelowHud(*camera, kScreen, right, right + Vector3(0, 3, 0)),
            right + Vector3(0, 3, 0));
}

TEST_F(PopCeilingTest, WithoutAHudAPopRisesAsAsked) {
  const Vector3 from = camera->ScreenToWorldPoint({270, 900, 40}, kScreen);
  EXPECT_EQ(game::PopCeiling::StopBelowHud(*camera, kScreen, from, from + Vector3(0, 5, 0)), from + Vector3(0, 5, 0));
}

}  // namespace
