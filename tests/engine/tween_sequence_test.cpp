/*
 * Plays tween sequences through a stepped World and checks the order and time at which their
 * children and callbacks run. Tests build a sequence, step the world for a while, then compare
 * either a journal of stamped notes or the position of a transform with the value the timeline
 * should have reached. Steps last 0.125 s, so most times land exactly on a frame. Misuse is
 * refused with a warning, so the fixture counts warnings while keeping the log off the terminal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/frame_step.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

using namespace engine;
using engine_test::kStep;

namespace {

using Lines = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = Log::AddListener([this](LogLevel level, std::string_view) {
      if (level >= LogLevel::Warning) ++warnings;
    });
    Log::SetPrintLevel(LogLevel::None);
  }
  // The listener holds the fixture's address, so it must go before the fixture does.
  void TearDown() override {
    Log::RemoveListener(listener_);
    Log::SetPrintLevel(LogLevel::Debug);
  }

  Transform& Make(const char* name) { return world.CreateGameObject(name)->transform(); }
  // Rounds to whole frames, so 2.5 s gives 20 steps. Plain truncation could lose a frame when the
  // division ends just under a whole number.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Step(kStep);
  }
  void Note(const std::string& what) { journal.push_back(what + "@" + FloatToString(world.time().time)); }
  // A linear value tween of `seconds` that notes when it starts and completes.
  TweenHandle Noted(const std::string& name, float seconds) {
    // The tween keeps this address for as long as it runs. A growing vector would move its floats,
    // so tests that make several of these reserve room first.
    auto* value = &values.emplace_back(0.0f);
    return tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, seconds)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { Note(name + ".start"); })
        .OnComplete([this, name] { Note(name + ".end"); });
  }

  World world;
  TweenManager& tweens = world.tweens();
  Lines journal;
  std::vector<float> values = std::vector<float>();
  int warnings = 0;

 private:
  int listener_ = 0;
};

TEST_F(SequenceTest, PlacesItemsByAppendJoinInsertIntervalAndCallback) {
  values.reserve(8);
  SequenceHandle seq = tweens.Sequence();
  seq.Append(Noted("A", 1))                          // 0 .. 1
      .Join(Noted("B", 0.5f))                        // 0 .. 0.5
      .AppendInterval(0.5f)                          // to 1.5
      .AppendCallback([this] { Note("callback"); })  // 1.5
      .Insert(0.25f, Noted("C", 0.5f))               // 0.25 .. 0.75
      .Append(Noted("D", 0.5f))                      // 1.5 .. 2
      .OnComplete([this] { Note("sequence.end"); });
  Run(2.5f);
  // The first frame ends at 0.125, so items placed at 0 note their start there. At 1.5 the
  // callback comes before D because it was placed first.
  EXPECT_EQ(journal, (Lines{"A.start@0.125", "B.start@0.125", "C.start@0.25", "B.end@0.5", "C.end@0.75", "A.end@1",
                            "callback@1.5", "D.start@1.5", "D.end@2", "sequence.end@2"}));
  EXPECT_FALSE(seq.IsActive());
}

// Lengths that do not add up exactly in float still reach a callback placed at the very end.
TEST_F(SequenceTest, ACallbackAtTheEndFiresWhateverTheLengthsAddUpTo) {
  struct Case {
    float first, second;
  };
  for (Case c : {Case{0.8f, 0.25f}, Case{0.1f, 0.2f}, Case{0.7f, 0.35f}, Case{0.5f, 0.25f}}) {
    int calls = 0;
    // May move the floats, which does no harm here: the sequence of the round before has ended
    // within its 2 s.
    values.reserve(values.size() + 1);
    // The callback sits exactly at the end, for instance at 0.8 + 0.25. A rounding difference
    // between that point and the total length must not let the sequence finish without it.
    tweens.Sequence().Append(Noted("A", c.first)).AppendInterval(c.second).AppendCallback([&] { ++calls; });
    Run(2);
    EXPECT_EQ(calls, 1) << c.first << " + " << c.second;
  }
}

TEST_F(SequenceTest, ChildrenTakeTheirStartValuesWhenReached) {
  Transform& t = Make("t");
  tweens.Sequence()
      .Append(tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
      .Append(tweens.LocalMoveX(t, 3, 1).SetEase(Ease::Linear));
  // Halfway through the second child, which runs from 1 to 3, x is 2. Had it taken its start value
  // when it was made, at x = 0, it would be at 1.5.
  Run(1.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 2);
  Run(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3);
}

TEST_F(SequenceTest, AFrameSpanningTwoChildrenFinishesTheFirstBeforeTheSecondStarts) {
  Transform& t = Make("t");
  tweens.Sequence()
      .Append(tweens.LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
      .Append(tweens.LocalMoveX(t, 2, 1).SetEase(Ease::Linear));
  world.Step(0.3125f);  // past the first child's end in one frame
  // The frame goes 0.0625 s past the first child's end. The second must start from the finished
  // value 1, which gives 1.0625.
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.0625f);
}

TEST_F(SequenceTest, AFinishedChildLeavesItsValueToTheChildrenStillRunning) {
  Transform& t = Make("t");
  int shortUpdates = 0;
  tweens.Sequence()
      .Append(tweens.LocalMoveX(t, 2, 2).SetEase(Ease::Linear))
      .Join(tweens.LocalMoveX(t, -5, 0.5f).OnUpdate([&] { ++shortUpdates; }));
  // Both children write x. After 0.5 s the short one is over and must not go on writing its -5, so
  // the long one alone decides: 2 * 1.5 / 2 = 1.5. Four updates are its 0.5 s in frames.
  Run(1.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.5f);
  EXPECT_EQ(shortUpdates, 4);  // its own frames only
}

struct SequenceEaseCase {
  bool setEase;
  float expected;
};

// Takes the world and helpers from the fixture and adds only the parameter. WithParamInterface is
// used because TestWithParam would bring in a second Test base.
class SequenceEase : public SequenceTest, public ::testing::WithParamInterface<SequenceEaseCase> {};

TEST_P(SequenceEase, EasesTheWholeTimelineOnlyWhenTold) {
  Transform& t = Make("t");
  SequenceHandle seq = tweens.Sequence().Append(tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear));
  if (GetParam().setEase) seq.SetEase(Ease::InQuad);
  Run(0.5f);
  // The child is linear, so half the time gives 0.5. With InQuad over the timeline, the sequence
  // stands at 0.5² = 0.25 instead.
  EXPECT_FLOAT_EQ(t.localPosition().x, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Default, SequenceEase,
                         ::testing::Values(SequenceEaseCase{false, 0.5f}, SequenceEaseCase{true, 0.25f}));

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndReplayCallbacks) {
  Transform& t = Make("t");
  int calls = 0;
  tweens.Sequence()
      .AppendCallback([&] { ++calls; })
      .Append(tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
      .SetLoops(3);
  // A loop lasts 1 s, so 1.25 s is a quarter into the second: x has been rewound to 0 and the
  // callback has fired at the start of both loops.
  Run(1.25f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
  EXPECT_EQ(calls, 2);
  // Past the three loops x stays at its end value and no further callback fires.
  Run(2);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Transform& t = Make("t");
  int calls = 0;
  tweens.Sequence()
      .Append(tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(tweens.LocalMoveX(t, 3, 1).SetEase(Ease::Linear))
      .SetLoops(3, LoopType::Yoyo);
  // The timeline is 2 s long, so after 2.5 s it stands at 1.5 on its way back, and the second
  // child, from 1 to 3, is at 2.
  Run(2.5f);  // half a second into the way back: inside the second child
  EXPECT_FLOAT_EQ(t.localPosition().x, 2);
  Run(1);  // inside the first child, on its way back to the start
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
  EXPECT_EQ(calls, 1);  // callbacks fire going forwards only
  // The third pass runs forwards again, which fires the callback a second time and ends at 3 after
  // 6 s in all.
  Run(2.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3);
  EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryChildInOrder) {
  values.reserve(4);
  SequenceHandle seq = tweens.Sequence();
  seq.Append(Noted("A", 1)).AppendCallback([this] { Note("callback"); }).Append(Noted("B", 1)).OnComplete([this] {
    Note("sequence.end");
  });
  Run(0.5f);
  // Completing runs what is left at once and in timeline order: A ends, the callback fires, then B
  // starts and ends, all stamped 0.5.
  seq.Kill(true);
  EXPECT_EQ(journal,
            (Lines{"A.start@0.125", "A.end@0.5", "callback@0.5", "B.start@0.5", "B.end@0.5", "sequence.end@0.5"}));
  EXPECT_EQ(values, (std::vector<float>{1, 1}));
}

TEST_F(SequenceTest, KillStopsEveryChildWhereItIs) {
  Transform& t = Make("t");
  int kills = 0;
  TweenHandle child = tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnKill([&] { ++kills; });
  // Shares its counter with the child's OnKill, so a count of 1 also proves that a plain Kill does
  // not run the callbacks still to come.
  SequenceHandle seq = tweens.Sequence().Append(child).AppendCallback([&] { ++kills; });
  Run(0.5f);
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(kills, 1);
  Run(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
}

// Tweens are made from recycled blocks: a sequence made after another was killed half-way plays
// only its own steps, and the handle to the killed one stays dead.
TEST_F(SequenceTest, ASequenceMadeAfterOneKilledHalfWayPlaysOnlyItsOwnSteps) {
  values.reserve(4);
  SequenceHandle first = tweens.Sequence();
  first.Append(Noted("A", 1)).AppendCallback([this] { Note("first.callback"); }).Append(Noted("B", 1));
  Run(0.5f);
  first.Kill();
  Run(kStep);  // the manager lets go of the killed tweens
  SequenceHandle second = tweens.Sequence();
  second.Append(Noted("C", 1)).AppendCallback([this] { Note("second.callback"); }).Append(Noted("D", 1));
  // The second sequence is made at 0.625, so C first runs in the frame at 0.75 and ends at 1.625,
  // a second after the sequence was made. A note from B or the first callback would mean that old
  // steps had survived.
  Run(2.5f);
  EXPECT_EQ(journal, (Lines{"A.start@0.125", "C.start@0.75", "C.end@1.625", "second.callback@1.625", "D.start@1.625",
                            "D.end@2.625"}));
  EXPECT_FALSE(first.IsActive());
  // Completing through the dead handle must do nothing, even though its block may now serve
  // another tween. A stays at 0.5, and B, never reached, at 0.
  first.Kill(true);
  EXPECT_EQ(values[0], 0.5f) << "the killed sequence's tween stays where it was stopped";
  EXPECT_EQ(values[1], 0.0f);
}

TEST_F(SequenceTest, ItemsStartingTogetherGoInTheOrderTheyWerePlaced) {
  tweens.Sequence()
      .InsertCallback(0.5f, [this] { Note("first"); })
      .InsertCallback(0.25f, [this] { Note("early"); })
      .InsertCallback(0.5f, [this] { Note("second"); })
      .InsertCallback(0.5f, [this] { Note("third"); });
  Run(1);
  // Sorted by time first, then by the order of placing, so "early" moves ahead while the three at
  // 0.5 keep their order.
  EXPECT_EQ(journal, (Lines{"early@0.25", "first@0.5", "second@0.5", "third@0.5"}));
}

TEST_F(SequenceTest, AChildWhoseObjectIsDestroyedDropsOutAndTheRestGoesOn) {
  Transform& gone = Make("gone");
  Transform& stays = Make("stays");
  bool ended = false;
  tweens.Sequence()
      .Append(tweens.LocalMoveX(gone, 1, 1))
      .Join(tweens.LocalMoveX(stays, 1, 1).SetEase(Ease::Linear))
      .OnComplete([&] { ended = true; });
  Run(0.25f);
  // The reference gone is not used after this, as its object is on its way out. The sequence must
  // drop that child without touching it and still complete.
  world.Destroy(&gone.gameObject());
  Run(1);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(stays.localPosition().x, 1);
}

TEST_F(SequenceTest, ASequenceIsATweenAndNestsInAnother) {
  values.reserve(4);
  SequenceHandle inner = tweens.Sequence();
  inner.AppendInterval(0.5f).Append(Noted("inner", 0.5f));
  tweens.Sequence().Append(Noted("first", 0.5f)).Append(inner).AppendCallback([this] { Note("after"); });
  Run(2);
  // The inner sequence starts at 0.5 and opens with an interval of 0.5 s, so its tween runs from 1
  // to 1.5 on the outer timeline.
  EXPECT_EQ(journal, (Lines{"first.start@0.125", "first.end@0.5", "inner.start@1", "inner.end@1.5", "after@1.5"}));
}

TEST_F(SequenceTest, RefusesChildrenThatCannotJoin) {
  Transform& t = Make("t");
  TweenHandle running = tweens.LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  SequenceHandle seq = tweens.Sequence();
  seq.Append(running);  // already started
  seq.Append(seq);      // itself
  TweenHandle child = tweens.Scale(t, 2.0f, 1);
  seq.Append(child);
  tweens.Sequence().Append(child);  // already placed
  // One warning each for the running tween, the sequence added to itself and the child already
  // placed elsewhere. A refused child is left as it was.
  EXPECT_EQ(warnings, 3);
  child.Kill();  // a child ends with its sequence only
  EXPECT_EQ(warnings, 4);
  EXPECT_TRUE(child.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1);  // the refused tween ran on by itself
  EXPECT_FLOAT_EQ(t.localScale().x, 2);     // the placed one ran in the first sequence
}

TEST_F(SequenceTest, ASequenceThatStartedCannotChange) {
  SequenceHandle seq = tweens.Sequence().AppendInterval(1);
  Run(0.25f);
  seq.AppendInterval(1).AppendCallback([] {});
  EXPECT_EQ(warnings, 2);
  // One second has passed in all. The sequence is over, which shows that the refused second
  // interval did not lengthen it.
  Run(0.75f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, UnscaledSequencesRunWhileThePauseHoldsTheRest) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  // SetUpdate(true) makes the whole sequence follow unscaled time, its children included.
  tweens.Sequence().Append(tweens.LocalMoveX(a, 1, 0.5f)).SetUpdate(true);
  tweens.Sequence().Append(tweens.LocalMoveX(b, 1, 0.5f));
  world.time().timeScale = 0;
  Run(0.5f);
  EXPECT_FLOAT_EQ(a.localPosition().x, 1);
  EXPECT_FLOAT_EQ(b.localPosition().x, 0);
}

// Such a sequence has no length, so both callbacks and its end fall in one frame.
TEST_F(SequenceTest, ACallbackOnlySequenceRunsOnItsFirstUpdate) {
  int calls = 0;
  SequenceHandle seq = tweens.Sequence().AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
  world.Step(kStep);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TheTargetOfASequenceKillsIt) {
  Transform& t = Make("t");
  SequenceHandle seq = tweens.Sequence().Append(tweens.LocalMoveX(t, 1, 1)).SetTarget(t);
  EXPECT_TRUE(tweens.IsTweening(t));
  // Counts the sequence alone, although its child moves the same transform.
  EXPECT_EQ(tweens.Kill(t), 1);  // the sequence; its child is found through it
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
