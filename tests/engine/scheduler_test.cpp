/*
 * Steps a World frame by frame and checks in which frame its scheduler runs delayed and
 * end-of-frame calls. The calls append to a journal, mostly stamped with the time, so one
 * comparison covers both order and moment. The other tests end calls early, through a handle,
 * through an owner component or by destroying the owner's object, and expect the journal to lack
 * them. Frames last 0.125 s, so delays such as 0.25 and 0.375 fall exactly on a frame.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/frame_step.h"
#include "engine/game_object.h"
#include "engine/world.h"

using namespace engine;
using engine_test::kStep;

namespace {

using Lines = std::vector<std::string>;

struct Owner : Component {};

class SchedulerTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  // Stamps with unscaled time, which goes on during a pause, so scaled and unscaled calls can be
  // compared on one clock.
  std::function<void()> Noting(const std::string& what) {
    return [this, what] { journal.push_back(what + "@" + FloatToString(world.time().unscaledTime)); };
  }
  Owner* MakeOwner(const char* name) { return world.CreateGameObject(name)->AddComponent<Owner>(); }

  World world;
  Scheduler& scheduler = world.scheduler();
  Lines journal;
};

TEST_F(SchedulerTest, DelayedCallsRunOnceTheirDelayHasPassed) {
  DelayedCallHandle late = scheduler.DelayedCall(0.5f, Noting("late"));
  scheduler.DelayedCall(0.25f, Noting("early"));
  scheduler.DelayedCall(0.375f, Noting("middle"));
  EXPECT_TRUE(late.IsPending());
  Run(3);
  EXPECT_EQ(journal, (Lines{"early@0.25", "middle@0.375"}));
  EXPECT_TRUE(late.IsPending());
  Run(1);
  EXPECT_FALSE(late.IsPending());
  EXPECT_EQ(journal, (Lines{"early@0.25", "middle@0.375", "late@0.5"}));
}

TEST_F(SchedulerTest, CallsDueInTheSameFrameRunEarliestFirst) {
  Lines order;
  scheduler.DelayedCall(0.3f, [&] { order.push_back("late"); });
  scheduler.DelayedCall(0.1f, [&] { order.push_back("early"); });
  scheduler.DelayedCall(0.1f, [&] { order.push_back("tie"); });
  // One frame of a third of a second passes all three delays, so the order comes from the due
  // times, and from the order of the calls where those are equal.
  world.Step(1.0f / 3);
  EXPECT_EQ(order, (Lines{"early", "tie", "late"}));
}

TEST_F(SchedulerTest, UnscaledCallsRunDuringAPauseAndScaledOnesWait) {
  world.time().timeScale = 0;
  scheduler.DelayedCall(0.25f, Noting("scaled"));
  scheduler.DelayedCall(0.25f, Noting("unscaled"), nullptr, true);
  Run(4);
  EXPECT_EQ(journal, Lines{"unscaled@0.25"});
  world.time().timeScale = 1;
  // The scaled call gained nothing in the four paused frames up to 0.5. It needs two running
  // frames for its 0.25 s, hence the stamp 0.75.
  Run(2);
  EXPECT_EQ(journal, (Lines{"unscaled@0.25", "scaled@0.75"}));
}

TEST_F(SchedulerTest, ACancelledCallNeverRuns) {
  DelayedCallHandle handle = scheduler.DelayedCall(0.25f, Noting("cancelled"));
  DelayedCallHandle end = scheduler.CallAtEndOfFrame(Noting("end"));
  handle.Cancel();
  end.Cancel();
  EXPECT_FALSE(handle.IsPending());
  Run(4);
  EXPECT_TRUE(journal.empty());
  // A handle that was never given a call accepts Cancel and reads as not pending.
  DelayedCallHandle empty;
  empty.Cancel();
  EXPECT_FALSE(empty.IsPending());
}

TEST_F(SchedulerTest, CancelAllEndsOnlyThatOwnersCalls) {
  Owner* hud = MakeOwner("hud");
  Owner* shop = MakeOwner("shop");
  scheduler.DelayedCall(0.25f, Noting("hud"), hud);
  scheduler.CallAtEndOfFrame(Noting("hud.end"), hud);
  scheduler.DelayedCall(0.25f, Noting("shop"), shop);
  scheduler.CancelAll(*hud);
  Run(2);
  EXPECT_EQ(journal, Lines{"shop@0.25"});
}

TEST_F(SchedulerTest, ADestroyedOwnerCancelsItsCallsSilently) {
  Owner* owner = MakeOwner("owner");
  DelayedCallHandle handle = scheduler.DelayedCall(0.5f, Noting("delayed"), owner, true);
  // Lets a frame pass so that the delayed call is already counting down when its owner goes.
  world.Step(kStep);
  scheduler.CallAtEndOfFrame(Noting("end"), owner);
  world.Destroy(&owner->gameObject());
  Run(8);  // the owner's memory is gone after the first of these frames
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(handle.IsPending());
}

TEST_F(SchedulerTest, ACallThatSchedulesItselfRunsOncePerFrame) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // A zero delay asked for from inside a running call must wait for the next frame. If it ran in
    // the same one, this call would keep the frame from ever ending.
    scheduler.DelayedCall(0, again);
  };
  scheduler.DelayedCall(0, again);
  Run(3);
  EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ACallMadeDuringAFrameCountsFromTheNextFrame) {
  struct Caller : Component {
    void Update() override {
      if (made) return;
      made = true;
      world().scheduler().DelayedCall(
          0.25f, [this] { ranAt = world().time().time; }, this);
    }
    bool made = false;
    float ranAt = -1;
  };
  Caller* caller = world.CreateGameObject("caller")->AddComponent<Caller>();
  Run(1);  // made at 0.125
  Run(1);
  // Made in the frame at 0.125, the call is due at 0.375. Had that frame counted towards the
  // delay, it would have run here, at 0.25.
  EXPECT_EQ(caller->ranAt, -1);
  Run(1);
  EXPECT_EQ(caller->ranAt, 0.375f);
}

TEST_F(SchedulerTest, EndOfFrameCallsRunAfterLateUpdateAndOnlyOnce) {
  struct Late : Component {
    explicit Late(Lines* journal) : journal_(journal) {}
    void Update() override {
      if (scheduled) return;
      scheduled = true;
      world().scheduler().CallAtEndOfFrame([this] {
        journal_->push_back("end");
        // Made at the end of a frame: runs at the end of the next one.
        world().scheduler().CallAtEndOfFrame([this] { journal_->push_back("next end"); });
      });
    }
    void LateUpdate() override { journal_->push_back("late"); }
    Lines* journal_;
    bool scheduled = false;
  };
  world.CreateGameObject("late")->AddComponent<Late>(&journal);
  Run(3);
  // Frame one gives "late" and "end", frame two "late" and "next end", frame three only "late".
  EXPECT_EQ(journal, (Lines{"late", "end", "late", "next end", "late"}));
}

TEST_F(SchedulerTest, AnEarlierCallOfTheFrameMayCancelLaterOnes) {
  Owner* owner = MakeOwner("owner");
  DelayedCallHandle second;
  // All three delayed calls after this one are due in the same frame, so they may already be lined
  // up when it runs. The lambda takes second by reference because the handle is assigned only
  // afterwards.
  scheduler.DelayedCall(0.125f, [&] {
    journal.push_back("first");
    second.Cancel();
    world.Destroy(&owner->gameObject());
  });
  second = scheduler.DelayedCall(0.125f, Noting("second"));
  scheduler.DelayedCall(0.125f, Noting("owned"), owner);
  scheduler.DelayedCall(0.125f, Noting("free"));
  Run(1);
  EXPECT_EQ(journal, (Lines{"first", "free@0.125"}));
}

}  // namespace
