#include <gtest/gtest.h>

#include <algorithm>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

class QueryTest : public ::testing::Test {
 protected:
  template <class T, class... Args>
  T* Place(const char* name, const Vector3& position, Args&&... args) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    return go->AddComponent<T>(std::forward<Args>(args)...);
  }
  PhysicsWorld& physics() { return world.physics(); }

  World world;
};

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
  Place<BoxCollider>("far", {0, 1, 10}, Vector3(2, 2, 2));
  Place<SphereCollider>("near", {0, 1, 5}, 0.5f);
  Place<CapsuleCollider>("aside", {3, 1, 2}, 0.5f, 2.0f);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 2}, hit));  // the direction need not be unit
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 1, 4.5f)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 0, -1)), 0, 1e-4f);
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, 4.4f, kDefaultRaycastLayers, hit));
  EXPECT_TRUE(physics().Raycast({0, 1, 0}, {1, 0, 0.8f}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "aside");
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 0}, hit));
}

TEST_F(QueryTest, LayerMaskAndIgnoreRaycastLayer) {
  auto* front = Place<BoxCollider>("front", {0, 1, 3}, Vector3(2, 2, 0.2f));
  Place<BoxCollider>("back", {0, 1, 6}, Vector3(2, 2, 0.2f));
  RaycastHit hit;
  front->gameObject().SetLayer(kIgnoreRaycastLayer);
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "back");
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, INFINITY, kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "front");
  front->gameObject().SetLayer(8);
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, INFINITY, 1 << 8, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "front");
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, INFINITY, 1 << 9, hit));
}

TEST_F(QueryTest, TriggersAreSkippedUnlessAskedFor) {
  Place<BoxCollider>("zone", {0, 1, 3}, Vector3(2, 2, 2))->SetIsTrigger(true);
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, INFINITY, kDefaultRaycastLayers, hit, true));
  EXPECT_TRUE(physics().OverlapSphere({0, 1, 3}, 0.5f).empty());
  EXPECT_EQ(physics().OverlapSphere({0, 1, 3}, 0.5f, kDefaultRaycastLayers, true).size(), 1u);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreGoneAtOnce) {
  auto* wall = Place<BoxCollider>("wall", {0, 1, 3}, Vector3(2, 2, 0.2f));
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  wall->SetEnabled(false);
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  wall->SetEnabled(true);
  world.Destroy(&wall->gameObject());
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(physics().OverlapSphere({0, 1, 3}, 1).empty());
}

TEST_F(QueryTest, QueriesSeeMovesAfterASync) {
  auto* crate = Place<BoxCollider>("crate", {0, 1, 3});
  crate->transform().SetPosition({10, 1, 3});
  physics().SyncTransforms();
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(physics().Raycast({10, 1, 0}, {0, 0, 1}, hit));
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheTouchingColliders) {
  Place<BoxCollider>("box", {2, 0, 0}, Vector3(2, 2, 2));            // face at x = 1
  Place<SphereCollider>("ball", {0, 0, 2.4f}, 0.5f);                 // 2.4 away: touches a 2-ball
  Place<CapsuleCollider>("pole", {-2.6f, 0, 0}, 0.5f, 4.0f);          // 2.1 away: clear
  Place<BoxCollider>("corner", {2, 0, 2}, Vector3(1, 1, 1));  // bounds overlap; its corner is 2.12 away
  std::vector<Collider*> found;
  EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 2.0f, found), 2);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ball", "box"}));
}

}  // namespace
