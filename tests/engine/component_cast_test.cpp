#include "engine/component_cast.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Circle : Shape {};
struct Square final : Shape {};
struct Clickable {
  virtual ~Clickable() = default;
};
// The interface comes first, so the Component part does not start where the object does.
struct Button : Clickable, Component {};

class ComponentCastTest : public ::testing::Test {
 protected:
  World world;
  GameObject* root = world.CreateGameObject("Root");
};

// The remembered answers must agree with dynamic_cast for every pair, whichever was asked first.
TEST_F(ComponentCastTest, AgreesWithDynamicCastInAnyOrder) {
  Component* parts[] = {root->AddComponent<Shape>(), root->AddComponent<Circle>(), root->AddComponent<Square>(),
                        root->AddComponent<Button>()};
  for (int pass = 0; pass < 2; ++pass) {
    for (Component* c : parts) {
      EXPECT_EQ(ComponentCast<Shape>(c), dynamic_cast<Shape*>(c));
      EXPECT_EQ(ComponentCast<Circle>(c), dynamic_cast<Circle*>(c));
      EXPECT_EQ(ComponentCast<Square>(c), dynamic_cast<Square*>(c));
      EXPECT_EQ(ComponentCast<Button>(c), dynamic_cast<Button*>(c));
      EXPECT_EQ(ComponentCast<Clickable>(c), dynamic_cast<Clickable*>(c));
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

// A cross-cast to an interface must land on the interface part, not on the component part.
TEST_F(ComponentCastTest, InterfaceLookupsFindTheInterfacePart) {
  auto* button = root->AddComponent<Button>();
  root->AddComponent<Circle>();
  EXPECT_EQ(root->GetComponent<Clickable>(), static_cast<Clickable*>(button));
  EXPECT_EQ(root->GetComponent<Button>(), button);
  EXPECT_EQ(root->GetComponents<Shape>().size(), 1u);
}

// Many concrete classes asked about one target: the table grows without losing answers.
template <int N>
struct Numbered : Shape {};

template <int... N>
std::vector<Component*> AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
  return {go.AddComponent<Numbered<N>>()...};
}

TEST_F(ComponentCastTest, KeepsAnswersAsTheTableGrows) {
  std::vector<Component*> numbered = AddNumbered(*root, std::make_integer_sequence<int, 40>{});
  Component* button = root->AddComponent<Button>();
  for (Component* c : numbered) {
    EXPECT_EQ(ComponentCast<Shape>(c), dynamic_cast<Shape*>(c));
    EXPECT_EQ(ComponentCast<Numbered<7>>(c), dynamic_cast<Numbered<7>*>(c));
    EXPECT_EQ(ComponentCast<Shape>(button), nullptr);
  }
  EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), numbered.size());
}

}  // namespace
