#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_host.h"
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
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/minigames/game_mode_a.h"
#include "game/minigames/room_shot.h"
#include "game/progress/user_data_component.h"
#include "game/util/entity_extension.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/zone_label.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Level 1 booted headless in this process, started with a tap, with game room A bought.
class GameRoomScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }

  void Boot() {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Warning;
    options.settings.push_back({"LV_1_GUIDE", true});
    host = std::make_unique<app::GameHost>(options);
    for (int i = 0; i < 600 && (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsAllReady ||
                                game::GF::IsPointerOverUIObject({270, 480}));
         ++i) {
      host->Frame(kDt);
    }
    host->world().input().PressPointer({270, 480});
    host->Frame(kDt);
    host->world().input().ReleasePointer({270, 480});
    Run(0.1f);
    ASSERT_TRUE(game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>());
    engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find("Blocks/Block_1/GameRoom_A");
    ASSERT_NE(go, nullptr);
    room = go->GetComponent<game::GameModeA>();
    ASSERT_NE(room, nullptr);
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    if (!room->IsUnlocked()) room->SetUnlockRemainCount(0, true, false, false);
    Run(0.1f);
    ASSERT_TRUE(room->IsUnlocked());
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }

  // A participant shown beside the player and taken into its queue.
  game::FollowerEntity* GiveParticipant() {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(3);
    engine::Vector3 at = player->transform().position() + engine::Vector3(0.5f, 0, -0.5f);
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(row->SkinPfb, game::Const::EntityGroup::Item,
                                                                     {{"position", at}, {"ActData", row}});
    host->Frame(kDt);
    auto* follower = dynamic_cast<game::FollowerEntity*>(game::GF::Entity->GetEntity(id)->logic());
    player->AppendExistFollower(*follower);
    return follower;
  }

  void StandAt(const engine::Transform& spot) {
    engine::Vector3 at = spot.position();
    at.y = 0;
    player->transform().SetPosition(at);
  }

  // One participant stood in arena cell 0, ready for the game's own entry to hand it over.
  game::FollowerEntity* Walker(engine::Vector3 at) {
    const auto* row = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(3);
    int id = game::EntityExtension::ShowEntity<game::FollowerEntity>(row->SkinPfb, game::Const::EntityGroup::Item,
                                                                     {{"position", at}, {"ActData", row}});
    host->Frame(kDt);
    return dynamic_cast<game::FollowerEntity*>(game::GF::Entity->GetEntity(id)->logic());
  }

  int Money() const { return game::GF::UserData->MONEY(); }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::GameModeA* room = nullptr;
  game::PlayerEntity* player = nullptr;
};

TEST_F(GameRoomScenarioTest, ParticipantsEnterPlayAreShotAndTheirMoneyIsCollected) {
  EXPECT_EQ(room->GameType(), game::GameRoomType::A);
  EXPECT_EQ(room->Capacity(), 4);
  EXPECT_EQ(room->GamePlayerCapacity, 4);
  EXPECT_EQ(room->VipCount(), 1);
  EXPECT_NE(room->vipEntityIdList[0], 0) << "the first VIP is seated on unlock";
  for (int i = 0; i < 3; ++i) GiveParticipant();
  StandAt(room->selectionZoneTrigger->transform());
  Run(0.6f);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::Participant), 0) << "the room took them all";
  player->transform().SetPosition({-20, 0, 0});

  int entered = 0;
  for (int i = 0; i < 300 && entered < 3; ++i) {
    host->Frame(kDt);
    entered = std::max(entered, static_cast<int>(room->playerList.size()));
  }
  EXPECT_GE(entered, 2) << "they walked through the door onto the field";
  for (int i = 0; i < 1200 && room->moneyStack.size() < 3; ++i) host->Frame(kDt);
  ASSERT_EQ(room->moneyStack.size(), 3u) << "each elimination makes the VIP throw one bundle";
  EXPECT_TRUE(room->playerList.empty());
  Run(1.5f);
  EXPECT_EQ(game::ZoneLabel::Text(room->moneyTableTrigger->gameObject()),
            "<size=120%><sprite name=CashStack_1></size>$30");

  const int before = Money();
  StandAt(room->moneyTableTrigger->transform());
  Run(2.0f);
  EXPECT_TRUE(room->moneyStack.empty());
  EXPECT_EQ(Money(), before + 30);
}

