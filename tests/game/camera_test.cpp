/*
 * Checks how the follow view, the focus shot, the pull-back and the level switch between them
 * place the main camera. A real world is stepped at 60 frames a second; each test sends a request
 * to the follower, the switcher or the pull-back, runs frames, then reads the virtual cameras'
 * offsets or the main object's transform. Timed behaviour is checked a little before and a little
 * after the expected moment, since frames only come near it.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "game/boot/gf.h"
#include "game/data/camera_view_table.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_rig.h"
#include "game/input/camera_switcher.h"
#include "game/input/test_camera_size_updater.h"
#include "game/input/virtual_camera.h"
#include "game_services.h"

namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 60;
// Only views 1 and 2 have rows, so any other id is an unknown view to the follower.
constexpr const char* kViews =
    "#\tCameraViewTable\n"
    "\t1\tPlay\t\"0,19,-13\"\t\"0,0,2.5\"\n"
    "\t2\tClose\t\"0,13,-9\"\t\"0,0,1.5\"\n";

// The game scene's camera set-up: the main camera with its rig, follower, switcher and
// pull-back, an inactive follow camera and an inactive focus camera above it in priority.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables.CreateDataTable<game::CameraViewTable>()->ParseText(kViews);
    engine::GameObject* followCam = world.CreateGameObject("FollowCam");
    follow = followCam->AddComponent<game::VirtualCamera>();
    followCam->SetActive(false);
    engine::GameObject* focusObject = world.CreateGameObject("FocusCam");
    focus = focusObject->AddComponent<game::VirtualCamera>();
    focus->priority = 20;
    focusObject->SetActive(false);

    main = world.CreateGameObject("Main Camera");
    main->AddComponent<engine::Camera>();
    rig = main->AddComponent<game::CameraRig>();
    follower = main->AddComponent<game::CameraFollower>();
    follower->followerVCamera = follow;
    switcher = main->AddComponent<game::CameraSwitcher>();
    switcher->focusCam = focus;
    pullBack = main->AddComponent<game::TestCameraSizeUpdater>();
    pullBack->cameraOffsetExtension = follow;

    player = world.CreateGameObject("Player");
    player->transform().SetPosition({5, 0, 5});
    look = world.CreateGameObject("UnlockPoint");
    look->transform().SetPosition({-10, 0, 30});
    world.Step(kDt);
  }
  void Run(float seconds) {
    // The 1e-4 margin absorbs the rounding of the summed steps, so Run(2 * kDt) makes two steps
    // and not a third.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Step(kDt);
  }
  Vector3 CameraPosition() const { return main->transform().position(); }

  // The order of these three matters: services is built from world, and tables is a reference
  // taken out of services.
  engine::World world;
  game_test::GameServices services{world};
  framework::DataTableManager& tables = services.framework().dataTables();
  game::VirtualCamera* follow = nullptr;
  game::VirtualCamera* focus = nullptr;
  engine::GameObject* main = nullptr;
  game::CameraRig* rig = nullptr;
  game::CameraFollower* follower = nullptr;
  game::CameraSwitcher* switcher = nullptr;
  game::TestCameraSizeUpdater* pullBack = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* look = nullptr;
};

TEST_F(CameraTest, FollowingTakesThePlayViewAndStaysOnTheTargetAsItMoves) {
  follower->SetFollowTarget(player->transform());
  world.Step(kDt);
  EXPECT_EQ(follow->followOffset, Vector3(0, 19, -13));
  EXPECT_EQ(follow->trackedObjectOffset, Vector3(0, 0, 2.5f));
  EXPECT_LT(engine::Distance(CameraPosition(), Vector3(5, 19, -8)), 1e-4f) << "the first view is a cut";
  // The aim point is the player plus the tracked offset, (5, 0, 5) + (0, 0, 2.5). A dot product
  // above 0.9999 allows less than one degree of error.
  Vector3 aim = engine::Normalized(Vector3(5, 0, 7.5f) - CameraPosition());
  EXPECT_GT(glm::dot(main->transform().forward(), aim), 0.9999f);
  player->transform().SetPosition({9, 0, 5});
  world.Step(kDt);
  EXPECT_NEAR(CameraPosition().x, 9, 1e-4f);
  EXPECT_EQ(follower->GetTargetPosition(), Vector3(9, 0, 5));
}

// A tall phone shows less of the level across than the design's screen: the view is pulled back
// along its offset until the same width fits; a wider screen keeps the table's offset.
TEST_F(CameraTest, ANarrowScreenPullsTheViewBackToSpanTheDesignsWidth) {
  // The pull is the design's aspect over the screen's, held at 1 for wider screens. For 1080 x
  // 2340 it is 0.5622 / 0.4615, about 1.218, which puts the camera near (5, 23.1, -10.8) rather
  // than (5, 19, -8).
  struct Case {
    engine::Vector2 screen;
    float pull;
  } cases[] = {{{540, 960}, 1}, {{750, 1334}, 1}, {{1080, 2340}, (750.0f / 1334) / (1080.0f / 2340)}, {{1280, 720}, 1}};
  follower->SetFollowTarget(player->transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    world.input().screenSize = c.screen;
    Run(2 * kDt);
    EXPECT_LT(engine::Distance(CameraPosition(), Vector3(5, 0, 5) + Vector3(0, 19, -13) * c.pull), 1e-3f);
    EXPECT_EQ(follow->followOffset, Vector3(0, 19, -13)) << "the view's own offset stays the table's";
  }
}

TEST_F(CameraTest, ThePictureIsTheFollowersOnlyWhileNoFocusShotOrBlendIsOnScreen) {
  EXPECT_FALSE(follower->IsFollowing()) << "nothing to follow yet";
  follower->SetFollowTarget(player->transform());
  world.Step(kDt);
  EXPECT_TRUE(follower->IsFollowing());
  // With no extra wait the shot lasts 1.6 s: a 1 s glide and a 0.6 s hold. So the glide out is
  // running at 0.5 s, the glide back at 2.2 s, and by 3.3 s the follower has the picture again.
  switcher->FocusUnlockPoint(look->transform(), 0);
  Run(0.5f);
  EXPECT_FALSE(follower->IsFollowing());
  Run(1.7f);  // the wait is over; the camera glides back
  EXPECT_FALSE(follower->IsFollowing());
  Run(1.1f);
  EXPECT_TRUE(follower->IsFollowing());
}

TEST_F(CameraTest, AnUnknownViewLeavesTheCameraAsItIs) {
  follower->SetFollowTarget(player->transform());
  follower->SetCameraView(7, false);
  EXPECT_EQ(follow->followOffset, Vector3(0, 19, -13));
  EXPECT_EQ(follower->initOffset, Vector3(0, 19, -13));
}

TEST_F(CameraTest, ASmoothViewChangeTakesHalfASecondPerUnitUpToOneSecond) {
  // The time is half the distance, capped at one second: 5 units would need 2.5 s but take 1, one
  // unit takes 0.5 s and half a unit 0.25 s.
  struct Case {
    Vector3 offset;
    float seconds;
  } cases[] = {{{0, 19, -8}, 1}, {{0, 20, -13}, 0.5f}, {{0, 19.5f, -13}, 0.25f}};
  for (const Case& c : cases) {
    // The unsmoothed switch puts the camera back to the same start, so each distance is measured
    // from (0, 19, -13) and not from where the previous case ended.
    follower->SwitchCameraView({0, 19, -13}, {0, 0, 2.5f}, false);
    follower->SwitchCameraView(c.offset, {0, 0, 0}, true);
    EXPECT_FLOAT_EQ(follower->viewChangeLeft(), c.seconds);
    Run(c.seconds / 2);
    EXPECT_NE(follow->followOffset, c.offset) << "still on its way";
    Run(c.seconds / 2 + kDt);
    EXPECT_LT(engine::Distance(follow->followOffset, c.offset), 1e-4f);
    EXPECT_EQ(follow->trackedObjectOffset, Vector3(0));
  }
}

TEST_F(CameraTest, ZoomingClimbsAboveATallThingButNeverBelowTheView) {
  follower->SetFollowTarget(player->transform());
  follower->SetViewZoom(30);
  Run(1.1f);
  // A zoom of 30 gives 30 * 1.2679492, about 38.04, both as height and as distance back. A zoom of
  // 2 would give about 2.54, below the Play view's 19, so the height stops at 19.
  EXPECT_NEAR(follow->followOffset.y, 30 * 1.2679492f, 1e-3f);
  EXPECT_NEAR(follow->followOffset.z, -30 * 1.2679492f, 1e-3f);
  follower->SetViewZoom(2);
  Run(1.1f);
  EXPECT_NEAR(follow->followOffset.y, 19, 1e-3f) << "the view's own height is the floor";
}

TEST_F(CameraTest, AFocusGlidesToTheUnlockAndBackAfterItsWait) {
  follower->SetFollowTarget(player->transform());
  world.Step(kDt);
  Vector3 home = CameraPosition();
  switcher->FocusUnlockPoint(look->transform(), 0.4f);
  Run(0.5f);
  EXPECT_TRUE(rig->IsBlending());
  Run(0.55f);
  Vector3 focusPoint = Vector3(-10, 0, 30) + switcher->camPositionOffset;
  EXPECT_LT(engine::Distance(CameraPosition(), focusPoint), 1e-3f);
  Vector3 toLook = engine::Normalized(Vector3(-10, 0, 30) - focusPoint);
  EXPECT_GT(glm::dot(main->transform().forward(), toLook), 0.9999f) << "it looks at the unlock";
  Run(1.0f);  // the glide (1 s) and the wait (0.6 + 0.4 s) are over
  EXPECT_FALSE(switcher->IsFocusing());
  Run(1.1f);
  EXPECT_LT(engine::Distance(CameraPosition(), home), 1e-3f);
}

TEST_F(CameraTest, TheFirstReturnOfTwoFocusesEndsBoth) {
  switcher->FocusUnlockPoint(look->transform());
  Run(0.5f);
  // This second focus has had only 1.2 s when the check comes, less than its own glide and hold
  // need, so it can only have been ended by the first one's return.
  switcher->FocusUnlockPoint(player->transform());
  Run(1.2f);  // 1.6 s after the first call
  EXPECT_FALSE(switcher->IsFocusing());
}

TEST_F(CameraTest, AKeptFocusWaitsForItsReset) {
  // The last argument keeps the shot up; with a wait of 0 it would otherwise return after 1.6 s,
  // well within the 3 s run.
  switcher->FocusUnlockPoint(look->transform(), {0, 10, 20}, {30, 180, 0}, 0, true);
  Run(3);
  EXPECT_TRUE(switcher->IsFocusing());
  switcher->FocusReset();
  EXPECT_FALSE(switcher->IsFocusing());
}

TEST_F(CameraTest, ThePullBackIsClampedAndMovesTheFollowCameraAlongWorldForward) {
  follower->SetFollowTarget(player->transform());
  pullBack->SetCameraOffsetValue(-200);
  EXPECT_EQ(pullBack->offsetValue, -150);
  EXPECT_EQ(follow->cameraOffset, Vector3(0, 0, -150));
  pullBack->SetCameraOffsetValue(-5);
  world.Step(kDt);
  // The player's z of 5, the view's -13 and the pull-back's -5 add up to -13, because the
  // pull-back acts along the world's z axis and not along the tilted line of sight.
  EXPECT_NEAR(CameraPosition().z, 5 - 13 - 5, 1e-4f);
}

TEST_F(CameraTest, TheLevelSwitchCallsBackInTheDarkAndClearsTheScreenAfterThreeSeconds) {
  int calls = 0;
  switcher->SwitchLevel([&] { ++calls; });
  // The callback is due one second in, so there is none at 0.95 s and one at 1.05 s; the last
  // check shows that it does not come a second time.
  Run(0.95f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(switcher->IsSwitchingLevel());
  Run(0.1f);
  EXPECT_EQ(calls, 1);
  Run(2.0f);
  EXPECT_FALSE(switcher->IsSwitchingLevel());
  EXPECT_EQ(calls, 1);
}

}  // namespace
