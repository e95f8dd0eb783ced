#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/character_controller.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"
#include "engine/rope.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Lists the fields a class binds, and sets the ones it was given values for, as a prefab
// reader does.
struct Fields : FieldVisitor {
  std::vector<std::string> names;
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  std::map<std::string, bool> bools;
  std::map<std::string, Vector3> vectors;

  template <class T>
  void Take(std::string_view name, T& value, const std::map<std::string, T>& given) {
    names.emplace_back(name);
    auto it = given.find(std::string(name));
    if (it != given.end()) value = it->second;
  }
  void Field(std::string_view name, int& value) override { Take(name, value, ints); }
  void Field(std::string_view name, float& value) override { Take(name, value, floats); }
  void Field(std::string_view name, bool& value) override { Take(name, value, bools); }
  void Field(std::string_view name, Vector3& value) override { Take(name, value, vectors); }
  void Field(std::string_view name, std::string&) override { names.emplace_back(name); }
  void Field(std::string_view name, Vector2&) override { names.emplace_back(name); }
  void Field(std::string_view name, Vector4&) override { names.emplace_back(name); }
  void Field(std::string_view name, Vector2Int&) override { names.emplace_back(name); }
  void Field(std::string_view name, Quaternion&) override { names.emplace_back(name); }
  void Field(std::string_view name, Color&) override { names.emplace_back(name); }
};

struct FieldCase {
  const char* name;
  std::function<Component*(GameObject&)> add;
  std::vector<std::string> fields;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldNamesTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNamesTest, BindsTheFieldsByTheirDataNames) {
  World world;
  Component* component = GetParam().add(*world.CreateGameObject("go"));
  Fields fields;
  component->Reflect(fields);
  EXPECT_EQ(fields.names, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, FieldNamesTest,
    ::testing::Values(
        FieldCase{"BoxCollider", [](GameObject& go) { return go.AddComponent<BoxCollider>(); },
                  {"center", "isTrigger", "size"}},
        FieldCase{"SphereCollider", [](GameObject& go) { return go.AddComponent<SphereCollider>(); },
                  {"center", "isTrigger", "radius"}},
        FieldCase{"CapsuleCollider", [](GameObject& go) { return go.AddComponent<CapsuleCollider>(); },
                  {"center", "isTrigger", "radius", "height", "direction"}},
        FieldCase{"CharacterController", [](GameObject& go) { return go.AddComponent<CharacterController>(); },
                  {"center", "radius", "height", "slopeLimit", "stepOffset", "skinWidth"}},
        FieldCase{"RigidBody", [](GameObject& go) { return go.AddComponent<RigidBody>(); },
                  {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "maxDepenetrationVelocity"}},
        FieldCase{"Rope", [](GameObject& go) { return go.AddComponent<Rope>(); },
                  {"pieceCount", "pieceRadius", "pieceMass"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Data set on a collider already in the world reshapes it there at once.
TEST(FieldValuesTest, ValuesSetThroughReflectTakeEffect) {
  World world;
  GameObject* zone = world.CreateGameObject("zone");
  auto* box = zone->AddComponent<BoxCollider>();
  Fields data;
  data.vectors["size"] = {4, 2, 4};
  data.vectors["center"] = {0, 1, 0};
  data.bools["isTrigger"] = true;
  box->Reflect(data);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->bounds().max, Vector3(2, 2, 2));
  RaycastHit hit;
  EXPECT_FALSE(world.physics().Raycast({0, 1, -5}, {0, 0, 1}, hit)) << "a trigger now";

  auto* capsule = world.CreateGameObject("pole")->AddComponent<CapsuleCollider>();
  Fields bad;
  bad.ints["direction"] = 7;
  Log::SetPrintLevel(LogLevel::Fatal);
  capsule->Reflect(bad);
  Log::SetPrintLevel(LogLevel::Debug);
  EXPECT_EQ(capsule->direction(), 1) << "bad data falls back to upright";

  auto* body = world.CreateGameObject("crate")->AddComponent<RigidBody>();
  Fields kinematic;
  kinematic.bools["isKinematic"] = true;
  kinematic.floats["mass"] = -3;
  Log::SetPrintLevel(LogLevel::Fatal);
  body->Reflect(kinematic);
  Log::SetPrintLevel(LogLevel::Debug);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_GT(body->mass(), 0);
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_EQ(body->transform().position(), vec3::zero) << "kinematic through data: it does not fall";
}

}  // namespace
