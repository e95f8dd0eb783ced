/*
 * Checks that the physics components write and read their data as JSON under fixed field names,
 * and that values read this way act on the physics world. The parameterised test builds one
 * component for each row, writes it with ToJson and compares the keys, in order, with the row's
 * list. The second test goes the other way: it feeds good and bad values to FromJson, then asks
 * the components, a ray cast and a few world steps what became of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"
#include "engine/rope.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The names a class binds, in the order it binds them, as the JSON writer sees them.
std::vector<std::string> FieldNames(Component& component) {
  // ordered_json keeps the keys in the order they were written; plain nlohmann::json would sort
  // them and hide a change in binding order.
  nlohmann::ordered_json fields = ToJson(component);
  std::vector<std::string> names;
  for (auto it = fields.begin(); it != fields.end(); ++it) names.push_back(it.key());
  return names;
}

struct FieldCase {
  const char* name;
  std::function<Component*(GameObject&)> add;
  std::vector<std::string> fields;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it the
// struct would be shown as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldNamesTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNamesTest, BindsTheFieldsByTheirDataNames) {
  World world;
  Component* component = GetParam().add(*world.CreateGameObject("go"));
  EXPECT_EQ(FieldNames(*component), GetParam().fields);
}

// The lists are matched exactly, so a field that is added, renamed or reordered in a class must
// change here too. The lambda at the end makes the row's name part of the test's name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Classes, FieldNamesTest,
                         ::testing::Values(FieldCase{"BoxCollider",
                                                     [](GameObject& go) { return go.AddComponent<BoxCollider>(); },
                                                     {"center", "isTrigger", "size"}},
                                           FieldCase{"SphereCollider",
                                                     [](GameObject& go) { return go.AddComponent<SphereCollider>(); },
                                                     {"center", "isTrigger", "radius"}},
                                           FieldCase{"CapsuleCollider",
                                                     [](GameObject& go) { return go.AddComponent<CapsuleCollider>(); },
                                                     {"center", "isTrigger", "radius", "height", "direction"}},
                                           FieldCase{
                                               "CharacterController",
                                               [](GameObject& go) { return go.AddComponent<CharacterController>(); },
                                               {"center", "radius", "height", "slopeLimit", "stepOffset", "skinWidth"}},
                                           FieldCase{"RigidBody",
                                                     [](GameObject& go) { return go.AddComponent<RigidBody>(); },
                                                     {"mass", "isKinematic", "useGravity", "drag", "angularDrag",
                                                      "maxDepenetrationVelocity"}},
                                           FieldCase{"Rope",
                                                     [](GameObject& go) { return go.AddComponent<Rope>(); },
                                                     {"pieceCount", "pieceRadius", "pieceMass"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Data set on a collider already in the world reshapes it there at once.
TEST(FieldValuesTest, ValuesSetThroughReflectTakeEffect) {
  World world;
  GameObject* zone = world.CreateGameObject("zone");
  auto* box = zone->AddComponent<BoxCollider>();
  EXPECT_TRUE(FromJson(nlohmann::json{{"size", {4, 2, 4}}, {"center", {0, 1, 0}}, {"isTrigger", true}}, *box));
  EXPECT_TRUE(box->isTrigger());
  // The centre (0, 1, 0) plus half the size, (2, 1, 2), gives (2, 2, 2).
  EXPECT_EQ(box->bounds().max, Vector3(2, 2, 2));
  RaycastHit hit;
  // The ray runs through the middle of the box, so a miss shows that isTrigger took effect: this
  // overload skips triggers.
  EXPECT_FALSE(world.physics().Raycast({0, 1, -5}, {0, 0, 1}, hit)) << "a trigger now";

  auto* capsule = world.CreateGameObject("pole")->AddComponent<CapsuleCollider>();
  // Keeps messages below Fatal out of the test output while bad data is fed in on purpose; the
  // level goes back to Debug right after.
  Log::SetPrintLevel(LogLevel::Fatal);
  FromJson(nlohmann::json{{"direction", 7}}, *capsule);
  Log::SetPrintLevel(LogLevel::Debug);
  EXPECT_EQ(capsule->direction(), 1) << "bad data falls back to upright";

  auto* body = world.CreateGameObject("crate")->AddComponent<RigidBody>();
  Log::SetPrintLevel(LogLevel::Fatal);
  FromJson(nlohmann::json{{"isKinematic", true}, {"mass", -3}}, *body);
  Log::SetPrintLevel(LogLevel::Debug);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_GT(body->mass(), 0);
  // Ten steps make 0.2 seconds, time enough for gravity to move a body that is not kinematic.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_EQ(body->transform().position(), vec3::zero) << "kinematic through data: it does not fall";
}

}  // namespace
