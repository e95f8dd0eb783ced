/*
 * Checks which money stack settings a player ends up with once it is initialised from config text
 * and an object tree. Each test goes through the fixture's Create, which parses the config lines,
 * assembles the player object and runs OnInit, and then reads the player's fields. The log capture
 * lets a test match the warning for a missing node or an unusable ratio. The world and the
 * services are built anew with the fixture for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_registry.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/event_pool.h"
#include "framework/log_capture.h"
#include "framework/user_data.h"
#include "game/boot/gf.h"
#include "game/characters/animator.h"
#include "game/characters/player_entity.h"
#include "game_services.h"

namespace {

// Differs from a plain player in this one answer, so a different outcome after the same setup
// comes from IsAIPlayer.
class Worker : public game::PlayerEntity {
 public:
  bool IsAIPlayer() const override { return true; }
};

// A player built the way its prefab is, with or without the node its notes hang under, and
// created under the given config lines.
class PlayerMoneyStackTest : public ::testing::Test {
 protected:
  // T picks the component that is added, while callers handle the result as a PlayerEntity. The
  // config lines and the tagged node must be in place before OnInit, because the tests read the
  // finished settings as soon as this returns. The parse is checked with EXPECT since ASSERT
  // cannot be used in a function that returns a value.
  template <class T = game::PlayerEntity>
  game::PlayerEntity* Create(const std::string& configLines, bool withNode = true) {
    EXPECT_TRUE(config.ParseText(configLines));
    engine::GameObject* go = world.CreateGameObject("Player");
    go->AddComponent<engine::CharacterController>(0.45f, 2.0f);
    go->AddComponent<game::Animator>();
    if (withNode) {
      engine::GameObject* node = world.CreateGameObject("MoneyStackPoint");
      node->SetTag("MoneyStackPoint");
      node->transform().SetParent(&go->transform(), false);
      node->transform().SetLocalScale({0.5f, 0.25f, 2});
    }
    game::PlayerEntity* player = go->AddComponent<T>();
    player->OnInit(framework::UserData());
    return player;
  }

  // Members are built in this order and destroyed in reverse: the services need a living world,
  // config refers into the services, and the capture outlasts them all.
  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  framework::ConfigManager& config = services.framework().config();
};

TEST_F(PlayerMoneyStackTest, SwitchedOnTheStackHangsUnderTheTaggedNodeWithPaddingInItsScale) {
  game::PlayerEntity* player =
      Create("\tMoneyStackModeOn\t\ttrue\n\tMoneyStackRowCol\t\t\"4,6\"\n\tMoneyStackRatio\t\t5\n");
  ASSERT_TRUE(player->moneyStackModeOn);
  ASSERT_NE(player->moneyStackAttachNode.get(), nullptr);
  EXPECT_EQ(player->moneyStackAttachNode->gameObject().name(), "MoneyStackPoint");
  EXPECT_EQ(player->moneyStackRowCol, engine::Vector2Int(4, 6));
  EXPECT_EQ(player->moneyStackRatio, 5);
  // The base gaps are multiplied by the node's local scale (0.5, 0.25, 2): 2.04 becomes 1.02, 0.41
  // becomes 0.1025 and 1.06 becomes 2.12.
  EXPECT_FLOAT_EQ(player->moneyStackPadding.x, 2.04f * 0.5f);
  EXPECT_FLOAT_EQ(player->moneyStackPadding.y, 0.41f * 0.25f);
  EXPECT_FLOAT_EQ(player->moneyStackPadding.z, 1.06f * 2);
  EXPECT_EQ(player->PopMoneyStack(), 0) << "nothing shown yet";
}

struct OffCase {
  const char* name;
  const char* config;
  bool withNode;
  const char* warning;  // a fragment of the expected warning, or empty for none
};

class PlayerMoneyStackOffTest : public PlayerMoneyStackTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(PlayerMoneyStackOffTest, TheStackStaysOff) {
  game::PlayerEntity* player = Create(GetParam().config, GetParam().withNode);
  EXPECT_FALSE(player->moneyStackModeOn);
  EXPECT_EQ(player->moneyStackAttachNode.get(), nullptr);
  std::string warning = GetParam().warning;
  if (!warning.empty()) {
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {warning}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerMoneyStackOffTest,
                         ::testing::Values(OffCase{"NotConfigured", "\tOther\t\t1\n", true, ""},
                                           OffCase{"SwitchedOff", "\tMoneyStackModeOn\t\tfalse\n", true, ""},
                                           OffCase{"NoAttachNode", "\tMoneyStackModeOn\t\ttrue\n", false,
                                                   "MoneyStackPoint"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMoneyStackTest, AnAIWorkerNeverCarriesNotes) {
  // The switch is on and the node is there, so being an AI player is what keeps the stack off.
  game::PlayerEntity* worker = Create<Worker>("\tMoneyStackModeOn\t\ttrue\n");
  EXPECT_FALSE(worker->moneyStackModeOn);
  EXPECT_EQ(worker->moneyStackAttachNode.get(), nullptr);
}

TEST_F(PlayerMoneyStackTest, AnUnusableRatioOrShapeFallsBackToTheShippedOnes) {
  game::PlayerEntity* player = Create("\tMoneyStackModeOn\t\ttrue\n\tMoneyStackRatio\t\t0\n");
  EXPECT_TRUE(player->moneyStackModeOn);
  // A ratio of 0 is replaced by 2 with a warning, and the stack stays on. No shape is configured
  // here, so 3 by 10 is what an absent entry gives.
  EXPECT_EQ(player->moneyStackRatio, 2);
  EXPECT_EQ(player->moneyStackRowCol, engine::Vector2Int(3, 10));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"Money stack ratio 0"}));
}

}  // namespace
