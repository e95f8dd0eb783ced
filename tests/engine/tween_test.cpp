/*
 * Runs tweens inside a small World, steps it with fixed frames and compares the animated values
 * with results worked out by hand. Making a tween only registers it: the value moves when the
 * world is stepped, so the tests make a tween, run some frames and then read. The fixture supplies
 * the world and its tween manager, and the parameterised suites feed a table of cases through one
 * test body. Many setters and callbacks capture test locals by reference, so the world must not be
 * stepped again once a test body has returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/vector_expect.h"
#include "engine/world.h"

using namespace engine;
using engine_test::ExpectNear;

namespace {

// A quarter second is 4 frames and a whole second 16, which the update counts below rely on. A
// step such as 1/60 would be rounded, and a tween might then end a frame early or late.
constexpr float kFineStep = 1.0f / 16;  // exact in binary, so frame times add up exactly

class TweenTest : public ::testing::Test {
 protected:
  // The position is set in world space after parenting, so a child's local position comes out
  // relative to its parent: {11, 2, 3} under a parent at {10, 0, 0} is {1, 2, 3} locally.
  Transform& Make(const char* name, const Vector3& position = Vector3(0), GameObject* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    return go->transform();
  }
  // Whole frames of kFineStep seconds of unscaled time.
  void Run(float seconds) {
    // Rounding keeps a quotient just below a whole number from losing a frame to the cast. Pass
    // multiples of 1/16 s: 0.25 gives 4 frames, while 0.02 would give none.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFineStep)); i < n; ++i) world.Step(kFineStep);
  }
  // Must stay declared above tweens: members are initialised in declaration order, and the
  // reference is taken from the finished world.
  World world;
  TweenManager& tweens = world.tweens();
};

// One row per kind of tween: make starts it with a duration of 1, and read fetches the channel it
// should have changed, so one test body serves position, scale and rotation alike.
struct TransformCase {
  const char* name;
  std::function<TweenHandle(TweenManager&, Transform&)> make;
  std::function<Vector3(const Transform&)> read;
  Vector3 expected;
};

// Expected values assume the start made by the test: world position {11, 2, 3}, local position {1,
// 2, 3}, scale 1 and no rotation. Single-axis rows keep the other two components, as MoveY does
// with {11, 7, 3}. Rotations are read through forward(), which turns from +z to +x for 90 degrees
// about y, and to -y for 90 degrees about right.
const TransformCase kTransformCases[] = {
    {"Move",
     [](TweenManager& m, Transform& t) {
       return m.Move(t, {0, 5, 0}, 1);
     },
     [](const Transform& t) { return t.position(); },
     {0, 5, 0}},
    {"MoveY",
     [](TweenManager& m, Transform& t) { return m.MoveY(t, 7, 1); },
     [](const Transform& t) { return t.position(); },
     {11, 7, 3}},
    {"LocalMove",
     [](TweenManager& m, Transform& t) {
       return m.LocalMove(t, {4, 5, 6}, 1);
     },
     [](const Transform& t) { return t.localPosition(); },
     {4, 5, 6}},
    {"LocalMoveX",
     [](TweenManager& m, Transform& t) { return m.LocalMoveX(t, -30, 1); },
     [](const Transform& t) { return t.localPosition(); },
     {-30, 2, 3}},
    {"LocalMoveZ",
     [](TweenManager& m, Transform& t) { return m.LocalMoveZ(t, 0, 1); },
     [](const Transform& t) { return t.localPosition(); },
     {1, 2, 0}},
    {"ScaleUniform",
     [](TweenManager& m, Transform& t) { return m.Scale(t, 3.0f, 1); },
     [](const Transform& t) { return t.localScale(); },
     {3, 3, 3}},
    {"ScaleVector",
     [](TweenManager& m, Transform& t) { return m.Scale(t, Vector3(1, 2, 3), 1); },
     [](const Transform& t) { return t.localScale(); },
     {1, 2, 3}},
    {"ScaleY",
     [](TweenManager& m, Transform& t) { return m.ScaleY(t, 0, 1); },
     [](const Transform& t) { return t.localScale(); },
     {1, 0, 1}},
    {"RotateEuler",
     [](TweenManager& m, Transform& t) { return m.Rotate(t, Vector3(0, 90, 0), 1); },
     [](const Transform& t) { return t.forward(); },
     {1, 0, 0}},
    {"LocalRotate",
     [](TweenManager& m, Transform& t) { return m.LocalRotate(t, AngleAxis(90, vec3::right), 1); },
     [](const Transform& t) { return t.forward(); },
     {0, -1, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TransformCase.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is mixed in because TweenTest already derives from testing::Test;
// TestWithParam would bring in a second copy of that base.
class TransformKindTest : public TweenTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformKindTest, EndsExactlyOnItsValueAtItsDuration) {
  // A child of a moved parent, so that world and local values differ.
  Transform& parent = Make("parent", {10, 0, 0});
  Transform& t = Make("child", {11, 2, 3}, &parent.gameObject());
  bool completed = false;
  GetParam().make(tweens, t).OnComplete([&] { completed = true; });
  // 15 of the 16 frames: completion must not come one frame early, and the single frame that
  // follows must bring both the callback and the final value.
  Run(1 - kFineStep);
  EXPECT_FALSE(completed);
  Run(kFineStep);
  EXPECT_TRUE(completed);
  ExpectNear(GetParam().read(t), GetParam().expected);
  EXPECT_FALSE(tweens.IsTweening(t));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TransformKindTest, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NewTweensEaseOutQuadUnlessTold) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  tweens.LocalMoveX(a, 1, 1);
  tweens.LocalMoveX(b, 1, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // Halfway in time, ease-out quad gives 1 - (1 - 0.5)^2 = 0.75, where the linear tween gives 0.5.
  EXPECT_NEAR(a.localPosition().x, 0.75f, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOtherCode) {
  Transform& t = Make("t");
  tweens.LocalMoveX(t, 4, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // Plays the part of other code writing y and z while the tween drives x. A tween that wrote back
  // its whole start vector would reset them to 0 in the second half.
  t.SetLocalPosition({t.localPosition().x, 9, -2});
  Run(0.5f);
  ExpectNear(t.localPosition(), {4, 9, -2});
}

TEST_F(TweenTest, RelativeTweensEndOffsetFromWhereTheyStart) {
  Transform& t = Make("t", {1, 1, 1});
  // A relative tween takes its value as an offset: {1, 1, 1} + {0, 2, 0} ends at {1, 3, 1}, and
  // the scale goes from 1 to 1 + 0.5.
  tweens.LocalMove(t, {0, 2, 0}, 1).SetRelative();
  tweens.Scale(t, 0.5f, 1).SetRelative();
  Run(1);
  ExpectNear(t.localPosition(), {1, 3, 1});
  ExpectNear(t.localScale(), {1.5f, 1.5f, 1.5f});
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  Transform& t = Make("t");
  bool started = false;
  tweens.LocalMoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  Run(0.25f);
  EXPECT_FALSE(started);
  // Moved during the delay. The tween must start from this 5 and not from the 0 it had when made:
  // half a second into the movement x is 5 + (10 - 5) * 0.5 = 7.5, where a start of 0 would give
  // 5.
  t.SetLocalPosition({5, 0, 0});
  Run(0.25f);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(t.localPosition().x, 5);
  Run(0.5f);
  EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-5f);
}

struct JumpCase {
  int jumps;
  float at;  // fraction of the duration
  Vector3 expected;
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.jumps << " jumps at " << c.at; }

class JumpTest : public TweenTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, HopsAlongWorldUpAndLandsOnTheTarget) {
  Transform& t = Make("t");
  tweens.Jump(t, {4, 0, 0}, 2, GetParam().jumps, 1).SetEase(Ease::Linear);
  Run(GetParam().at);
  ExpectNear(t.position(), GetParam().expected);
}

// x is linear, 4 * at. The height is 4 * 2 * p * (1 - p), with p the progress through the current
// hop: at p = 0.25 that is 1.5, while a sine would give about 1.41. Two hops share the duration,
// so at 0.25 the first one is already at p = 0.5.
INSTANTIATE_TEST_SUITE_P(Arcs, JumpTest,
                         ::testing::Values(JumpCase{1, 0.5f, {2, 2, 0}},      // peak of the only hop
                                           JumpCase{1, 0.25f, {1, 1.5f, 0}},  // a parabola, not a sine
                                           JumpCase{2, 0.25f, {1, 2, 0}},     // peak of the first hop
                                           JumpCase{2, 0.5f, {2, 0, 0}},      // touching down between hops
                                           JumpCase{2, 1, {4, 0, 0}}));

TEST_F(TweenTest, JumpTargetsAreWorldPositions) {
  Transform& parent = Make("parent", {0, 10, 0});
  parent.SetLocalScale(Vector3(2));
  Transform& t = Make("t", {0, 10, 0}, &parent.gameObject());
  // The parent's offset and scale make a mix-up of spaces visible: {6, 10, 0} taken as a local
  // position would end at world {12, 30, 0}.
  tweens.Jump(t, {6, 10, 0}, 3, 1, 1);
  Run(1);
  ExpectNear(t.position(), {6, 10, 0});
}

TEST_F(TweenTest, PathWalksThePolylineAtAnEvenPace) {
  Transform& t = Make("t", {-1, 0, 0});
  // From the start: 1 to the first point, 3 to the second, 4 up to the last; 8 in all.
  tweens.Path(t, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 8).SetEase(Ease::Linear);
  // With 8 units in 8 seconds, the distance walked equals the time: 1, then 3.5, 6 and 8. At 3.5
  // the walker is 2.5 into the second leg, at 6 it is 2 up the last. Giving each leg an equal
  // share of the time would miss these points.
  Run(1);
  ExpectNear(t.position(), {0, 0, 0});
  Run(2.5f);
  ExpectNear(t.position(), {2.5f, 0, 0});
  Run(2.5f);
  ExpectNear(t.position(), {3, 2, 0});
  Run(2);
  ExpectNear(t.position(), {3, 4, 0});
}

TEST_F(TweenTest, PathWalksBackOnTheWayHomeOfAYoyo) {
  Transform& t = Make("t");
  tweens.Path(t, {{2, 0, 0}, {2, 2, 0}}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Run(1);
  ExpectNear(t.position(), {2, 2, 0});
  // 1.75 s is 0.75 into the second pass, so the progress is 0.25 and the distance 0.25 * 4 = 1,
  // still on the first leg.
  Run(0.75f);  // a quarter of the way from the start, walked backwards
  ExpectNear(t.position(), {1, 0, 0});
  Run(0.25f);
  ExpectNear(t.position(), {0, 0, 0});
}

// Runs each shake test on both channels: the parameter is true for scale and false for position,
// and Shake and Read must be given the same one.
class ShakeTest : public TweenTest, public ::testing::WithParamInterface<bool> {
 protected:
  TweenHandle Shake(Transform& t, float strength, float randomness = 90) {
    return GetParam() ? tweens.ShakeScale(t, 0.5f, strength, 10, randomness)
                      : tweens.ShakePosition(t, 0.5f, strength, 10, randomness);
  }
  static Vector3 Read(const Transform& t, bool scale) { return scale ? t.localScale() : t.localPosition(); }
};

TEST_P(ShakeTest, ShakesWithinItsStrengthAndEndsWhereItStarted) {
  Transform& t = Make("t", {1, 2, 3});
  t.SetLocalScale({1, 1, 2});
  Vector3 start = Read(t, GetParam());
  Shake(t, 0.2f);
  float widest = 0;
  // 8 frames of 1/16 s cover the whole 0.5 s, so the last round sees the finished shake with its
  // offset back at 0.
  for (int i = 0; i < 8; ++i) {
    world.Step(kFineStep);
    Vector3 offset = Read(t, GetParam()) - start;
    widest = std::max(widest, Magnitude(offset));
    // Each axis swings at most by the strength.
    EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}), 0.2f + 1e-5f);
  }
  // Catches a shake that hardly moves, which the upper limit alone would let pass. The start is
  // then compared without tolerance, because leftovers would add up over repeated shakes.
  EXPECT_GT(widest, 0.02f);
  EXPECT_EQ(Read(t, GetParam()), start);
}

TEST_P(ShakeTest, SameSeedShakesTheSame) {
  // Each recording gets a World of its own, so neither run sees random numbers used up by the
  // other. The seed is set before the shake is made.
  auto record = [this](std::uint32_t seed) {
    World other;
    other.random().Seed(seed);
    Transform& t = other.CreateGameObject("t")->transform();
    if (GetParam()) {
      other.tweens().ShakeScale(t, 0.5f, 1.0f);
    } else {
      other.tweens().ShakePosition(t, 0.5f, 1.0f);
    }
    std::vector<Vector3> samples;
    for (int i = 0; i < 8; ++i) {
      other.Step(kFineStep);
      samples.push_back(Read(t, GetParam()));
    }
    return samples;
  };
  EXPECT_EQ(record(7), record(7));
  EXPECT_NE(record(7), record(8));
}

TEST_P(ShakeTest, NoRandomnessSwingsBackAndForthOnOneLine) {
  Transform& t = Make("t");
  Vector3 start = Read(t, GetParam());
  Shake(t, 1, 0);
  Vector3 line(0);
  // Stops one frame short of the end, where the shake is back on its start. The first usable
  // offset fixes the line, later ones must be parallel to it, and fabs accepts both directions of
  // the swing.
  for (int i = 0; i < 7; ++i) {
    world.Step(kFineStep);
    Vector3 offset = Read(t, GetParam()) - start;
    // An offset this small has no dependable direction, and normalising zero would divide by zero.
    if (Magnitude(offset) < 1e-3f) continue;
    if (Magnitude(line) == 0) line = Normalized(offset);
    EXPECT_NEAR(std::fabs(glm::dot(Normalized(offset), line)), 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Channels, ShakeTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Scale" : "Position"); });

TEST_F(TweenTest, ValueTweensDriveTheirSetterEveryStep) {
  float progress = 0;
  Vector2 size(0);
  Vector3 offset(0);
  Color color = Color::White();
  int updates = 0;
  // This tween is linear because it is checked halfway; the other three are compared at the end,
  // where the ease no longer matters.
  tweens.To([&] { return progress; }, [&](float v) { progress = v; }, 1.0f, 1).SetEase(Ease::Linear).OnUpdate([&] {
    ++updates;
  });
  tweens.To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2(4, 2), 1);
  tweens.To([&] { return offset; }, [&](Vector3 v) { offset = v; }, Vector3(0, 3, -6), 1);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(progress, 0.5f);
  // One OnUpdate per frame: 0.5 s is 8 frames, and the second half makes it 16, the finishing
  // frame included.
  EXPECT_EQ(updates, 8);
  Run(0.5f);
  EXPECT_FLOAT_EQ(progress, 1);
  EXPECT_EQ(size, Vector2(4, 2));
  EXPECT_EQ(offset, Vector3(0, 3, -6));
  EXPECT_EQ(color, Color::Clear());
  EXPECT_EQ(updates, 16);
}

TEST_F(TweenTest, AnchoredPositionTweensMoveUiRectangles) {
  // The last argument asks for an object with a RectTransform; the assertion stops the test before
  // a null one would be dereferenced.
  RectTransform* rect = world.CreateGameObject("panel", nullptr, true)->rectTransform();
  ASSERT_NE(rect, nullptr);
  rect->SetAnchoredPosition({5, -300});
  tweens.AnchorPosY(*rect, 0, 0.5f);
  Run(0.5f);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 0));
}

struct LoopCase {
  LoopType type;
  int loops;
  float at;
  float expected;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
  *out << (c.type == LoopType::Yoyo ? "Yoyo" : "Restart") << " x" << c.loops << " at " << c.at;
}

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PassesRunInTurn) {
  float value = 0;
  // The duration of 1 is that of a single pass, so the whole part of the time counts passes and
  // the rest is progress in the current one.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
      .SetEase(Ease::Linear)
      .SetLoops(GetParam().loops, GetParam().type);
  Run(GetParam().at);
  EXPECT_NEAR(value, GetParam().expected, 1e-5f);
}

// Counted from 0, even Yoyo passes run forwards and odd ones backwards: 10.25 is pass 10 at 0.25,
// while 11.25 is pass 11 at 1 - 0.25 = 0.75. The cases with 2 loops at 3 s lie past the end and
// check that the last value holds, 1 for Restart and 0 for Yoyo.
INSTANTIATE_TEST_SUITE_P(
    Types, LoopTest,
    ::testing::Values(LoopCase{LoopType::Restart, 2, 1.25f, 0.25f}, LoopCase{LoopType::Restart, 2, 3, 1},
                      LoopCase{LoopType::Yoyo, 2, 0.75f, 0.75f}, LoopCase{LoopType::Yoyo, 2, 1.25f, 0.75f},
                      LoopCase{LoopType::Yoyo, 2, 3, 0},  // back home
                      LoopCase{LoopType::Yoyo, 3, 3, 1}, LoopCase{LoopType::Yoyo, -1, 10.25f, 0.25f},
                      LoopCase{LoopType::Yoyo, -1, 11.25f, 0.75f}));

TEST_F(TweenTest, YoyoEasesTheWayBackAsAMirror) {
  float value = 0;
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
      .SetEase(Ease::InQuad)
      .SetLoops(2, LoopType::Yoyo);
  Run(0.25f);
  float out = value;
  // At 1.75 s the mirrored progress is 0.25, and InQuad gives 0.25 * 0.25 = 0.0625 both times.
  // Easing the way back from its own start would give 1 - 0.75 * 0.75 = 0.4375.
  Run(1.5f);  // as far from the end of the way back as 0.25 is from the start
  EXPECT_NEAR(value, out, 1e-5f);
  EXPECT_NEAR(out, 0.0625f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  int completions = 0;
  float value = 0;
  TweenHandle h = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
  // 20 whole passes and a quarter of the next. OnComplete belongs to the end of the tween and not
  // to each pass, so the count stays 0.
  Run(20.25f);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completions, 0);
  // Completing an endless tween finishes the pass in progress (a forward one here).
  h.Kill(true);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
}

struct KillCase {
  bool complete;
  float expectedX;
  int completions;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << (c.complete ? "complete" : "stop"); }

class KillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, StopsWhereItIsOrJumpsToTheEnd) {
  Transform& t = Make("t");
  int completions = 0, kills = 0;
  TweenHandle h =
      tweens.LocalMoveX(t, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  // A quarter of the way to 8 is 2, where a plain kill leaves x. Kill(true) moves it to 8 and also
  // calls OnComplete, while OnKill comes once either way.
  Run(0.25f);
  h.Kill(GetParam().complete);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FLOAT_EQ(t.localPosition().x, GetParam().expectedX);
  // Runs past the tween's natural end, so one that was still moving after the kill would be
  // noticed.
  Run(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, GetParam().expectedX);
  EXPECT_EQ(completions, GetParam().completions);
  EXPECT_EQ(kills, 1);
  h.Kill(true);  // a handle outliving its tween is harmless
  EXPECT_EQ(completions, GetParam().completions);
}

INSTANTIATE_TEST_SUITE_P(Both, KillTest, ::testing::Values(KillCase{false, 2, 0}, KillCase{true, 8, 1}));

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  struct Form : Component {};
  Form* form = world.CreateGameObject("form")->AddComponent<Form>();
  float alpha = 1;
  tweens.LocalMoveX(a, 1, 1);
  tweens.Scale(a, 2.0f, 1);
  tweens.LocalMoveX(b, 1, 1);
  // This tween consists of two functions and no object of its own; SetTarget ties it to the form,
  // which lets Kill(*form) find it.
  tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1).SetTarget(*form);
  EXPECT_TRUE(tweens.IsTweening(a));  // made this frame, not yet started: still tweening
  Run(0.5f);
  // Kill returns how many tweens it ended, here the move and the scale of a.
  EXPECT_EQ(tweens.Kill(a), 2);
  EXPECT_EQ(tweens.Kill(*form, true), 1);
  EXPECT_FLOAT_EQ(alpha, 0);
  EXPECT_FALSE(tweens.IsTweening(a));
  EXPECT_FALSE(tweens.IsTweening(*form));
  EXPECT_TRUE(tweens.IsTweening(b));
  float ax = a.localPosition().x;
  Run(1);
  EXPECT_FLOAT_EQ(a.localPosition().x, ax);
  EXPECT_FLOAT_EQ(b.localPosition().x, 1);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsWithoutTouchingIt) {
  Transform& t = Make("t");
  struct Label : Component {
    float alpha = 1;
  };
  GameObject* labelObject = world.CreateGameObject("label");
  Label* label = labelObject->AddComponent<Label>();
  int callbacks = 0, writesAfterDestroy = 0;
  bool destroyed = false;
  TweenHandle move = tweens.LocalMoveX(t, 5, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  // The setter reaches into the label: the target is what guards it.
  TweenHandle fade = tweens
                         .To([label] { return label->alpha; },
                             [label, &destroyed, &writesAfterDestroy](float v) {
                               if (destroyed) ++writesAfterDestroy;
                               label->alpha = v;
                             },
                             0.0f, 1)
                         .SetTarget(*label)
                         .OnComplete([&] { ++callbacks; });
  Run(0.25f);
  world.Destroy(&t.gameObject());
  world.Destroy(labelObject);
  // Set before the next frame, so even a write in the frame that still holds the objects is
  // counted.
  destroyed = true;
  // Long enough for both tweens to have completed had they survived. No callback comes, OnKill
  // included: a destroyed target ends its tween silently.
  Run(2);  // the objects are released at the end of the first of these frames
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(writesAfterDestroy, 0);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartOnTheNext) {
  float first = 0, second = 0;
  tweens.To([&] { return first; }, [&](float v) { first = v; }, 1.0f, 0.5f).OnComplete([&] {
    // Made inside the last frame of the first tween. Had that same update advanced it, second
    // would already be at 0.0625 / 0.5 = 0.125.
    tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  });
  Run(0.5f);
  EXPECT_FLOAT_EQ(first, 1);
  EXPECT_FLOAT_EQ(second, 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromTheNextFrame) {
  struct Starter : Component {
    void Update() override {
      // Without this guard each frame would add another tween writing the same value.
      if (started) return;
      started = true;
      world()
          .tweens()
          .To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
          .SetEase(Ease::Linear)
          .SetTarget(*this);
    }
    bool started = false;
    float value = 0;
  };
  Starter* starter = world.CreateGameObject("starter")->AddComponent<Starter>();
  world.Step(kFineStep);  // Start, then the Update that makes the tween
  EXPECT_TRUE(starter->started);
  EXPECT_FLOAT_EQ(starter->value, 0);
  // 0.25 of 0.5 s gives 0.5. Had the frame that made the tween counted too, the value would be
  // 0.625.
  Run(0.25f);
  EXPECT_FLOAT_EQ(starter->value, 0.5f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Transform& scaled = Make("scaled");
  Transform& unscaled = Make("unscaled");
  tweens.LocalMoveX(scaled, 1, 0.5f);
  // SetUpdate(true) puts the tween on unscaled time, so a timeScale of 0 does not hold it.
  tweens.LocalMoveX(unscaled, 1, 0.5f).SetUpdate(true);
  world.time().timeScale = 0;
  Run(0.5f);
  EXPECT_FLOAT_EQ(scaled.localPosition().x, 0);
  EXPECT_FLOAT_EQ(unscaled.localPosition().x, 1);
  world.time().timeScale = 1;
  // The scaled tween needs its full 0.5 s now, because the paused frames added nothing to it.
  Run(0.5f);
  EXPECT_FLOAT_EQ(scaled.localPosition().x, 1);
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
  Transform& t = Make("t");
  TweenHandle h = tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // Longer than the time left, so a tween that kept counting while paused would show it. The 0.25
  // s before the pause and the 0.75 s after Play make up the whole duration.
  Run(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
  h.Play();
  Run(0.75f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1);
}

TEST_F(TweenTest, ZeroDurationTweensLandOnTheirFirstUpdate) {
  Transform& t = Make("t");
  bool completed = false;
  tweens.LocalMove(t, {1, 2, 3}, 0).OnComplete([&] { completed = true; });
  // A single frame has to bring both the value and the callback, although there is no duration to
  // divide the elapsed time by.
  world.Step(kFineStep);
  EXPECT_TRUE(completed);
  ExpectNear(t.localPosition(), {1, 2, 3});
}

TEST_F(TweenTest, EmptyHandlesIgnoreEverything) {
  TweenHandle h;
  EXPECT_FALSE(h.IsActive());
  // Calls on a handle without a tween must still return something to chain on, so callers need no
  // check first.
  h.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(h.IsPlaying());
}

}  // namespace
