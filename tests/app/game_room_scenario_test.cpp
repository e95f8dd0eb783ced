/*
 * Plays the real level 1 headless and checks game room A through its own components, frame by
 * frame. A participant goes from the player's queue to the room's line, then to an arena cell and
 * the list of walkers; a shot walker turns into bundles on the table, and a collected bundle into
 * the player's money. Tests enter this chain at the stage they need, some by stepping onto the
 * room's triggers and others by filling cells, walkers or the pile directly. Boot must come first,
 * because it sets the host, room and player that the helpers use. The second fixture shares the
 * boot and the guide but skips the tidying up that follows them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/camera.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/framework.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/input/camera_follower.h"
#include "game/minigames/game_mode_a.h"
#include "game/progress/user_data_component.h"
#include "game/ui/room_upgrade_ads_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;

// Level 1 booted headless in this process, started with a tap and its guide played through,
// which buys game room A and leaves it empty.
class GameRoomScenarioTest : public ::testing::Test {
 protected:
  // Brings the room to a known empty state: bought through the guide, with no followers behind the
  // player and nobody and no money left in the room, so that tests can compare exact counts.
  void SetUp() override {
    Boot();
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    // Followers left over from the guide would enter the room's line along with a test's own and
    // upset its counts.
    game_test::DismissFollowers(*player);
    // Back where a new player starts, away from the room's table where the guide's last bundles
    // were taken.
    engine::GameObject* start = game::LevelEntity::Instance->gameObject().Find("SpawnPoints/PlayerStart");
    ASSERT_NE(start, nullptr);
    player->transform().SetPosition(start->transform().position());
    Run(0.5f);
    ASSERT_TRUE(room->IsUnlocked()) << "the guide has the player buy it";
    // None of the three counts can be negative, so a sum of zero proves that the line, the field
    // and the table are each empty.
    ASSERT_EQ(room->FollowerCount() + static_cast<int>(room->playerList.size()) + room->BundleCount(), 0)
        << "the guide ends with the room's game played and its money taken";
  }

  // Launches the game on the test's save folder and taps to play.
  void Boot() {
    // A repeated boot reads the same save folder, which is how progress carries over from one host
    // to the next within a test.
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/GameRoom_A");
    ASSERT_NE(go, nullptr);
    room = go->GetComponent<game::GameModeA>();
    ASSERT_NE(room, nullptr);
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    Run(0.1f);
  }

  // Time passes in whole frames, so a run can overshoot the asked seconds by about a frame. Checks
  // that depend on exact moments step the host themselves.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }

  // A participant shown beside the player and taken into its queue.
  game::FollowerEntity* GiveParticipant() {
    // The same row gives both the skin prefab and the act data, so the look and the behaviour of
    // the follower belong together.
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(3);
    engine::Vector3 at = player->transform().position() + engine::Vector3(0.5f, 0, -0.5f);
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
        row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
    // ShowEntity hands back only an id, so a frame runs before the entity is fetched by that id.
    host->Frame(kDt);
    auto* follower = dynamic_cast<game::FollowerEntity*>(game::GF::Entity->GetEntity(id)->logic());
    player->AppendExistFollower(*follower);
    return follower;
  }

  // Puts the player there at once, without walking. The height is set to 0, so a trigger placed
  // above or below the ground still gets the player at ground level.
  void StandAt(const engine::Transform& spot) {
    engine::Vector3 at = spot.position();
    at.y = 0;
    player->transform().SetPosition(at);
  }

  // One participant stood in arena cell 0, ready for the game's own entry to hand it over.
  game::FollowerEntity* Walker(engine::Vector3 at) {
    // Unlike GiveParticipant this puts the follower in no queue. The caller has to write its id
    // into an arena cell and add the matching entry to the room's playerList.
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(3);
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(
        row->SkinPfb, game::Const::EntityGroup::Item, {game::ShowParams::Position(at), game::ShowParams::ActData(row)});
    host->Frame(kDt);
    return dynamic_cast<game::FollowerEntity*>(game::GF::Entity->GetEntity(id)->logic());
  }

  // Tests compare this with a reading taken beforehand, since the guide may leave a balance
  // behind.
  int Money() const { return game::GF::UserData->MONEY(); }

  // Declared before the host so that it is destroyed after it: the folder still exists while the
  // host shuts down.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  // Points into the host's world, as does the player below. Both go stale when the host is reset
  // and are valid again only after another Boot.
  game::GameModeA* room = nullptr;
  game::PlayerEntity* player = nullptr;
};

// Follows three participants through the whole chain, from the player's queue to money in the
// purse, using the room's triggers alone.
TEST_F(GameRoomScenarioTest, ParticipantsEnterPlayAreShotAndTheirMoneyIsCollected) {
  EXPECT_EQ(room->GameType(), game::GameRoomType::A);
  EXPECT_EQ(room->Capacity(), 4);
  EXPECT_EQ(room->arenaZoneFollowerCells.Capacity(), 4);
  EXPECT_EQ(room->VipCount(), 1);
  // A seat holds the entity id of its VIP, and 0 marks an empty one.
  ASSERT_NE(room->vipEntityIdList[0], 0) << "the first VIP is seated on unlock";
  auto* vip = dynamic_cast<game::ActControllerBase*>(game::GF::Entity->GetEntity(room->vipEntityIdList[0])->logic());
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->OtherAnimType(), static_cast<float>(game::ActAnimType::Sitting));
  Run(1.0f);
  EXPECT_NEAR(vip->transform().position().y, room->vipRoot->GetChild(0)->position().y, 0.01f)
      << "the VIP stays up on the balcony seat";
  EXPECT_EQ(room->vipEntityIdList[1], 0) << "the other seats wait for upgrades";
  for (int i = 0; i < 3; ++i) GiveParticipant();
  StandAt(room->selectionZoneTrigger->transform());
  Run(0.6f);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::Participant), 0) << "the room took them all";
  // Away from the table nothing is collected, so the bundles can pile up to the three awaited
  // below.
  player->transform().SetPosition({-20, 0, 0});

  int entered = 0;
  for (int i = 0; i < 300 && entered < 3; ++i) {
    host->Frame(kDt);
    // Keeps the highest number on the field at once, because walkers leave the list when they are
    // shot. The check asks for two, not three, as an early walker may be gone before the last one
    // enters.
    entered = std::max(entered, static_cast<int>(room->playerList.size()));
  }
  EXPECT_GE(entered, 2) << "they walked through the door onto the field";
  EXPECT_NEAR(room->enterDoor->localEulerAngles().y, 240, 1) << "the door stands open while they pass";
  // Three eliminations with one VIP and no revenue buff make 3 x 1 x 1 = 3 bundles. The frame
  // limit only ends the wait if they never come.
  for (int i = 0; i < 1200 && room->moneyStack.size() < 3; ++i) host->Frame(kDt);
  ASSERT_EQ(room->moneyStack.size(), 3u) << "each elimination makes the VIP throw one bundle";
  EXPECT_TRUE(room->playerList.empty());
  // Gives the thrown bundles time to land before the label and the payout are checked.
  Run(1.5f);
  engine::TextMesh* tableLabel = game::ZoneLabel::Find(room->moneyTableTrigger->gameObject());
  ASSERT_NE(tableLabel, nullptr);
  const int bundle = room->addMoneyCount;
  EXPECT_EQ(tableLabel->text, engine::Format("<size=120%><sprite name=CashStack_1></size>${0}", 3 * bundle));

  const int before = Money();
  StandAt(room->moneyTableTrigger->transform());
  Run(2.0f);
  EXPECT_TRUE(room->moneyStack.empty());
  EXPECT_EQ(Money(), before + 3 * bundle);
  EXPECT_NEAR(room->enterDoor->localEulerAngles().y, 0, 1) << "shut once the last one had arrived";
}

TEST_F(GameRoomScenarioTest, TheLineHandsOutSettledFollowersOnly) {
  // With no arena cells nobody can leave the line for the field, so the cells change only through
  // the test's own steps.
  room->arenaZoneFollowerCells.SetCapacity(0);
  for (int i = 0; i < 2; ++i) GiveParticipant();
  StandAt(room->selectionZoneTrigger->transform());
  // Stops in the first frame that a follower is in the line, to catch it while its cell is still
  // marked as moving.
  for (int i = 0; i < 30 && room->FollowerCount() < 1; ++i) host->Frame(kDt);
  ASSERT_EQ(room->FollowerCount(), 1);
  ASSERT_TRUE(room->followerCells[0].Moving) << "still turning to face the room";
  const framework::Entity* first = game::GF::Entity->GetEntity(room->followerCells[0].EntityId);
  ASSERT_NE(first, nullptr);
  host->Frame(kDt);
  EXPECT_LT(engine::Distance(first->transform().position(), room->followerCells[0].CellPosition), 1e-3f)
      << "it stepped into its place in the line at once";
  // A value that PopFollower would not give, so the -1 below must have been written by the failed
  // call.
  int cell = 99;
  EXPECT_EQ(room->PopFollower(cell, room->followerCells), nullptr) << "still walking to its place";
  EXPECT_EQ(cell, -1);
  Run(0.3f);
  player->transform().SetPosition({-20, 0, 0});
  Run(3.0f);
  ASSERT_EQ(room->FollowerCount(), 2);
  // The two calls choose from opposite ends: with cells 0 and 1 settled, GetAvailableFollower
  // reports cell 0 while PopFollower takes cell 1.
  EXPECT_NE(room->GetAvailableFollower(room->followerCells, cell), nullptr);
  EXPECT_EQ(cell, 0) << "the lowest settled cell is offered";
  // Read before the pop, which sets the cell's id back to 0.
  const int lastId = room->followerCells[1].EntityId;
  game::FollowerEntity* last = room->PopFollower(cell, room->followerCells);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(cell, 1) << "the line empties from its end";
  EXPECT_EQ(last->EntityId(), lastId);
  EXPECT_EQ(room->followerCells[1].EntityId, 0);
  EXPECT_EQ(room->FollowerCount(), 1);
}

// The VIPs sit in a row that runs up the screen, about a pop's height apart: their pops must
// read as separate numbers, each with at least half its height of clear space above and below
// it, not as one stack.
TEST_F(GameRoomScenarioTest, NeighbouringVipsPopsReadAsSeparateNumbers) {
  const engine::Vector2 screen = host->world().input().screenSize;
  const engine::Camera* camera = game::CameraFollower::Instance->mainCam();
  ASSERT_NE(camera, nullptr);
  room->SetVipCount(4);
  room->AddMoney();
  // The pops are measured at the end of their rise, and the loop below skips labels that have
  // already faded out.
  Run(room->popMoneyAnimDuration);
  std::vector<engine::Rect> pops;
  for (framework::Entity* shown : game::GF::Entity->GetAllLoadedEntities()) {
    if (shown->entityAssetName().find("MoneyText") == std::string::npos) continue;
    auto* label = shown->gameObject().GetComponentInChildren<engine::TextMesh>();
    if (!label || label->color.a <= 0) continue;
    const engine::Vector3 at = label->transform().position();
    const engine::Vector2 size = label->layout().size * engine::TextMesh::kWorldUnitsPerFontSize;
    // The corners are found along the camera's own right and up axes, so the projected box is
    // upright on the screen.
    const engine::Vector3 right = camera->transform().right() * (size.x / 2);
    const engine::Vector3 up = camera->transform().up() * (size.y / 2);
    const engine::Vector3 low = camera->WorldToScreenPoint(at - right - up, screen);
    const engine::Vector3 high = camera->WorldToScreenPoint(at + right + up, screen);
    // The box grows by a quarter of the text height at each end, so two boxes stay apart only if
    // the gap is half a height. For a text 20 high, clear is 10 and the box starts 5 lower and is
    // 30 high.
    const float clear = (high.y - low.y) / 2;
    pops.push_back({low.x, low.y - clear / 2, high.x - low.x, high.y - low.y + clear});
  }
  // Four VIPs must give four pops; without this check an empty list would pass the comparison
  // below.
  ASSERT_EQ(pops.size(), 4u);
  for (std::size_t a = 0; a < pops.size(); ++a) {
    for (std::size_t b = a + 1; b < pops.size(); ++b) {
      // Boxes crowd each other only if they overlap in both directions; edges that just touch do
      // not count.
      const bool across = pops[a].x < pops[b].x + pops[b].width && pops[b].x < pops[a].x + pops[a].width;
      const bool upright = pops[a].y < pops[b].y + pops[b].height && pops[b].y < pops[a].y + pops[a].height;
      EXPECT_FALSE(across && upright) << "pops " << a << " and " << b << " crowd each other";
    }
  }
}

// Three factors are kept apart here: the VIP count and the revenue buff decide how many bundles
// are thrown, while the bonus changes what a bundle pays on landing.
TEST_F(GameRoomScenarioTest, PayoutsFollowTheVipsTheRevenueBuffAndTheBonus) {
  const int bundle = 10;
  room->addMoneyCount = bundle;
  room->SetVipCount(2);
  room->SetRevenueMulti(3);
  // The buff is left out of this figure: 2 VIPs x 10 = 20. The room's label includes it and shows
  // 2 x 3 x 10 = 60.
  EXPECT_EQ(room->KillOneBonus(), 2 * bundle);
  EXPECT_NE(room->addMoneyText->text.find(engine::Format("</size>{0}/", 6 * bundle)), std::string::npos)
      << room->addMoneyText->text;
  room->AddMoney();
  EXPECT_EQ(room->moneyStack.size(), 6u) << "2 VIPs throw 3 bundles each";
  EXPECT_EQ(room->MoneyStackValue(), 6 * bundle);
  Run(0.1f);
  std::vector<std::string> texts;
  for (framework::Entity* shown : game::GF::Entity->GetAllLoadedEntities()) {
    if (shown->entityAssetName().find("MoneyText") == std::string::npos) continue;
    if (auto* label = shown->gameObject().GetComponentInChildren<engine::TextMesh>()) texts.push_back(label->text);
  }
  // A VIP's text sums its own throw, 3 bundles x 10, so it reads +30.
  const std::string perVip = engine::Format("+{0}", 3 * bundle);
  EXPECT_EQ(texts, (std::vector<std::string>{perVip, perVip})) << "one text over each VIP";
  Run(1.4f);

  const int before = Money();
  // Bundles fly a tenth of a second per metre; the player waits away from the table.
  room->CollectMoney(player->transform());
  Run(2.5f);
  EXPECT_EQ(Money(), before + bundle);
  // The first bundle paid 10; with the bonus at 2 the next pays 20, which makes 30 in total.
  room->SetBonusMulti(2);
  room->CollectMoney(player->transform());
  Run(2.5f);
  EXPECT_EQ(Money(), before + 3 * bundle) << "a bundle is worth the bonus in force when it lands";
  // Multipliers below 1 are raised to 1, so neither 0 nor 0.5 can shrink a payout.
  room->SetRevenueMulti(0);
  EXPECT_EQ(room->RevenueMultiNum(), 1);
  room->SetBonusMulti(0.5f);
  EXPECT_EQ(room->BonusMutli(), 1);

  // Kept now because the seat's id is cleared once the VIP is sent away, and the test still has to
  // look that entity up.
  const int second = room->vipEntityIdList[1];
  engine::Transform* seat = room->vipSeatsRoot->GetChild(1);
  EXPECT_TRUE(seat->gameObject().activeSelf());
  room->SetVipCount(9);
  EXPECT_EQ(room->VipCount(), 6) << "no more VIPs than seats";
  room->SetVipCount(1);
  Run(0.1f);
  EXPECT_EQ(room->vipEntityIdList[1], 0);
  EXPECT_FALSE(game::GF::Entity->HasEntity(second)) << "a seat taken away sends its VIP home";
  EXPECT_FALSE(seat->gameObject().activeSelf());
}

TEST_F(GameRoomScenarioTest, AFullTableCountsBundlesItCannotShowAndPaysThemInFull) {
  ASSERT_EQ(room->maxStackCount, 4 * 6 * 3);
  const engine::Vector3 start = room->transform().position() + engine::Vector3(0, 3, 0);
  // The inclusive bound appends 73 bundles to a pile that shows 72, so exactly one goes into the
  // overflow count.
  for (int i = 0; i <= room->maxStackCount; ++i) room->AppendMoneyStack(start, engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(room->moneyStack.size(), static_cast<std::size_t>(room->maxStackCount));
  EXPECT_EQ(room->moneyStackOverflow, 1) << "the bundle past a full pile shows nothing";
  EXPECT_NE(room->moneyStack.back(), 0);
  // The value covers shown and overflowing bundles alike: 73 times the worth of one.
  EXPECT_EQ(room->MoneyStackValue(), (room->maxStackCount + 1) * room->addMoneyCount);
  Run(1.5f);
  const int before = Money();
  room->CollectMoney(player->transform());
  Run(1.5f);
  EXPECT_EQ(Money(), before + room->addMoneyCount) << "the invisible bundle flies as a fresh one and pays once";
}

TEST_F(GameRoomScenarioTest, TheTablePaysOneBundleAtATime) {
  for (int i = 0; i < 4; ++i) room->AppendMoneyStack(room->PilePosition(i), engine::Quaternion(1, 0, 0, 0));
  Run(1.5f);
  std::vector<float> pops;
  std::size_t left = room->moneyStack.size();
  StandAt(room->moneyTableTrigger->transform());
  const float stepOn = host->world().time().time;
  for (int i = 0; i < 90 && pops.size() < 4; ++i) {
    host->Frame(kDt);
    if (room->moneyStack.size() < left) {
      left = room->moneyStack.size();
      // A frame adds one entry however many bundles left in it, so four entries from four bundles
      // prove that they left one by one.
      pops.push_back(host->world().time().time - stepOn);
    }
  }
  ASSERT_EQ(pops.size(), 4u);
  // The table hears the player in the first physics steps after it stepped on: two or three
  // frames, as the fixed steps fall among the frames.
  EXPECT_LE(pops[0], 3 * kDt + 1e-4f) << "the first bundle at once";
  // Three gaps lie between the first and the fourth bundle, so they average between 0.2 and 0.25
  // seconds.
  EXPECT_GT(pops[3] - pops[0], 0.6f);
  EXPECT_LT(pops[3] - pops[0], 0.75f);
}

TEST_F(GameRoomScenarioTest, TheBundlesOnTheTableAreSavedAndPutBack) {
  for (int i = 0; i < 7; ++i) room->AppendMoneyStack(room->PilePosition(i), engine::Quaternion(1, 0, 0, 0));
  // The save holds the number of bundles, not their entity ids, which belong to the running host.
  EXPECT_EQ(room->RecordJsonData()["MoneyStack"], 7);
  host->Quit();
  host.reset();
  // The guide is not played again, so both the bought room and its seven bundles must come from
  // the save folder. Boot also replaces the stale room and player pointers.
  Boot();
  ASSERT_TRUE(room->IsUnlocked());
  EXPECT_EQ(room->moneyStack.size(), 7u);
  Run(0.2f);
  for (int id : room->moneyStack) EXPECT_TRUE(game::GF::Entity->HasEntity(id)) << "shown at their pile places";
}

TEST_F(GameRoomScenarioTest, AFullRoomOffersMorePlacesOnlyWhileThePlayerCarriesAParticipant) {
  room->arenaZoneFollowerCells.SetCapacity(0);
  for (int i = 0; i < 4; ++i) GiveParticipant();
  StandAt(room->selectionZoneTrigger->transform());
  Run(1.0f);
  ASSERT_TRUE(room->FollowerCellsIsFull()) << "nobody may enter the arena, so the line fills";
  EXPECT_FALSE(room->isShowFullAdsDialog) << "the last participant was handed over: none left to offer for";
  // Whatever was offered before, the next offer may come now.
  game::LevelEntity::Instance->BlocksManager()->capacityFullAdsTime = 0;
  host->framework().settings().SetInt("UpgradeCapacityDialog_Refuse_Times_Level_1", 0);
  // The line is full, so this fifth participant stays with the player, who is still standing in
  // the selection zone. That is the condition for the offer.
  GiveParticipant();
  Run(0.2f);
  ASSERT_TRUE(room->isShowFullAdsDialog) << "a participant to offer for";
  Run(0.5f);  // the offer's dialog opens and fades in
  auto* offer =
      dynamic_cast<game::RoomUpgradeAdsDialog*>(game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId())->logic());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->roomFrom, "GameRoomBase");
  EXPECT_EQ(offer->facility(), room);
  // Declining closes the dialog and raises the refusal count from the 0 set above to 1.
  ASSERT_TRUE(host->inputDriver().Click("NO"));
  Run(0.4f);
  EXPECT_FALSE(room->isShowFullAdsDialog) << "closing the offer clears its mark";
  EXPECT_EQ(host->framework().settings().GetInt("UpgradeCapacityDialog_Refuse_Times_Level_1", 0), 1);
  EXPECT_EQ(host->Report().errors, std::vector<std::string>{});
}

// --- the stop-and-go game ---

TEST_F(GameRoomScenarioTest, WithNobodyOnTheFieldTheHeadLooksAwayAndTheTimersRest) {
  Run(2.0f);
  EXPECT_FALSE(room->HeadBack());
  EXPECT_EQ(room->lastBackTime, 0);
  EXPECT_EQ(room->lastBackStayTime, 0);
  EXPECT_GT(room->ragdollHead->localEulerAngles().y, 170) << "turned to the wall";
}

TEST_F(GameRoomScenarioTest, ADoomedWalkerIsShotAtTheFirstLookWhileOthersFreeze) {
  // The first look comes at about 0.7 s, just after cell 0's walker is doomed at 3 / 5 = 0.6 s.
  // The run of 0.65 s below ends between the two moments.
  room->backInterval = 0.7f;
  const engine::Vector3 forward = -room->transform().forward();
  for (int cell : {0, 1}) {
    const engine::Vector3 at = room->arenaZoneFollowerCells[cell].CellPosition;
    game::FollowerEntity* walker = Walker(at);
    room->arenaZoneFollowerCells[cell].EntityId = walker->EntityId();
    // Cell 0 is doomed 3 along at speed 5, so from 0.6 s on; cell 1 only far beyond the line.
    room->playerList.emplace_back(cell, *walker, at, forward, cell == 0 ? 3.0f : 100.0f, 5.0f);
  }
  Run(0.65f);
  ASSERT_FALSE(room->HeadBack());
  ASSERT_EQ(room->playerList.size(), 2u);
  EXPECT_TRUE(room->playerList[0].Killable()) << "doomed while the head is still away";
  for (int i = 0; i < 10 && !room->HeadBack(); ++i) host->Frame(kDt);
  ASSERT_TRUE(room->HeadBack());
  ASSERT_EQ(room->playerList.size(), 1u) << "shot in the frame the head looked";
  EXPECT_EQ(room->playerList[0].cellIndex, 1);
  EXPECT_EQ(room->arenaZoneFollowerCells[0].EntityId, 0) << "its cell is free again";
  const float walked = room->playerList[0].curDistance;
  Run(0.3f);
  // Exact equality is right here: a frozen walker adds nothing to its distance, so no rounding can
  // creep in.
  EXPECT_EQ(room->playerList[0].curDistance, walked) << "the others freeze while seen";
}

TEST_F(GameRoomScenarioTest, TwoWalkersDoomedInTheSameFrameAreBothShot) {
  std::vector<game::FollowerEntity*> walkers;
  for (int cell : {0, 1}) {
    const engine::Vector3 at = room->arenaZoneFollowerCells[cell].CellPosition;
    game::FollowerEntity* walker = Walker(at);
    room->arenaZoneFollowerCells[cell].EntityId = walker->EntityId();
    // Both reach their limit after 0.5 / 5 = 0.1 s and are still in the list together when the
    // head looks, so one look has to remove two entries.
    room->playerList.emplace_back(cell, *walker, at, -room->transform().forward(), 0.5f, 5.0f);
  }
  for (int i = 0; i < 180 && !room->playerList.empty(); ++i) host->Frame(kDt);
  EXPECT_TRUE(room->playerList.empty());
  Run(2.0f);
  EXPECT_EQ(room->moneyStack.size(), 2u) << "two kills, two payouts";
}

}  // namespace

namespace {

// The same room once the first guide is played through, its zones free to the player.
class GameRoomAfterGuideTest : public GameRoomScenarioTest {
 protected:
  // Replaces the base set-up instead of extending it: followers are not dismissed, and the player
  // stays where the guide ended.
  void SetUp() override {
    Boot();
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
  }
};

// Stepping onto a money table is a moment an interstitial may come; the ad component decides.
TEST_F(GameRoomAfterGuideTest, SteppingOntoTheMoneyTableAsksForAnInterstitialOncePerVisit) {
  std::vector<game::ADTriggerPoint> asked;
  // The callback holds a reference to the local list, so it must be taken out again before the
  // test returns.
  game::HudAds::SetNetwork({{}, {}, [&asked](game::ADTriggerPoint p) { asked.push_back(p); }});
  player->transform().SetPosition({-20, 0, 0});
  Run(0.2f);
  // Drops requests made while the player was being moved away, so that the list starts with the
  // visit below.
  asked.clear();
  StandAt(room->moneyTableTrigger->transform());
  // A full second on the table still gives a single request: it is the stepping on that asks, not
  // the time spent there.
  Run(1);
  EXPECT_EQ(asked, std::vector<game::ADTriggerPoint>{game::ADTriggerPoint::CollectMoneyStack});
  player->transform().SetPosition({-20, 0, 0});
  Run(0.2f);
  StandAt(room->moneyTableTrigger->transform());
  Run(0.2f);
  EXPECT_EQ(asked.size(), 2u);
  // The network is set on the class, not on this host, so it would otherwise outlast the test
  // along with its reference to the list.
  game::HudAds::SetNetwork({});
}

}  // namespace
