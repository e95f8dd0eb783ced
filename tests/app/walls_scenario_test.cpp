#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/temp_folder.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/items_shop.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

// A rectangle on the ground.
struct Footprint {
  float minX = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float minZ = std::numeric_limits<float>::max();
  float maxZ = std::numeric_limits<float>::lowest();

  void Add(const engine::Aabb& box) {
    minX = std::min(minX, box.min.x);
    maxX = std::max(maxX, box.max.x);
    minZ = std::min(minZ, box.min.z);
    maxZ = std::max(maxZ, box.max.z);
  }
  bool empty() const { return minX > maxX; }
  bool Holds(const engine::Vector3& p, float margin = 0) const {
    return p.x > minX - margin && p.x < maxX + margin && p.z > minZ - margin && p.z < maxZ + margin;
  }
  // How far from `from` the edge lies along a level axis.
  float Reach(const engine::Vector3& from, const engine::Vector3& axis) const {
    if (std::fabs(axis.x) > std::fabs(axis.z)) return axis.x > 0 ? maxX - from.x : from.x - minX;
    return axis.z > 0 ? maxZ - from.z : from.z - minZ;
  }
  float Gap(const engine::Vector3& p) const {
    float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
    float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
    return std::max(dx, dz);
  }
};

// Where the body of a walking person meets a facility: its solid colliders that reach below
// waist height (a canopy overhead is walked under).
constexpr float kWaist = 1.0f;
// A person whose centre is within his own radius of the footprint's edge stands against it;
// one deeper in got inside.
constexpr float kBodyRadius = 0.45f;
// Where a walk at a facility starts: over its zones, short of the upgrade pads further out
// (a pad's panel takes the finger off the stick).
constexpr float kBeyondZones = 4.5f;

Footprint SolidFootprint(engine::GameObject& facility) {
  Footprint footprint;
  for (engine::Collider* collider : facility.GetComponentsInChildren<engine::Collider>()) {
    if (collider->isTrigger() || !collider->isActiveAndEnabled()) continue;
    if (collider->bounds().min.y > kWaist) continue;
    footprint.Add(collider->bounds());
  }
  return footprint;
}

// Level 1 after its guide, the player leading the few people the guide left him.
class WallsScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
  }

  void Place(const engine::Vector3& at) {
    host->inputDriver().HoldStick({0, 0});
    game_test::Frames(*host, 1);
    player->transform().SetPosition(at);
    host->world().physics().SyncTransforms();
    // A pad left behind folds its panel away, which would take the finger meant for the stick,
    // and an offer a pad made is turned down.
    game_test::Frames(*host, 60);
    for (int i = 0; i < 5 && game::UIExtension::GetTopUIFormId() != game::GameUIForm::Instance->serialId(); ++i) {
      host->inputDriver().PressBack();
      game_test::Frames(*host, 30);
    }
    ASSERT_EQ(game::UIExtension::GetTopUIFormId(), game::GameUIForm::Instance->serialId());
  }

  // Holds the stick towards the world direction (x, z) for so many game seconds.
  void Push(engine::Vector2 direction, float seconds) {
    host->inputDriver().HoldStick(direction);
    game_test::Frames(*host, static_cast<int>(seconds * 60));
    host->inputDriver().HoldStick({0, 0});
    game_test::Frames(*host, 1);
  }

  std::vector<engine::Vector3> Queue() const {
    std::vector<engine::Vector3> places;
    for (const game::FollowerEntity* follower : player->followerList()) {
      if (follower) places.push_back(follower->transform().position());
    }
    return places;
  }

  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::PlayerEntity* player = nullptr;
};

