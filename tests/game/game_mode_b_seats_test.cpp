/*
 * Builds a seated room with a varying number of seats and checks where its two arena cells end up.
 * The seats count only if their number equals the number of cells; with too few or too many, the
 * cells keep the grid and a warning names the room and the count. The cells are read straight
 * after the room is made, without any frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/data/upgrade_shop_table.h"
#include "game/minigames/game_mode_d.h"
#include "level_world_fixture.h"

namespace level_world_test {
namespace {

// A seated room of a 2 × 1 arena, with as many authored seats as the case asks for.
class SeatedRoomSeatsTest : public LevelWorldTest, public ::testing::WithParamInterface<int> {
 protected:
  game::GameModeD* Room(int seats) {
    return MakeItem<game::GameModeD>("GameRoom_D", {10, 0, 0}, [&](game::GameModeD& room) {
      room.unlockItemType = game::ActType::None;
      engine::GameObject* anchor = room.gameObject().CreateChild("Arena");
      room.areanQueueNode = &anchor->transform();
      room.arenaCellRowCol = {2, 1};
      // With no random offset the grid places are exact and can be compared.
      room.randomCellOffset = 0;
      engine::GameObject* points = room.gameObject().CreateChild("Seats");
      for (int i = 0; i < seats; ++i) points->CreateChild("Seat")->transform().SetLocalPosition({i * 1.5f, 0, 3});
      room.customPlayerPointsRoot = &points->transform();
    });
  }
};

TEST_P(SeatedRoomSeatsTest, AuthoredSeatsReplaceTheGridOnlyWhenThereIsOneForEveryCell) {
  const int seats = GetParam();
  game::GameModeD* room = Room(seats);
  ASSERT_EQ(room->arenaZoneFollowerCells.size(), 2u);
  bool taken = seats == 2;
  for (int i = 0; i < 2; ++i) {
    // The room stands at x = 10. Seats are 1.5 apart from there, giving 10 and 11.5 at z = 3; the
    // grid is centred on it with cells 2 apart, giving 9 and 11 at z = 0.
    engine::Vector3 expected = taken ? engine::Vector3(10 + i * 1.5f, 0, 3) : engine::Vector3(9 + i * 2.0f, 0, 0);
    EXPECT_LT(engine::Distance(room->arenaZoneFollowerCells[i].CellPosition, expected), 1e-4f) << "cell " << i;
  }
  std::string warning =
      "GameRoom_D has " + std::to_string(seats) + " seats for 2 arena cells; its participants take the grid.";
  EXPECT_EQ(log.Has(engine::LogLevel::Warning, warning), !taken);
}

INSTANTIATE_TEST_SUITE_P(SeatCounts, SeatedRoomSeatsTest, ::testing::Values(2, 1, 3));

}  // namespace
}  // namespace level_world_test
