/*
 * Tests the questions a physics world answers on demand: ray casts and sphere overlaps, with their
 * layer masks, trigger filter and distance limits. The fixture places colliders in a fresh world
 * and the tests query it without stepping, so they also pin down when a change becomes visible:
 * adding, disabling and destroying count at once, while a moved transform is followed by
 * SyncTransforms first. The last test compares ray casts among hundreds of random colliders with a
 * brute-force loop over RayHitsShape.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/ray_tests.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

class QueryTest : public ::testing::Test {
 protected:
  // Moves the object before adding the collider, so the collider enters the world where it belongs
  // and can be queried without a sync. The remaining arguments go to the collider's constructor.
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
  // The ball's front is at 5 - 0.5 = 4.5. Distances are in world units whatever the direction's
  // length: measured in multiples of (0, 0, 2) the answer would be 2.25.
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 2}, hit));  // the direction need not be unit
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 1, 4.5f)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 0, -1)), 0, 1e-4f);
  // The limit of 4.4 ends just short of the ball's surface at 4.5.
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, 4.4f, kDefaultRaycastLayers, hit));
  // This ray passes the pole's axis at 0.4 / 1.28 = 0.31, inside its radius of 0.5, and stays well
  // clear of the ball.
  EXPECT_TRUE(physics().Raycast({0, 1, 0}, {1, 0, 0.8f}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "aside");
  // A zero direction cannot be normalised; the cast must report a miss.
  EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 0}, hit));
}

TEST_F(QueryTest, LayerMaskAndIgnoreRaycastLayer) {
  auto* front = Place<BoxCollider>("front", {0, 1, 3}, Vector3(2, 2, 0.2f));
  Place<BoxCollider>("back", {0, 1, 6}, Vector3(2, 2, 0.2f));
  RaycastHit hit;
  front->gameObject().SetLayer(kIgnoreRaycastLayer);
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "back");
  // The short overload leaves out kIgnoreRaycastLayer; kAllLayers brings it back, and the front
  // box is then the nearer hit.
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
  // Switched on again so that the misses below are due to Destroy and not to the disabling. No
  // step runs in between: a destroyed collider must drop out of queries right away.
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
  Place<BoxCollider>("box", {2, 0, 0}, Vector3(2, 2, 2));     // face at x = 1
  Place<SphereCollider>("ball", {0, 0, 2.4f}, 0.5f);          // 2.4 away: touches a 2-ball
  Place<CapsuleCollider>("pole", {-2.6f, 0, 0}, 0.5f, 4.0f);  // 2.1 away: clear
  Place<BoxCollider>("corner", {2, 0, 2}, Vector3(1, 1, 1));  // bounds overlap; its corner is 2.12 away
  std::vector<Collider*> found;
  EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 2.0f, found), 2);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  // Sorted because the test does not rely on the order in which colliders are found.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ball", "box"}));
}

}  // namespace

namespace {

// Ray casts walk the grid cell by cell; a plain scan of every collider must agree with them,
// for short, long, endless and vertical rays, among colliders of every size the grid sorts
// onto its levels (and a ground slab too wide for any).
TEST_F(QueryTest, RaycastsAgreeWithAScanOfEveryCollider) {
  // A fixed seed repeats the same scene and rays in each run, so the ray number in a failure
  // message is enough to find it again.
  Random random(17);
  std::vector<Collider*> all;
  for (int i = 0; i < 300; ++i) {
    Vector3 p(random.Range(-60.0f, 60.0f), random.Range(0.0f, 4.0f), random.Range(-60.0f, 60.0f));
    GameObject* go = world.CreateGameObject("c");
    go->transform().SetPosition(p);
    go->transform().SetEulerAngles({random.Range(0.0f, 40.0f), random.Range(0.0f, 360.0f), 0});
    // About one collider in ten is 10 to 50 across and the rest at most 3, which spreads them over
    // the grid's levels.
    float size = random.Chance(0.1f) ? random.Range(10.0f, 50.0f) : random.Range(0.2f, 3.0f);
    switch (i % 3) {
      case 0:
        all.push_back(go->AddComponent<BoxCollider>(Vector3(size, random.Range(0.5f, 3.0f), 0.5f)));
        break;
      case 1:
        all.push_back(go->AddComponent<SphereCollider>(size / 2));
        break;
      default:
        all.push_back(go->AddComponent<CapsuleCollider>(0.4f, size, random.Range(0, 3)));
        break;
    }
  }
  GameObject* slab = world.CreateGameObject("slab");
  slab->transform().SetPosition({0, -1, 0});
  all.push_back(slab->AddComponent<BoxCollider>(Vector3(400, 1, 400)));

  for (int i = 0; i < 2000; ++i) {
    Vector3 origin(random.Range(-80.0f, 80.0f), random.Range(0.0f, 6.0f), random.Range(-80.0f, 80.0f));
    // Every tenth ray points straight down and every third is endless, so some, such as ray 0, are
    // both.
    Vector3 direction = i % 10 == 0 ? Vector3(0, -1, 0) : random.onUnitSphere();
    float maxDistance = i % 3 == 0 ? INFINITY : random.Range(1.0f, 60.0f);
    // The limit shrinks with each hit, so a later shape replaces the current one only if the ray
    // reaches it within that distance.
    float nearest = maxDistance;
    Collider* expected = nullptr;
    for (Collider* c : all) {
      RayShapeHit h;
      if (RayHitsShape(origin, direction, nearest, c->worldShape(), h)) {
        nearest = h.distance;
        expected = c;
      }
    }
    RaycastHit hit;
    bool found = physics().Raycast(origin, direction, maxDistance, kAllLayers, hit);
    // Hit or miss and the distance are compared, but not which collider was hit: where two
    // surfaces nearly coincide, rounding may pick either.
    ASSERT_EQ(found, expected != nullptr) << "ray " << i;
    if (found) {
      // Grazing hits move with the last bit of the direction; allow for it.
      ASSERT_NEAR(hit.distance, nearest, 1e-4f * std::max(1.0f, nearest)) << "ray " << i;
    }
  }
}

}  // namespace
