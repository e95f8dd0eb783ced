/*
 * Exercises the queue of followers behind a player, from joining and leaving to saving, steering,
 * idle ads and vibration. Followers join through the fixture's Join, and the tests then compare
 * the follower list, the counts by kind and the cached slots, which have to stay in step. The
 * steering fixture adds a stick and a frame loop on top, and the idle ad fixture builds on that
 * one. Several hooks are static (the skate flag, the current level, the ad network, the vibrator),
 * so each fixture that sets one puts it back in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "character_test_scene.h"
#include "engine/box_collider.h"
#include "engine/transform.h"
#include "framework/sound_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/util/json_read.h"
#include "game/world/level_entity.h"
#include "game/world/sound_extension.h"

namespace {

using game::ActType;
using game::FollowerEntity;
using game::PlayerEntity;

class PlayerQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = scene.Show<PlayerEntity>(ActType::Master);
    // Fixed spacing makes the slot positions predictable: slot 0 lies at x -1, z -2 and slot 2 at
    // x -2, z -4.
    player->rowColSpace = {2, 2};
  }
  // Both values are static and outlive the fixture. The level belongs to this test's world, so a
  // pointer left behind would dangle in the next test.
  void TearDown() override {
    PlayerEntity::IsPlayerOnSkate = false;
    game::LevelEntity::Instance = nullptr;
  }

  // Shows a follower and puts it in the queue in one step. The position is where it stands at
  // first, not its slot, which comes from its place in the queue.
  FollowerEntity* Join(ActType type, engine::Vector3 at = {0, 0, -3}) {
    FollowerEntity* f = scene.Show<FollowerEntity>(type, at);
    player->AppendExistFollower(*f);
    return f;
  }
  // Reads the kinds from the slots rather than from the followers themselves, so a slot left with
  // an old label after a pop shows up here.
  std::vector<ActType> SlotTypes() const {
    std::vector<ActType> out;
    for (auto& slot : player->followerCacheDataList()) out.push_back(slot.actType);
    return out;
  }

  game_test::CharacterScene scene;
  PlayerEntity* player = nullptr;
};

TEST_F(PlayerQueueTest, AppendedFollowersTakeSlotsInOrderAndAreCountedByKind) {
  Join(ActType::HomelessCharacter);
  Join(ActType::Participant);
  Join(ActType::HomelessCharacter);
  EXPECT_EQ(player->FollowerCount(), 3);
  EXPECT_EQ(player->GetFollowerCount(ActType::HomelessCharacter), 2);
  EXPECT_EQ(player->GetFollowerCount(ActType::Participant), 1);
  EXPECT_EQ(player->GetFollowerCount(ActType::Recruiter), 0);
  EXPECT_EQ(SlotTypes(),
            (std::vector<ActType>{ActType::HomelessCharacter, ActType::Participant, ActType::HomelessCharacter}));
  const auto& third = player->followerCacheDataList()[2];
  // The third follower trails the one at index 0, not the one that joined just before it.
  EXPECT_EQ(third.followIdx, 0);
  EXPECT_TRUE(third.startFollow);
  // Hung off slot 0 at (-1, -2): the leader's spacing, measured from the new slot at (-2, -4).
  EXPECT_FLOAT_EQ(third.queueOffset.x, 1);
  EXPECT_FLOAT_EQ(third.queueOffset.z, 2);
  EXPECT_TRUE(player->HasFollower({ActType::Participant, ActType::Recruiter}));
  EXPECT_FALSE(player->HasFollower({ActType::Recruiter}));
}

// Slots belong to places, not to followers. With five queued, taking out index 2 moves the kinds
// at 3 and 4 forward to 2 and 3, and the slot at index 4 goes.
TEST_F(PlayerQueueTest, PoppingTheMiddleOfFiveDropsTheLastSlotAndRelabelsTheRest) {
  Join(ActType::HomelessCharacter);
  Join(ActType::HomelessCharacter);
  FollowerEntity* participant = Join(ActType::Participant);
  Join(ActType::Recruiter);
  Join(ActType::HomelessCharacter);
  // Taken as a copy, because the slot list shrinks in the pop below.
  engine::Vector3 fourthSlot = player->followerCacheDataList()[3].offsetFromPlayer;

  EXPECT_EQ(player->PopFollower(ActType::Participant), participant);
  EXPECT_EQ(player->followerList().size(), 4u);
  EXPECT_EQ(player->FollowerCount(), 4);
  EXPECT_EQ(SlotTypes(), (std::vector<ActType>{ActType::HomelessCharacter, ActType::HomelessCharacter,
                                               ActType::Recruiter, ActType::HomelessCharacter}));
  EXPECT_EQ(player->followerCacheDataList()[3].offsetFromPlayer, fourthSlot) << "slots keep their places";
  EXPECT_EQ(player->GetFollowerCount(ActType::Participant), 0);
  EXPECT_EQ(player->GetFollowerCount(ActType::HomelessCharacter), 3);
}

TEST_F(PlayerQueueTest, PoppingAKindTheQueueLacksChangesNothing) {
  Join(ActType::HomelessCharacter);
  EXPECT_EQ(player->PopFollower(ActType::Participant), nullptr);
  EXPECT_EQ(player->FollowerCount(), 1);
  EXPECT_EQ(player->GetFollowerCount(ActType::HomelessCharacter), 1);
}

TEST_F(PlayerQueueTest, PoppingAListTriesTheKindsInTheGivenOrder) {
  FollowerEntity* homeless = Join(ActType::HomelessCharacter);
  FollowerEntity* beggar = Join(ActType::HomelessBeggar);
  // No participant is queued, so the search moves on to the beggar and takes it, although the
  // homeless follower joined earlier.
  EXPECT_EQ(player->PopFollower({ActType::Participant, ActType::HomelessBeggar, ActType::HomelessCharacter}), beggar);
  EXPECT_EQ(player->PopFollower({ActType::HomelessCharacter}), homeless);
  EXPECT_EQ(player->PopFollower({ActType::HomelessCharacter, ActType::HomelessBeggar}), nullptr);
}

// With a capacity of 3, one homeless and one beggar leave a single shared place, and the next
// homeless fills it for both kinds. Participants are counted apart: two of them leave a place, the
// third takes it.
TEST_F(PlayerQueueTest, HomelessAndBeggarsShareOneCapacityAndParticipantsHaveTheirOwn) {
  player->followerCapacity = 3;
  Join(ActType::HomelessCharacter);
  Join(ActType::HomelessBeggar);
  Join(ActType::Participant);
  Join(ActType::Participant);
  EXPECT_TRUE(player->CanAppendFollower(ActType::HomelessCharacter));
  Join(ActType::HomelessCharacter);
  EXPECT_FALSE(player->CanAppendFollower(ActType::HomelessCharacter));
  EXPECT_FALSE(player->CanAppendFollower(ActType::HomelessBeggar));
  EXPECT_TRUE(player->CanAppendFollower(ActType::Participant));
  Join(ActType::Participant);
  EXPECT_FALSE(player->CanAppendFollower(ActType::Participant));
  EXPECT_TRUE(player->CanAppendFollower(ActType::Recruiter)) << "employees are not capped";
}

// The level the player stands in, as the menu shows it (not started) or as it is played.
game::LevelEntity* ShowLevel(game_test::CharacterScene& scene, bool started) {
  auto* level = scene.world.CreateGameObject("Level")->AddComponent<game::LevelEntity>();
  level->IsStart = started;
  game::LevelEntity::Instance = level;
  return level;
}

// A player saved standing in a zone is shown there by the menu: nothing may pay, collect or
// hand over people until the level is played.
TEST_F(PlayerQueueTest, NoZoneReactsBeforeTheLevelIsPlayed) {
  // SetUp shows no level, so this first check runs with a null Instance.
  EXPECT_FALSE(player->CanTrigger(17)) << "no level";
  game::LevelEntity* level = ShowLevel(scene, false);
  EXPECT_FALSE(player->CanTrigger(17)) << "the level waits behind the menu";
  EXPECT_FALSE(player->CanTrigger(0));
  level->IsStart = true;
  EXPECT_TRUE(player->CanTrigger(17));
}

TEST_F(PlayerQueueTest, TheGuideTargetDecidesWhichZonesMayReact) {
  ShowLevel(scene, true);
  // Guide 0 lets the zones tried here react, even zone -1. Guide -1 holds them all back, zone 0
  // included. A guide of 17 lets zone 17 react and refuses 18.
  struct Case {
    int guide;
    int zone;
    bool reacts;
  } cases[] = {{0, 17, true}, {0, -1, true}, {-1, 17, false}, {-1, 0, false}, {17, 17, true}, {17, 18, false}};
  for (const Case& c : cases) {
    player->GuideTriggerId = c.guide;
    EXPECT_EQ(player->CanTrigger(c.zone), c.reacts) << "guide " << c.guide << ", zone " << c.zone;
  }
}

// The flag takes effect when the offsets are recomputed, so each change of it is followed by that
// call. On the skate a slot at z -2 moves to -3.4. Stepping off brings the old value back, which
// shows that the shift is not added up from call to call.
TEST_F(PlayerQueueTest, MountingASkateStepsTheWholeQueueBack) {
  for (int i = 0; i < 4; ++i) Join(ActType::HomelessCharacter);
  std::vector<float> before;
  for (auto& slot : player->followerCacheDataList()) before.push_back(slot.offsetFromPlayer.z);
  PlayerEntity::IsPlayerOnSkate = true;
  player->SetFollowerCache_OffsetFromPlayer();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_FLOAT_EQ(player->followerCacheDataList()[i].offsetFromPlayer.z, before[i] - 1.4f);
  }
  PlayerEntity::IsPlayerOnSkate = false;
  player->SetFollowerCache_OffsetFromPlayer();
  EXPECT_FLOAT_EQ(player->followerCacheDataList()[3].offsetFromPlayer.z, before[3]);
}

TEST_F(PlayerQueueTest, OnlyHiredFollowersAreSavedAndTheyTakeTheFirstPlaces) {
  Join(ActType::HomelessCharacter);
  FollowerEntity* guard = Join(ActType::SquidGuard);
  // Set after the guard has joined, and still expected in the record below.
  guard->skinColorType = 4;
  Join(ActType::Participant);
  Join(ActType::Recruiter);
  nlohmann::json record = player->RecordPlayerJsonData();
  ASSERT_TRUE(record["Followers"].is_string());
  // The followers are stored as JSON text inside the JSON record, so they need a second parse. The
  // position is stored the same way.
  nlohmann::json saved = nlohmann::json::parse(record["Followers"].get<std::string>());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0]["actType"], static_cast<int>(ActType::SquidGuard));
  EXPECT_EQ(saved[0]["colorType"], 4);
  // The guard is queued at index 1 but saved at index 0, with -1 for nobody to follow.
  EXPECT_EQ(saved[0]["followIdx"], -1);
  EXPECT_EQ(saved[1]["actType"], static_cast<int>(ActType::Recruiter));
  // The recruiter stands at index 3 in the queue, yet its saved offset is that of slot 1. The
  // saved places are closed up as if the unsaved followers had never joined.
  EXPECT_FLOAT_EQ(saved[1]["offsetFromPlayer"]["x"].get<float>(),
                  player->followerCacheDataList()[1].offsetFromPlayer.x);
  EXPECT_TRUE(nlohmann::json::parse(record["position"].get<std::string>()).contains("x"));
}

TEST_F(PlayerQueueTest, NothingIsSavedForAQueueWithoutHiredFollowers) {
  Join(ActType::HomelessCharacter);
  nlohmann::json record = player->RecordPlayerJsonData();
  // The key is left out altogether instead of holding an empty list, while the rest of the record
  // is still written.
  EXPECT_FALSE(record.contains("Followers"));
  EXPECT_TRUE(record.contains("rotation"));
}

TEST(FollowerCacheDataTest, TheSavedFormReadsBackFieldForField) {
  game::FollowerCacheData slot(ActType::Recruiter, {1, 0, 2}, engine::Euler(0, 90, 0), {-1, 0, -2}, {1, 0, 2}, 3, true,
                               5);
  slot.moveDirection = {0, 0, 1};
  nlohmann::json j = slot;
  // This JSON type keeps its keys sorted by name, so the first key is the smallest one and not the
  // one written first.
  EXPECT_EQ(j.begin().key(), "actType");
  std::vector<std::string> problems;
  // The callback collects each complaint of the reader, so an intact record can be shown to cause
  // none.
  std::optional<game::FollowerCacheData> read =
      game::FollowerCacheData::Read(game::JsonRead(&j, [&](const std::string& p) { problems.push_back(p); }), 1e5f);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(problems.empty());
  const game::FollowerCacheData& back = *read;
  EXPECT_EQ(back.actType, slot.actType);
  EXPECT_EQ(back.position, slot.position);
  EXPECT_NEAR(back.rotation.y, slot.rotation.y, 1e-6);
  EXPECT_EQ(back.queueOffset, slot.queueOffset);
  EXPECT_EQ(back.followIdx, 3);
  EXPECT_EQ(back.offsetFromPlayer, slot.offsetFromPlayer);
  EXPECT_EQ(back.moveDirection, slot.moveDirection);
  EXPECT_TRUE(back.startFollow);
  EXPECT_EQ(back.colorType, 5);
}

TEST(FollowerCacheDataTest, ASlotThatIsNotFiniteIsWrittenAsItsDefaultsAndReadsBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  game::FollowerCacheData slot(ActType::SquidGuard, {nan, 0, 2}, engine::Quaternion(nan, 0, 0, 0), {0, 0, -1},
                               {std::numeric_limits<float>::infinity(), 0, 0}, -1, true, 2);
  nlohmann::json j = slot;
  // The JSON library writes NaN and infinity as null, so finding no null in the text shows that
  // such values were replaced before writing.
  EXPECT_EQ(j.dump().find("null"), std::string::npos) << j.dump();
  std::vector<std::string> problems;
  std::optional<game::FollowerCacheData> back =
      game::FollowerCacheData::Read(game::JsonRead(&j, [&](const std::string& p) { problems.push_back(p); }), 1e5f);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(problems.empty());
  // One bad component resets the whole vector: x was NaN, and the intact z of 2 is dropped with
  // it.
  EXPECT_EQ(back->position, engine::Vector3(0));
  EXPECT_EQ(back->offsetFromPlayer, engine::Vector3(0, 0, -1));
}

// A damaged follower record keeps what it can: a field that cannot be read takes its default,
// and a record whose kind is no follower's is left out.
TEST(FollowerCacheDataTest, ADamagedFollowerRecordKeepsWhatCanBeRead) {
  struct Case {
    const char* record;
    bool kept;
  };
  // Kind 5 reads as SquidGuard. The value 1e39 is valid JSON but exceeds the largest float, about
  // 3.4e38, and a rotation of four zeros has no length to normalise. The dropped records have a
  // kind that is 0, unknown, text or absent, or are not an object at all.
  const Case cases[] = {
      {R"({"actType": 5, "position": null})", true},
      {R"({"actType": 5, "position": {"x": 1e39, "y": 0, "z": 0}})", true},
      {R"({"actType": 5, "rotation": {"x": 0, "y": 0, "z": 0, "w": 0}})", true},
      {R"({"actType": 5, "followIdx": -9, "colorType": 99, "startFollow": "yes"})", true},
      {R"({"actType": 0})", false},
      {R"({"actType": 123456})", false},
      {R"({"actType": "SquidGuard"})", false},
      {R"({"position": {"x": 1, "y": 0, "z": 0}})", false},
      {R"([5])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    nlohmann::json j = nlohmann::json::parse(c.record);
    std::vector<std::string> problems;
    std::optional<game::FollowerCacheData> back =
        game::FollowerCacheData::Read(game::JsonRead(&j, [&](const std::string& p) { problems.push_back(p); }), 1e5f);
    EXPECT_EQ(back.has_value(), c.kept);
    EXPECT_FALSE(problems.empty()) << "the fault is told";
    // A dropped record leaves the optional empty, so there is nothing to look into below.
    if (!back) continue;
    EXPECT_EQ(back->actType, ActType::SquidGuard);
    EXPECT_TRUE(std::isfinite(back->position.x));
    EXPECT_NEAR(glm::length(back->rotation), 1.0f, 1e-5f);
    // The record with followIdx -9 and colorType 99 must come back inside the allowed ranges, with
    // -1 as the lowest index and 7 as the highest colour.
    EXPECT_GE(back->followIdx, -1);
    EXPECT_LE(back->colorType, 7);
  }
}

// Steering: the stick drives the controller at the row's speed, the character turns to face
// where it goes, followers close up behind it, and solid walls stop it.
class PlayerSteeringTest : public PlayerQueueTest {
 protected:
  // The source reads the member each time it is called, so a test steers by assigning to stick
  // between two runs. The second value of the stick moves the character along x and the third
  // along z.
  void SetUp() override {
    PlayerQueueTest::SetUp();
    player->SetStickSource([this] { return stick; });
    player->SetCtrlable(true);
  }
  // Steps the scene in fixed frames for about the given time. The player goes first, so the
  // followers passed in update against its position of the same frame.
  void Run(float seconds, std::vector<FollowerEntity*> followers = {}) {
    for (float t = 0; t < seconds; t += game_test::CharacterScene::kDt) {
      scene.Frame(player);
      for (auto* f : followers) f->OnUpdate(game_test::CharacterScene::kDt, game_test::CharacterScene::kDt);
    }
  }
  game::StickInput stick;
};

TEST_F(PlayerSteeringTest, APushedStickMovesAtTheRowSpeedAndTurnsTheCharacter) {
  stick = {1, 1, 0};
  Run(1);
  // One second of full stick covers the speed of 7.5 units per second. The same range is checked
  // again after the release, so the character may not glide on.
  EXPECT_NEAR(player->transform().position().x, 7.5f, 0.2f);
  EXPECT_NEAR(player->transform().position().z, 0, 1e-3f);
  EXPECT_GT(player->transform().forward().x, 0.99f);
  EXPECT_GT(player->Move(), 0.99f);
  stick = {};
  Run(1);
  EXPECT_NEAR(player->transform().position().x, 7.5f, 0.2f);
  EXPECT_LT(player->Move(), 0.01f);
}

TEST_F(PlayerSteeringTest, ASolidWallStopsTheCharacter) {
  engine::GameObject* wall = scene.world.CreateGameObject("Wall");
  wall->transform().SetPosition({0, 1, 4});
  wall->AddComponent<engine::BoxCollider>(engine::Vector3(10, 2, 1));
  // At 7.5 units per second, two seconds would carry the character about 15 units, far beyond the
  // wall.
  stick = {1, 0, 1};
  Run(2);
  // The wall's near face is at z = 3.5 and the capsule is 0.45 wide.
  EXPECT_NEAR(player->transform().position().z, 3.05f, 0.05f);
}

TEST_F(PlayerSteeringTest, WithoutControlNeitherTheCharacterNorItsFollowersMove) {
  // Placed away from its slot, so it would have somewhere to walk if it were allowed to.
  FollowerEntity* f = Join(ActType::HomelessCharacter, {3, 0, -3});
  player->SetCtrlable(false);
  stick = {1, 0, 1};
  Run(0.5f, {f});
  EXPECT_EQ(player->transform().position(), engine::Vector3(0));
  EXPECT_EQ(f->transform().position(), engine::Vector3(3, 0, -3));
}

TEST_F(PlayerSteeringTest, FollowersWalkToTheirSlotsBehindTheCharacter) {
  std::vector<FollowerEntity*> followers;
  // They start in a line at x 6, 3, 0, -3 and -6 and at z 5, ahead of the character, so each has
  // to get behind it.
  for (int i = 0; i < 5; ++i) followers.push_back(Join(ActType::HomelessCharacter, {6.0f - 3 * i, 0, 5}));
  stick = {1, 0, 1};
  Run(2, followers);
  stick = {};
  // Time for the followers to catch up after the character has stopped.
  Run(3, followers);
  const engine::Transform& me = player->transform();
  for (std::size_t i = 0; i < followers.size(); ++i) {
    engine::Vector3 slot = me.TransformPoint(player->followerCacheDataList()[i].offsetFromPlayer);
    EXPECT_LT(engine::Distance(followers[i]->transform().position(), slot), 0.05f) << "follower " << i;
    // Measured in the character's own space, where negative z is behind it whichever way it faces.
    // The nearest row is at z -2, so -1.5 leaves some room.
    EXPECT_LT(me.InverseTransformPoint(followers[i]->transform().position()).z, -1.5f) << "behind, follower " << i;
  }
  EXPECT_LT(followers[0]->Move(), 0.05f) << "settled followers stand";
}

TEST_F(PlayerSteeringTest, TakingControlShowsTheStickAndLosingItHidesIt) {
  game::BuiltinViewComponent* view = game::GF::BuiltinView;
  // SetUp has already given control, so it is taken away first to see both changes.
  player->SetCtrlable(false);
  EXPECT_FALSE(view->JoystickEnable());
  player->SetCtrlable(true);
  EXPECT_TRUE(view->JoystickEnable());
  EXPECT_TRUE(player->Ctrlable());
}

}  // namespace

namespace {

// Standing still under control is a moment an interstitial may come; the ad component decides.
class PlayerIdleAdTest : public PlayerSteeringTest {
 protected:
  void SetUp() override {
    PlayerSteeringTest::SetUp();
    // Only the interstitial callback is filled in. It captures this fixture, so TearDown must
    // clear the static network before the fixture goes.
    game::HudAds::SetNetwork({{}, {}, [this](game::ADTriggerPoint p) { interstitials.push_back(p); }});
  }
  void TearDown() override {
    game::HudAds::SetNetwork({});
    PlayerSteeringTest::TearDown();
  }
  std::vector<game::ADTriggerPoint> interstitials;
};

// The request comes at 30 s, between the runs ending at 29.5 and 30.5. The next 20 s are too short
// for another. Had the move not reset the count, 20 and 25 s would together pass 30, so the
// silence after 25 s proves the reset, and 6 more bring the second request.
TEST_F(PlayerIdleAdTest, ThirtySecondsStandingStillAskOnceAndMovingStartsTheCountAgain) {
  EXPECT_FLOAT_EQ(player->idleDurationTriggerAd, 30);
  Run(29.5f);
  EXPECT_TRUE(interstitials.empty());
  Run(1);
  EXPECT_EQ(interstitials, std::vector<game::ADTriggerPoint>{game::ADTriggerPoint::PlayerStayIdle});
  Run(20);
  EXPECT_EQ(interstitials.size(), 1u) << "the count starts again after asking";

  stick = {1, 1, 0};
  Run(0.5f);
  stick = {};
  // The count restarted with the move: 20 s stood before it no longer count.
  Run(25);
  EXPECT_EQ(interstitials.size(), 1u);
  Run(6);
  EXPECT_EQ(interstitials.size(), 2u);
}

TEST_F(PlayerIdleAdTest, AnIdleCharacterOutOfControlAsksNothing) {
  player->SetCtrlable(false);
  // Longer than the 30 seconds that bring a request when the player has control.
  Run(40);
  EXPECT_TRUE(interstitials.empty());
}

// Picking a follower up and handing one over buzz briefly, unless vibration is switched off.
class PlayerVibrationTest : public PlayerQueueTest {
 protected:
  void SetUp() override {
    PlayerQueueTest::SetUp();
    // The vibrator is static and the callback points into this fixture, hence the reset in
    // TearDown.
    game::SoundExtension::SetVibrator([this](int ms) { vibrations.push_back(ms); });
  }
  void TearDown() override {
    game::SoundExtension::SetVibrator({});
    PlayerQueueTest::TearDown();
  }
  std::vector<int> vibrations;
};

TEST_F(PlayerVibrationTest, PickingUpAndDroppingAFollowerBuzzFiftyMillisecondsEach) {
  Join(ActType::HomelessCharacter);
  EXPECT_EQ(vibrations, std::vector<int>{50});
  ASSERT_NE(player->PopFollower(ActType::HomelessCharacter), nullptr);
  EXPECT_EQ(vibrations, (std::vector<int>{50, 50}));
  // The queue is empty by now, so this pop returns null and must not buzz.
  EXPECT_EQ(player->PopFollower(ActType::HomelessCharacter), nullptr);
  EXPECT_EQ(vibrations.size(), 2u) << "nothing handed over, nothing felt";
}

TEST_F(PlayerVibrationTest, AMutedVibrateGroupKeepsTheQueueSilentToTheHand) {
  game::GF::Sound->GetSoundGroup("Vibrate")->SetMute(true);
  Join(ActType::HomelessCharacter);
  player->PopFollower(ActType::HomelessCharacter);
  EXPECT_TRUE(vibrations.empty());
}

}  // namespace
