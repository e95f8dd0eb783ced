/*
 * Covers the object tree and the poses that hang on it: lookup by path, sibling order, component
 * queries, deferred destruction, and world positions worked out through parents. A world owns the
 * objects, so the raw pointers in these tests are good until the Step after a Destroy, while a Ref
 * turns empty at once. World poses follow from the local ones up the chain, and a change to a
 * parent has to reach children whose pose was already read. The last test does the same for
 * rectangles laid out by anchors.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

using namespace engine;

namespace {

struct Tagged : Component {
  int value = 0;
};
// Added to no object, so a query for it has to come back null.
struct Other : Component {};

class ObjectTreeTest : public ::testing::Test {
 protected:
  // Must stay above root, whose initializer already calls into the world; members are initialized
  // in order of declaration.
  World world;
  GameObject* root = world.CreateGameObject("Root");
};

TEST_F(ObjectTreeTest, FindsByPathIncludingInactiveChildren) {
  GameObject* a = root->CreateChild("a");
  GameObject* b = a->CreateChild("b");
  GameObject* c = b->CreateChild("c");
  b->SetActive(false);
  EXPECT_EQ(root->Find("a/b/c"), c);
  EXPECT_EQ(root->Find("a/x"), nullptr);
  // An empty path finds nothing; it does not mean the object itself.
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_EQ(root->transform().Find("a/b")->gameObject().name(), "b");
  // Switching b off leaves c's own flag alone: activeSelf is c's setting, activeInHierarchy also
  // takes the ancestors into account.
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
}

TEST_F(ObjectTreeTest, SiblingOrderAndIndexChanges) {
  GameObject* first = root->CreateChild("first");
  GameObject* second = root->CreateChild("second");
  GameObject* third = root->CreateChild("third");
  EXPECT_EQ(root->GetChild(2), third);
  // Moves third from the end to the front, giving third, first, second; sending first to the end
  // then gives third, second, first.
  third->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), third);
  EXPECT_EQ(root->GetChild(1), first);
  EXPECT_EQ(second->GetSiblingIndex(), 2);
  first->transform().SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), first);
}

TEST_F(ObjectTreeTest, ComponentQueriesFollowDepthFirstOrderAndActivity) {
  auto* top = root->AddComponent<Tagged>();
  GameObject* a = root->CreateChild("a");
  GameObject* a1 = a->CreateChild("a1");
  GameObject* b = root->CreateChild("b");
  auto* ta1 = a1->AddComponent<Tagged>();
  auto* tb = b->AddComponent<Tagged>();
  // Only a is switched off, yet the component on a1 below it drops out of the default queries too;
  // passing true brings it back at its depth-first place, before b's.
  a->SetActive(false);

  std::vector<Tagged*> active = root->GetComponentsInChildren<Tagged>();
  EXPECT_EQ(active, (std::vector<Tagged*>{top, tb}));
  std::vector<Tagged*> all = root->GetComponentsInChildren<Tagged>(true);
  EXPECT_EQ(all, (std::vector<Tagged*>{top, ta1, tb}));
  EXPECT_EQ(a->GetComponentInChildren<Tagged>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Tagged>(true), ta1);
  // The search upwards begins at the object itself, so b's own component wins over the one on
  // root.
  EXPECT_EQ(b->GetComponentInParent<Tagged>(), tb);
  EXPECT_EQ(root->GetComponent<Other>(), nullptr);
  EXPECT_EQ(root->GetComponent<Transform>(), &root->transform());
}

TEST_F(ObjectTreeTest, DestroyLeavesQueriesAtOnceAndFreesAtFrameEnd) {
  GameObject* child = root->CreateChild("child");
  auto* tagged = child->AddComponent<Tagged>();
  Ref<GameObject> childRef(child);
  Ref<Tagged> taggedRef(tagged);
  // From here on the child is hidden from counts, paths, queries and references, but its memory
  // stays until the end of the frame, so code still running on it does not lose it halfway.
  world.Destroy(child);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(taggedRef);
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_EQ(root->Find("child"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(true), nullptr);
  world.Step(0.016f);
  EXPECT_TRUE(root->children().empty());
}

// The child is due for removal twice over, by its own request and as part of its parent, and must
// still be freed just once.
TEST_F(ObjectTreeTest, DestroyingAChildAndItsParentInOneFrameIsSafe) {
  GameObject* parent = root->CreateChild("parent");
  GameObject* child = parent->CreateChild("child");
  world.Destroy(child);
  world.Destroy(parent);
  world.Step(0.016f);
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(ObjectTreeTest, InstanceIdsAreUnique) {
  GameObject* a = root->CreateChild("a");
  GameObject* b = root->CreateChild("b");
  auto* ca = a->AddComponent<Tagged>();
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  // Objects and components draw their ids from one space: a component's id differs from that of
  // the object it sits on.
  EXPECT_NE(a->GetInstanceID(), ca->GetInstanceID());
}

struct TransformCase {
  const char* name;
  Vector3 parentPos, parentEuler, parentScale, childLocal;
  Vector3 expectedWorld;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, TransformPointAndBack) {
  World world;
  const TransformCase& tc = GetParam();
  GameObject* parent = world.CreateGameObject("p");
  parent->transform().SetLocalPosition(tc.parentPos);
  parent->transform().SetLocalEulerAngles(tc.parentEuler);
  parent->transform().SetLocalScale(tc.parentScale);
  GameObject* child = parent->CreateChild("c");
  child->transform().SetLocalPosition(tc.childLocal);
  Vector3 world_ = child->transform().position();
  EXPECT_NEAR(world_.x, tc.expectedWorld.x, 1e-4);
  EXPECT_NEAR(world_.y, tc.expectedWorld.y, 1e-4);
  EXPECT_NEAR(world_.z, tc.expectedWorld.z, 1e-4);
  // Going back through the same parent must undo scale, rotation and translation in reverse. The
  // tolerance allows for rounding in the rotations.
  Vector3 back = parent->transform().InverseTransformPoint(world_);
  EXPECT_NEAR(glm::distance(back, tc.childLocal), 0, 1e-4);
}

// Scale applies first, then rotation, then translation. In RolledAndScaled, (1, 0, 0) doubles to
// (2, 0, 0), the 90 degree roll turns it to (0, 2, 0), and the parent's place makes it (5, 2, 0).
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Poses, TransformTest,
    ::testing::Values(TransformCase{"Translated", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
                      TransformCase{"YawedRight", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                      TransformCase{"PitchedDown", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
                      TransformCase{"RolledAndScaled", {5, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {5, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformCacheTest, MovingAParentMovesCachedChildren) {
  World world;
  GameObject* parent = world.CreateGameObject("p");
  GameObject* child = parent->CreateChild("c");
  child->transform().SetLocalPosition({0, 1, 0});
  // This read comes before the parent moves on purpose: it gives a cached pose the chance to go
  // stale.
  EXPECT_EQ(child->transform().position(), Vector3(0, 1, 0));
  parent->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(child->transform().position(), Vector3(3, 1, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  // The parent's scale stretches the child's offset from 1 to 2, while the parent itself stays at
  // x = 3.
  EXPECT_EQ(child->transform().position(), Vector3(3, 2, 0));
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
}

TEST(TransformCacheTest, ReparentKeepsOrResetsWorldPose) {
  World world;
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  b->transform().SetPosition({10, 0, 0});
  b->transform().SetEulerAngles({0, 90, 0});
  GameObject* c = a->CreateChild("c");
  c->transform().SetLocalPosition({1, 0, 0});

  // Passing true keeps the world pose, so the local one has to be recomputed against b, which is
  // both moved and turned.
  c->SetParent(b, true);
  EXPECT_NEAR(glm::distance(c->transform().position(), Vector3(1, 0, 0)), 0, 1e-4);
  c->SetParent(a, false);
  // With false the local pose is kept instead. Object a has no offset, turn or scale, so local and
  // world position must agree again.
  EXPECT_NEAR(glm::distance(c->transform().localPosition(), c->transform().position()), 0, 1e-4);
}

TEST(TransformCacheTest, EulerAnglesRoundTrip) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5), Vector3(89, 0, 0)}) {
    Vector3 back = EulerAngles(Euler(e));
    // Different angle triples can describe one rotation, so the rotations are compared and not the
    // numbers.
    EXPECT_LT(Angle(Euler(back), Euler(e)), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // A negative angle is read back as its positive equivalent.
  EXPECT_NEAR(EulerAngles(Euler(0, -90, 0)).y, 270, 1e-3);
}

TEST(TransformCacheTest, LookAtFacesTheTarget) {
  World world;
  GameObject* go = world.CreateGameObject("go");
  go->transform().LookAt(Vector3(5, 0, 0));
  EXPECT_NEAR(glm::distance(go->transform().forward(), Vector3(1, 0, 0)), 0, 1e-5);
}

TEST(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangleInTheParent) {
  World world;
  GameObject* canvas = world.CreateGameObject("Canvas", nullptr, true);
  canvas->rectTransform()->SetRootSize({750, 1334});
  GameObject* bar = canvas->CreateChild("Bar", true);
  RectTransform* rt = bar->rectTransform();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-20, 100});
  rt->SetAnchoredPosition({0, -10});
  // Worked through: the anchors span the full width at the top edge, so the width is 750 - 20 =
  // 730 and the height 0 + 100. The parent's origin is its centre, which puts the left edge at
  // -730 / 2 = -365 and the top at 1334 / 2 - 10 = 657.
  Rect r = rt->rectInParent();
  EXPECT_FLOAT_EQ(r.width, 730);
  EXPECT_FLOAT_EQ(r.height, 100);
  EXPECT_FLOAT_EQ(r.x, -365);
  EXPECT_FLOAT_EQ(r.y + r.height, 667 - 10);

  GameObject* fill = bar->CreateChild("Fill", true);
  fill->rectTransform()->StretchToParent();
  EXPECT_EQ(fill->rectTransform()->rect().size(), Vector2(730, 100));
  canvas->rectTransform()->SetRootSize({1000, 1334});
  // Only the root was resized; the new width passes through the bar, 1000 - 20, down to its
  // stretched child.
  EXPECT_EQ(fill->rectTransform()->rect().size(), Vector2(980, 100));
}

}  // namespace
