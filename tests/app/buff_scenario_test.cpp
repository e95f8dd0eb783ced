// Buffs on level 1 played headless after its guide: a pickup shown by its block, walked into,
// taken in its dialog, and what it changes in the loop while it runs and after it ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/car_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/buff_dialog.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/buff_entity_base.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/car_entity.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game_test::kDt;
constexpr int kCarBuff = 4;
constexpr int kRevenueA = 2;

class BuffScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    game::LevelEntity& level = *game::LevelEntity::Instance;
    player = level.player();
    ASSERT_NE(player, nullptr);
    game_test::DismissFollowers(*player);
    blocks = level.BlocksManager();
    block = level.gameObject().Find("Blocks/Block_1")->GetComponent<game::GameBlock>();
    stops = level.gameObject().Find("City/Roads/RoadPath")->GetComponent<game::BusStopManager>();
    ASSERT_TRUE(blocks && block && stops);
  }

  void Run(float seconds, const std::function<void()>& eachFrame = {}) {
    for (float t = 0; t < seconds; t += kDt) {
      host->Frame(kDt);
      if (eachFrame) eachFrame();
    }
  }

  // The block shows the pickup it chooses now; the player walks into it and answers its dialog
  // with `button`. Whether the buff was taken.
  bool TakePickup(bool expectFree, const std::string& button) {
    if (!block->TrySpawnBuff()) return false;
    Run(0.1f);
    framework::Entity* entity = game::GF::Entity->GetEntity(block->buffEntityIds.back());
    auto* pickup = entity ? dynamic_cast<game::BuffEntityBase*>(entity->logic()) : nullptr;
    if (!pickup || pickup->isFirstFree != expectFree) return false;
    player->transform().SetPosition(pickup->transform().position());
    for (int i = 0; i < 120 && !host->inputDriver().CanClick(std::string(game::BuffDialog::kClaim)); ++i) Run(kDt);
    Run(0.5f);  // faded in
    if (!host->inputDriver().Click(button)) return false;
    Run(0.5f);
    return !game::UIExtension::HasUIForm(game::UIViews::BuffDialog);
  }

  static engine::Transform* Slot(int index) {
    const game::GameUIForm* hud = game::GameUIForm::Instance;
    engine::RectTransform* panel = hud ? hud->buffPanel.get() : nullptr;
    return panel && index < panel->childCount() ? panel->GetChild(index) : nullptr;
  }
  static bool SlotShown(int index) {
    engine::Transform* slot = Slot(index);
    return slot && slot->gameObject().activeSelf();
  }
  static std::string SlotLabel(int index, std::string_view part) {
    engine::Transform* slot = Slot(index);
    engine::Transform* label = slot ? slot->Find(part) : nullptr;
    auto* text = label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string();
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::PlayerEntity* player = nullptr;
  game::GameBlocksManager* blocks = nullptr;
  game::GameBlock* block = nullptr;
  game::BusStopManager* stops = nullptr;
};