TEST_F(GameRoomScenarioTest, PayoutsFollowTheVipsTheRevenueBuffAndTheBonus) {
  room->SetVipCount(2);
  room->SetRevenueMulti(3);
  EXPECT_EQ(room->KillOneBonus(), 20);
  EXPECT_NE(room->addMoneyText->text.find("</size>60/"), std::string::npos) << room->addMoneyText->text;
  room->AddMoney();
  EXPECT_EQ(room->moneyStack.size(), 6u) << "2 VIPs throw 3 bundles each";
  EXPECT_EQ(room->MoneyStackValue(), 60);
  Run(0.1f);
  std::vector<std::string> texts;
  for (framework::Entity* shown : game::GF::Entity->GetAllLoadedEntities()) {
    if (shown->entityAssetName().find("MoneyText") == std::string::npos) continue;
    if (auto* label = shown->gameObject().GetComponentInChildren<engine::TextMesh>()) texts.push_back(label->text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"+30", "+30"})) << "one text over each VIP";
  Run(1.4f);

  const int before = Money();
  // Bundles fly a tenth of a second per metre; the player waits away from the table.
  room->CollectMoney(player->transform());
  Run(2.5f);
  EXPECT_EQ(Money(), before + 10);
  room->SetBonusMulti(2);
  room->CollectMoney(player->transform());
  Run(2.5f);
  EXPECT_EQ(Money(), before + 30) << "a bundle is worth the bonus in force when it lands";
  room->SetRevenueMulti(0);
  EXPECT_EQ(room->RevenueMultiNum(), 1);
  room->SetBonusMulti(0.5f);
  EXPECT_EQ(room->BonusMutli(), 1);
}

TEST_F(GameRoomScenarioTest, AFullTableCountsBundlesItCannotShowAndPaysThemInFull) {
  ASSERT_EQ(room->maxStackCount, 4 * 6 * 3);
  const engine::Vector3 start = room->transform().position() + engine::Vector3(0, 3, 0);
  for (int i = 0; i <= room->maxStackCount; ++i) room->AppendMoneyStack(start, engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(room->moneyStack.back(), 0) << "the bundle past a full pile shows nothing";
  EXPECT_NE(room->moneyStack[room->maxStackCount - 1], 0);
  EXPECT_EQ(room->MoneyStackValue(), (room->maxStackCount + 1) * 10);
  Run(1.5f);
  const int before = Money();
  room->CollectMoney(player->transform());
  Run(1.5f);
  EXPECT_EQ(Money(), before + 10) << "the invisible bundle flies as a fresh one and pays once";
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
      pops.push_back(host->world().time().time - stepOn);
    }
  }
  ASSERT_EQ(pops.size(), 4u);
  EXPECT_LT(pops[0], 0.05f) << "the first bundle at once";
  EXPECT_GT(pops[3] - pops[0], 0.6f);
  EXPECT_LT(pops[3] - pops[0], 0.75f);
}