TEST_F(WallsScenarioTest, PushedAtEachBuiltFacilityThePlayerAndHisQueueStayOutside) {
  // Every facility of the level is bought, so each stands built; the level change area is only
  // an arch to walk under, and walking under it leaves the level.
  enum class Side { Front, Left, Right };
  struct Approach {
    const char* facility;
    Side side;                   // in the facility's own frame: its front is where its doors and zones are
    float across;                // where the walk meets that side, along it from the facility's origin: a door
    float start = kBeyondZones;  // how far out from the facility's solid parts the walk begins
  };
  const std::vector<Approach> approaches{
      {"Blocks/Block_1/Dorm_1", Side::Front, -1.55f},
      {"Blocks/Block_1/Dorm_1", Side::Front, 1.7f},
      {"Blocks/Block_1/Dorm_1", Side::Left, 0},
      {"Blocks/Block_1/BusStop_1", Side::Front, 0},
      {"Blocks/Block_1/GameRoom_A", Side::Front, 0},
      {"Blocks/Block_1/GameRoom_A", Side::Right, -4},
      {"Blocks/Block_2/GameRoom_B", Side::Front, -0.6f},
      {"Blocks/Block_2/MoneyStatue", Side::Front, 0},
      {"Blocks/Block_2/EmployeeKiosk", Side::Front, 0, 3.5f},
      {"Blocks/Block_2/Dorm_2", Side::Front, -1.55f},
      {"Blocks/Block_2/BusStop_2", Side::Front, 0},
      {"Blocks/Block_3/GameRoom_D", Side::Front, -0.6f},
      {"Blocks/Block_3/SleepZone", Side::Front, 0},
      {"Blocks/Block_3/ItemShop", Side::Front, 0},
      {"Blocks/Block_3/SubwayEntrance", Side::Front, 0},
  };
  engine::GameObject& level = game::LevelEntity::Instance->gameObject();
  for (const Approach& approach : approaches) {
    engine::GameObject* go = level.Find(approach.facility);
    ASSERT_NE(go, nullptr) << approach.facility;
    auto* item = go->GetComponent<game::UnlockableItem>();
    ASSERT_NE(item, nullptr) << approach.facility;
    if (!item->IsUnlocked()) item->SetUnlockRemainCount(0, true, false, false);
    // A shop's zone in front stops the player to shop; here only its walls count.
    if (auto* shop = dynamic_cast<game::ItemsShop*>(item); shop && shop->shopTrigger) {
      shop->shopTrigger->gameObject().SetActive(false);
    }
  }
  game_test::Frames(*host, 2);

  for (const Approach& approach : approaches) {
    SCOPED_TRACE(std::string(approach.facility) + " side " + std::to_string(static_cast<int>(approach.side)));
    engine::GameObject& facility = *level.Find(approach.facility);
    Footprint footprint = SolidFootprint(facility);
    ASSERT_FALSE(footprint.empty()) << "a built facility has solid parts";
    const engine::Transform& frame = facility.transform();
    engine::Vector3 outward = approach.side == Side::Front  ? frame.forward()
                              : approach.side == Side::Left ? -frame.right()
                                                            : frame.right();
    engine::Vector3 along = approach.side == Side::Front ? frame.right() : frame.forward();
    engine::Vector3 line = frame.position() + along * approach.across;
    Place(line + outward * (footprint.Reach(line, outward) + approach.start));
    Push({-outward.x, -outward.z}, 10);
    engine::Vector3 at = player->transform().position();
    EXPECT_FALSE(footprint.Holds(at, -kBodyRadius)) << "the player ended at " << at.x << ", " << at.z;
    EXPECT_LT(footprint.Gap(at), 1.5f) << "the player got to the facility; ended at " << at.x << ", " << at.z;
    for (const engine::Vector3& follower : Queue()) {
      EXPECT_FALSE(footprint.Holds(follower, -kBodyRadius))
          << "a follower ended at " << follower.x << ", " << follower.z;
    }
  }
}

TEST_F(WallsScenarioTest, WalkingAMinuteInAnyDirectionFromTheSpawnEndsInsideTheMapEdge) {
  engine::GameObject* walls = game::LevelEntity::Instance->gameObject().Find("MapEdge/Walls");
  ASSERT_NE(walls, nullptr) << "the level has an edge";
  // The playable ground is what the edge's walls enclose.
  Footprint outer;
  for (engine::Collider* wall : walls->GetComponentsInChildren<engine::Collider>()) outer.Add(wall->bounds());
  Footprint inside{outer.minX + 1, outer.maxX - 1, outer.minZ + 1, outer.maxZ - 1};
  engine::GameObject* spawn = game::LevelEntity::Instance->gameObject().Find("SpawnPoints/PlayerStart");
  ASSERT_NE(spawn, nullptr);
  const engine::Vector3 start = spawn->transform().position();

  const std::vector<engine::Vector2> directions{{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (engine::Vector2 direction : directions) {
    SCOPED_TRACE("towards " + std::to_string(direction.x) + ", " + std::to_string(direction.y));
    Place(start);
    Push(direction, 60);
    engine::Vector3 at = player->transform().position();
    EXPECT_TRUE(inside.Holds(at)) << "the player ended at " << at.x << ", " << at.z;
    // Nothing stands between the spawn and the south edge, which is where the road ends.
    if (direction.y < 0) {
      EXPECT_LT(at.z, inside.minZ + 1) << "the player walked up to the edge";
    }
    for (const engine::Vector3& follower : Queue()) {
      EXPECT_TRUE(inside.Holds(follower)) << "a follower ended at " << follower.x << ", " << follower.z;
    }
  }
}

}  // namespace