TEST_F(BuffScenarioTest, EveryCarStartingALoopDuringTheCarBuffCarriesTwiceTheLoad) {
  ASSERT_TRUE(TakePickup(true, std::string(game::BuffDialog::kClaim))) << "level 1 offers its first car buff free";
  const game::BuffData* buff = blocks->GetBuff(kCarBuff);
  ASSERT_NE(buff, nullptr);
  const int multi = buff->buffTable->Amount;
  // The HUD's first slot shows it with the seconds it has left; the others stay hidden.
  ASSERT_TRUE(SlotShown(0));
  EXPECT_FALSE(SlotShown(1));
  EXPECT_EQ(SlotLabel(0, "Text"), "X2");
  const int seconds = static_cast<int>(std::ceil(buff->duration));
  EXPECT_EQ(SlotLabel(0, "Time"),
            std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60));
  // The loads cars start a loop with, each noted with whether the buff ran at that moment.
  struct Load {
    int people;
    int carryAlone;
    bool buffed;
  };
  std::vector<Load> loads;
  // A car starts a loop when it comes onto the road or its distance along it starts again.
  std::map<const game::CarEntity*, float> lastDistance;
  const auto watch = [&] {
    for (const auto& ref : stops->carEntityList) {
      const game::CarEntity* car = ref.get();
      if (!car || !car->carData) continue;
      auto seen = lastDistance.find(car);
      if (seen == lastDistance.end() || car->Distance < seen->second) {
        loads.push_back({car->remainPeoples, car->carData->Amount, blocks->GetBuff(kCarBuff) != nullptr});
      }
      lastDistance[car] = car->Distance;
    }
  };
  // The cars already on their way started their loops before the watch.
  for (const auto& ref : stops->carEntityList) {
    if (ref) lastDistance[ref.get()] = ref->Distance;
  }
  const auto count = [&](bool buffed) {
    return std::count_if(loads.begin(), loads.end(), [&](const Load& l) { return l.buffed == buffed; });
  };
  for (float t = 0; t < 80 && count(true) < 2; t += 1) Run(1, watch);
  ASSERT_GE(count(true), 2) << "cars started loops while the buff ran";
  // Its last seconds: the rest of its ninety would add nothing but game time.
  blocks->buffList.front().duration = 0.5f;
  Run(1, watch);
  ASSERT_EQ(blocks->GetBuff(kCarBuff), nullptr);
  EXPECT_FALSE(SlotShown(0)) << "its slot goes with it";
  for (float t = 0; t < 80 && count(false) < 2; t += 1) Run(1, watch);
  ASSERT_GE(count(false), 2);
  for (const Load& l : loads) {
    EXPECT_EQ(l.people, l.buffed ? l.carryAlone * multi : l.carryAlone) << (l.buffed ? "during" : "after");
  }
}

TEST_F(BuffScenarioTest, ARoomBuffDoublesTheBundlesOfItsRoomTypeOnly) {
  game::GF::Setting->SetBool(game::GameBlock::FirstUseKey(kCarBuff), true);
  // The block offers only its Game A revenue buff, so the draw picks it.
  std::erase_if(block->buffSpawnData, [](const game::BuffSpawnInfo& e) { return e.buffId != kRevenueA; });
  game::LevelEntity& level = *game::LevelEntity::Instance;
  auto* roomA = level.gameObject().Find("Blocks/Block_1/GameRoom_A")->GetComponent<game::GameRoomBase>();
  auto* roomB = level.gameObject().Find("Blocks/Block_2/GameRoom_B")->GetComponent<game::GameRoomBase>();
  ASSERT_TRUE(roomA && roomB);
  ASSERT_EQ(roomA->GameType(), game::GameRoomType::A);
  ASSERT_EQ(roomB->GameType(), game::GameRoomType::B);
  constexpr int kVips = 2;
  roomA->SetVipCount(kVips);
  roomB->SetVipCount(kVips);
  // The bundles one elimination makes the room's VIPs throw onto its table.
  const auto bundlesPerElimination = [&](game::GameRoomBase& room) {
    const int before = room.BundleCount();
    room.OnKillPlayer();
    Run(room.showMoneyDelay + 0.2f);
    return room.BundleCount() - before;
  };
  const int plainA = bundlesPerElimination(*roomA);
  const int plainB = bundlesPerElimination(*roomB);
  EXPECT_EQ(plainA, kVips);
  EXPECT_EQ(plainB, kVips);

  game::GF::UserData->AddDIAMOND(50);
  ASSERT_TRUE(TakePickup(false, "DIAMOND")) << "later buffs cost an ad or gems";
  const game::BuffData* buff = blocks->GetBuff(kRevenueA);
  ASSERT_NE(buff, nullptr) << "the revenue buff runs";
  EXPECT_EQ(bundlesPerElimination(*roomA), plainA * buff->buffTable->Amount);
  EXPECT_EQ(bundlesPerElimination(*roomB), plainB) << "a room of another type throws as before";

  blocks->buffList.front().duration = 0.1f;
  Run(0.5f);
  EXPECT_EQ(bundlesPerElimination(*roomA), plainA) << "and after the buff, as before";
  EXPECT_EQ(blocks->BuffsTaken().at("RevenueA"), 1);
}

}  // namespace
