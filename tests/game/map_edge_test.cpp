/*
 * Checks, for each map number, that the level file places its edge prefab and that the prefab's
 * walls hold a walker in. The walking test measures the walls' outer bounds, then sends a fresh
 * CharacterController from the middle along eight courses. Each walker must end inside the walls
 * and touching one of them. The world is stepped by hand through Frame, so a minute of walking
 * takes no real minute.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

constexpr float kDt = 0.05f;
constexpr float kWalkSpeed = 6;
constexpr float kWalkerRadius = 0.45f;

std::string ContentRoot() {
  const char* source = std::getenv("ARENA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/assets/MainGame";
}

// The shipped edge of one map on its own, and a walker like the player.
class MapEdgeTest : public ::testing::TestWithParam<int> {
 protected:
  // The asset root is set and the engine components are registered before a test body creates its
  // instantiator, which works from this world and registry.
  void SetUp() override {
    ASSERT_NE(std::getenv("ARENA_SOURCE_DIR"), nullptr);
    world.assets().SetRoot(ContentRoot());
    engine::RegisterEngineComponents(registry);
  }
  std::string EdgeName() const { return "Scenery/MapEdge_" + std::to_string(GetParam()); }
  // Runs one whole frame of 0.05 seconds by calling the world's phases in order; the walker's
  // moves are issued just before it.
  void Frame() {
    world.BeginFrame(kDt);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunLateUpdate();
    world.EndFrame();
  }

  engine::World world;
  engine::ComponentRegistry registry;
};

TEST_P(MapEdgeTest, TheLevelPlacesItsEdge) {
  // If the level file is missing, the parser meets an empty stream and throws, which fails the
  // test.
  std::ifstream file(ContentRoot() + "/Entity/Level/Level_" + std::to_string(GetParam()) + ".json");
  nlohmann::json level = nlohmann::json::parse(file);
  const auto& children = level["children"];
  EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                          [&](const nlohmann::json& child) { return child.value("prefab", "") == EdgeName(); }));
}

TEST_P(MapEdgeTest, AWalkerHeldOnACourseForAMinuteStopsAtTheEdgeWhicheverWayHeGoes) {
  engine::PrefabInstantiator instantiator(world, registry);
  engine::GameObject* edge = instantiator.Instantiate("Assets/MainGame/Entity/" + EdgeName(), world.activeScene());
  ASSERT_NE(edge, nullptr);
  engine::GameObject* walls = edge->Find("Walls");
  ASSERT_NE(walls, nullptr);
  Frame();
  // Each limit starts at the opposite extreme, so the first wall replaces all four.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minZ = minX, maxZ = maxX;
  for (engine::Collider* wall : walls->GetComponentsInChildren<engine::Collider>()) {
    minX = std::min(minX, wall->bounds().min.x);
    maxX = std::max(maxX, wall->bounds().max.x);
    minZ = std::min(minZ, wall->bounds().min.z);
    maxZ = std::max(maxZ, wall->bounds().max.z);
  }
  const engine::Vector3 middle{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};

  // Four straight courses and four diagonals; normalizing the diagonals below keeps every course
  // at the same speed of 6.
  const std::vector<engine::Vector3> courses{{0, 0, -1}, {0, 0, 1},  {-1, 0, 0}, {1, 0, 0},
                                             {1, 0, 1},  {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
  for (const engine::Vector3& course : courses) {
    SCOPED_TRACE("course " + std::to_string(course.x) + ", " + std::to_string(course.z));
    engine::GameObject* walker = world.CreateGameObject("Walker");
    walker->transform().SetPosition(middle);
    auto* body = walker->AddComponent<engine::CharacterController>(kWalkerRadius, 2.0f);
    body->SetCenter({0, 1, 0});
    const engine::Vector3 velocity = engine::Normalized(course) * kWalkSpeed;
    // About 1200 frames, enough for 360 units at speed 6 if nothing stood in the way.
    for (float t = 0; t < 60; t += kDt) {
      body->SimpleMove(velocity);
      Frame();
    }
    const engine::Vector3 at = walker->transform().position();
    // Inside the walls, and against one of them: walls on their own stop a walker nowhere else.
    EXPECT_GT(at.x, minX + 1) << at.x << ", " << at.z;
    EXPECT_LT(at.x, maxX - 1) << at.x << ", " << at.z;
    EXPECT_GT(at.z, minZ + 1) << at.x << ", " << at.z;
    EXPECT_LT(at.z, maxZ - 1) << at.x << ", " << at.z;
    // The checks take the walls' inner faces to lie 1 inside the outer bounds. The gap is the
    // distance from the walker's centre to the nearest face, so a walker touching a wall has a gap
    // of about his radius, 0.45, even if he slid along it into a corner.
    float gap = std::min({at.x - (minX + 1), (maxX - 1) - at.x, at.z - (minZ + 1), (maxZ - 1) - at.z});
    EXPECT_NEAR(gap, kWalkerRadius, 0.05f) << "the walker stands against the edge";
    // Removed before the next course, which starts a new walker from the same middle.
    world.Destroy(walker);
    Frame();
  }
}

// The number picks both the level file and the edge prefab, and names the test, as in Level_2.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapEdgeTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace
