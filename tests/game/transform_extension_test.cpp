/*
 * Builds small object trees and checks how tag lookups walk them, then steps the world to follow a
 * scale pulse. The two lookups differ on purpose: FindWithTag returns a single object, the last
 * match of its walk, and accepts inactive ones, whereas FindChildrenWithTag lists the active
 * matches from the root down. The pulse tests record the scale after each frame and count the
 * callbacks.
 */
#include "game/util/transform_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace TE = game::TransformExtension;

namespace {

class TransformExtensionTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, GameObject* parent, const char* tag = "Untagged") {
    GameObject* object = world.CreateGameObject(name, parent);
    object->SetTag(tag);
    return object;
  }
  // Null becomes "none", so a failed lookup shows up as a readable mismatch.
  static std::string Name(const Transform* t) { return t ? t->gameObject().name() : "none"; }
  static std::vector<std::string> Names(const std::vector<Transform*>& found) {
    std::vector<std::string> names;
    for (const Transform* t : found) names.push_back(Name(t));
    return names;
  }

  // Must stay above root, whose initializer already creates an object in this world.
  engine::World world;
  GameObject* root = Make("Root", nullptr);
};

TEST_F(TransformExtensionTest, FindWithTagTakesTheLastOfTwoTaggedSiblings) {
  Make("First", root, "Finish");
  Make("Second", root, "Finish");
  EXPECT_EQ(Name(TE::FindWithTag(root->transform(), "Finish")), "Second");
}

TEST_F(TransformExtensionTest, FindWithTagStopsAtATaggedObject) {
  GameObject* a = Make("A", root, "Finish");
  // UnderA comes later in the walk than A, so it would win as the last match if the search went on
  // below a tagged object.
  Make("UnderA", a, "Finish");
  EXPECT_EQ(Name(TE::FindWithTag(root->transform(), "Finish")), "A") << "a tagged object hides its subtree";
  EXPECT_EQ(Name(TE::FindWithTag(a->transform(), "Finish")), "A") << "a tagged root is the answer";

  GameObject* b = Make("B", root);
  GameObject* deep = Make("UnderB", b);
  // Deactivated right after creation; its win over A shows both that later branches override
  // earlier ones and that inactive objects count.
  Make("DeepUnderB", deep, "Finish")->SetActive(false);
  EXPECT_EQ(Name(TE::FindWithTag(root->transform(), "Finish")), "DeepUnderB")
      << "the last found in the walk wins, inactive ones included";
  EXPECT_EQ(TE::FindWithTag(root->transform(), "Player"), nullptr);
}

TEST_F(TransformExtensionTest, FindWithTagSkipsDestroyedObjects) {
  Make("Kept", root, "Finish");
  // No frame runs between Destroy and the lookup, so the object must be passed over at once. It is
  // the later sibling and would otherwise win.
  world.Destroy(Make("Gone", root, "Finish"));
  EXPECT_EQ(Name(TE::FindWithTag(root->transform(), "Finish")), "Kept");
}

TEST_F(TransformExtensionTest, FindChildrenWithTagListsActiveTaggedObjectsInTreeOrder) {
  root->SetTag("Zone");
  GameObject* a = Make("A", root, "Zone");
  Make("A1", a, "Zone");
  Make("A2", a);
  GameObject* hidden = Make("Hidden", root);
  Make("InHidden", hidden, "Zone");
  // Hides the whole branch: InHidden is still active itself, yet it is left out because its parent
  // is off. A switched-off object such as Off is left out in the same way.
  hidden->SetActive(false);
  Make("Off", root, "Zone")->SetActive(false);
  Make("B", root, "Zone");
  // The root is part of the result, parents come before their children, and a tagged object does
  // not end the walk: A1 is listed under A. The untagged A2 is passed over.
  EXPECT_EQ(Names(TE::FindChildrenWithTag(root->transform(), "Zone")),
            (std::vector<std::string>{"Root", "A", "A1", "B"}));
}

class BlinkScaleTest : public TransformExtensionTest {
 protected:
  static constexpr float kStep = 1.0f / 8;  // exact in binary, so frame times add up exactly
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Recorded after the step, so the last entry is the scale at the end of that frame.
      world.Step(kStep);
      scales.push_back(node.localScale().x);
    }
  }
  Transform& node = Make("Counter", root)->transform();
  std::vector<float> scales;
};

TEST_F(BlinkScaleTest, ScalesInThenOutThenCallsBack) {
  int calls = 0;
  float scaleAtCallback = 0;
  TE::DoBlinkScale(node, Vector3(1.5f), Vector3(1.0f), 2 * kStep, 4 * kStep, [&] {
    ++calls;
    scaleAtCallback = node.localScale().x;
  });
  // Two frames of 1/8 s are exactly the in-duration, so the peak falls on a frame and can be
  // compared directly.
  Run(2);
  EXPECT_FLOAT_EQ(scales.back(), 1.5f) << "in-scale reached after the in-duration";
  EXPECT_EQ(calls, 0);
  // Frame 5 of 6: the out-step has one frame left, so the scale lies strictly between 1.5 and 1.0.
  Run(3);
  EXPECT_GT(scales.back(), 1.0f);
  EXPECT_LT(scales.back(), 1.5f);
  EXPECT_EQ(calls, 0) << "not before the out-step ends";
  // The pulse ends on frame 6, and the two extra frames would reveal a second callback. The scale
  // seen inside the callback is already the final one.
  Run(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(scaleAtCallback, 1.0f);
  EXPECT_FLOAT_EQ(node.localScale().x, 1.0f);
}

TEST_F(BlinkScaleTest, KillingTheTargetStopsThePulse) {
  GameObject* owner = Make("Hud", root);
  int calls = 0;
  // The pulse scales node but is registered on owner, so killing owner's tweens must stop it
  // although owner itself is never scaled.
  TE::DoBlinkScale(
      node, Vector3(2.0f), Vector3(1.0f), 2 * kStep, 2 * kStep, [&] { ++calls; }, owner);
  Run(1);
  EXPECT_TRUE(world.tweens().IsTweening(*owner));
  EXPECT_EQ(world.tweens().Kill(*owner), 1);
  float stoppedAt = node.localScale().x;
  // Long enough for the whole four-frame pulse to have ended. The scale stays where the kill left
  // it instead of jumping to its end value, and the callback is dropped.
  Run(6);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(node.localScale().x, stoppedAt);
}

}  // namespace