TEST_F(GameRoomScenarioTest, TheBundlesOnTheTableAreSavedAndPutBack) {
  for (int i = 0; i < 7; ++i) room->AppendMoneyStack(room->PilePosition(i), engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(room->RecordJsonData()["MoneyStack"], 7);
  host->Quit();
  host.reset();
  Boot();
  EXPECT_EQ(room->moneyStack.size(), 7u);
  Run(0.2f);
  for (int id : room->moneyStack) EXPECT_TRUE(game::GF::Entity->HasEntity(id)) << "shown at their pile places";
}

TEST_F(GameRoomScenarioTest, NoCapacityOfferWhileThePlayerCarriesNoParticipant) {
  room->GamePlayerCapacity = 0;
  for (int i = 0; i < 4; ++i) GiveParticipant();
  StandAt(room->selectionZoneTrigger->transform());
  Run(1.0f);
  ASSERT_TRUE(room->FollowerCellsIsFull()) << "nobody may enter the arena, so the line fills";
  EXPECT_FALSE(room->isShowFullAdsDialog) << "the last participant was handed over: none left to offer for";
  GiveParticipant();
  Run(0.2f);
  EXPECT_TRUE(room->isShowFullAdsDialog);
}

// --- the stop-and-go game ---

TEST_F(GameRoomScenarioTest, WithNobodyOnTheFieldTheHeadLooksAwayAndTheTimersRest) {
  Run(2.0f);
  EXPECT_FALSE(room->HeadBack());
  EXPECT_EQ(room->lastBackTime, 0);
  EXPECT_EQ(room->lastBackStayTime, 0);
  EXPECT_GT(room->ragdollHead->localEulerAngles().y, 170) << "turned to the wall";
}

TEST_F(GameRoomScenarioTest, ADoomedWalkerWalksOnWhileTheHeadLooksAndIsShotAtTheNextLook) {
  room->backInterval = 0.3f;
  room->backStayDuration = 10;
  const engine::Vector3 cell = room->arenaZoneFollowerCells[0].CellPosition;
  game::FollowerEntity* walker = Walker(cell);
  room->arenaZoneFollowerCells[0].EntityId = walker->EntityId();
  room->playerList.emplace_back(0, *walker, cell, -room->transform().forward(), 3.0f, 5.0f);
  Run(0.32f);
  ASSERT_TRUE(room->HeadBack());
  ASSERT_EQ(room->playerList.size(), 1u) << "still short of its doom";
  room->backStayDuration = 0.05f;
  for (int i = 0; i < 60 && !room->playerList.empty(); ++i) host->Frame(kDt);
  ASSERT_TRUE(room->playerList.empty()) << "shot once doomed and seen";
  EXPECT_EQ(room->arenaZoneFollowerCells[0].EntityId, 0);
}

TEST_F(GameRoomScenarioTest, TwoWalkersDoomedInTheSameFrameAreBothShot) {
  std::vector<game::FollowerEntity*> walkers;
  for (int cell : {0, 1}) {
    const engine::Vector3 at = room->arenaZoneFollowerCells[cell].CellPosition;
    game::FollowerEntity* walker = Walker(at);
    room->arenaZoneFollowerCells[cell].EntityId = walker->EntityId();
    room->playerList.emplace_back(cell, *walker, at, -room->transform().forward(), 0.5f, 5.0f);
  }
  for (int i = 0; i < 180 && !room->playerList.empty(); ++i) host->Frame(kDt);
  EXPECT_TRUE(room->playerList.empty());
  Run(2.0f);
  EXPECT_EQ(room->moneyStack.size(), 2u) << "two kills, two payouts";
}

TEST(RoomShotTest, TheNearestFiringPointWinsAndATieGoesToTheEarlierOne) {
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("FirePoints");
  const engine::Vector3 points[] = {{-3, 3, 0}, {3, 3, 0}, {0, 3, -9}};
  for (const auto& p : points) root->CreateChild("Point")->transform().SetPosition(p);
  struct Case {
    engine::Vector3 participant;
    int expected;
  } cases[] = {{{-2, 0, 0}, 0}, {{2.5f, 0, 0}, 1}, {{0, 0, -7}, 2}, {{0, 0, 0}, 0}};
  for (const Case& c : cases) {
    engine::Vector3 target = c.participant + engine::Vector3(0, game::RoomShot::kTargetHeight, 0);
    EXPECT_EQ(game::RoomShot::NearestFirePoint(root->transform(), target), root->transform().GetChild(c.expected))
        << "participant at " << c.participant.x << ", " << c.participant.z;
  }
  EXPECT_EQ(game::RoomShot::NearestFirePoint(world.CreateGameObject("Empty")->transform(), {0, 0, 0}), nullptr);
}

}  // namespace
