/*
 * Builds a parent with child points and checks which child is picked for a raised target: the
 * nearest, the earlier child when two are equally far, and null when the parent has no children.
 */
#include "game/minigames/room_shot.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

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
