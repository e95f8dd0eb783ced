/*
 * Exercises pooled event records and the pool that dispatches them. A record is acquired from its
 * type's free list and filled in; Fire queues it until Update, while FireNow runs the handlers
 * before returning, and in both cases the record then goes back to that list. The free lists are
 * shared by all tests in the process, so tests that count records call ReferencePool::ClearAll
 * beforehand. Handlers append to the fixture's heard list, whose order shows which handler ran
 * when.
 */
#include "framework/event_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"

using namespace framework;
using engine::LogLevel;

namespace {

// Clear puts value back to 0 so that a reused record can't carry the number of its previous use.
// Make goes through Acquire, so the record returns to the pool when its Pooled handle is dropped.
struct PingArgs : EventArgsOf<PingArgs> {
  int value = 0;
  void Clear() override { value = 0; }
  static Pooled<PingArgs> Make(int v) {
    auto e = Acquire();
    e->value = v;
    return e;
  }
};

// Same shape as PingArgs, but being a type of its own gives it a separate id and a separate free
// list.
struct PongArgs : EventArgsOf<PongArgs> {
  int value = 0;
  void Clear() override { value = 0; }
  static Pooled<PongArgs> Make(int v) {
    auto e = Acquire();
    e->value = v;
    return e;
  }
};

TEST(EventArgsTest, EachRecordTypeHasItsOwnFixedId) {
  EXPECT_NE(PingArgs::EventId(), PongArgs::EventId());
  EXPECT_EQ(PingArgs::EventId(), PingArgs::EventId());
  auto ping = PingArgs::Make(1);
  // Code that holds a plain EventArgs can tell types apart through Id(), so it has to agree with
  // the static EventId().
  const EventArgs& asBase = *ping;
  EXPECT_EQ(asBase.Id(), PingArgs::EventId());
}

TEST(ReferencePoolTest, DroppedRecordsAreClearedAndReused) {
  ReferencePool::ClearAll();
  // Kept for its address alone: it is compared after the handle is gone, not read through.
  PingArgs* first = nullptr;
  {
    auto e = PingArgs::Make(5);
    first = e.get();
    EXPECT_EQ(ReferencePool::UsingCount<PingArgs>(), 1u);
    EXPECT_EQ(ReferencePool::UnusedCount<PingArgs>(), 0u);
  }
  EXPECT_EQ(ReferencePool::UsingCount<PingArgs>(), 0u);
  EXPECT_EQ(ReferencePool::UnusedCount<PingArgs>(), 1u);
  // Acquire rather than Make, since Make would overwrite value and hide whether the 5 had been
  // cleared.
  auto again = PingArgs::Acquire();
  EXPECT_EQ(again.get(), first) << "the released record is handed out again";
  EXPECT_EQ(again->value, 0) << "and it was cleared on release";
  // A record handed on as its base type still goes back to its own type's list.
  Pooled<EventArgs> asBase = std::move(again);
  asBase.reset();
  // One and not two: the record that went out as again is the same one that came back.
  EXPECT_EQ(ReferencePool::UnusedCount<PingArgs>(), 1u);
  EXPECT_EQ(ReferencePool::UnusedCount<PongArgs>(), 0u);
}

class EventPoolTest : public ::testing::Test {
 protected:
  // Subscribes a handler that notes "<tag><value>" for every ping.
  EventSubscription Note(const std::string& tag) {
    // The tag is copied into the handler because the argument may be a temporary that is gone by
    // the time a ping arrives.
    return pool.Subscribe<PingArgs>(
        [this, tag](const void*, const PingArgs& e) { heard.push_back(tag + std::to_string(e.value)); });
  }

  EventPool pool;
  std::vector<std::string> heard;
};

TEST_F(EventPoolTest, FireWaitsForUpdateAndKeepsFiringOrderAcrossTypes) {
  Note("a");
  pool.Subscribe<PongArgs>(
      [this](const void*, const PongArgs& e) { heard.push_back("pong" + std::to_string(e.value)); });
  pool.Fire(this, PingArgs::Make(1));
  pool.Fire(this, PongArgs::Make(2));
  pool.Fire(this, PingArgs::Make(3));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(pool.queuedCount(), 3u);
  pool.Update();
  // Both types share one queue. If each type were drained separately, pong2 would come before or
  // after both pings instead of between them.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "pong2", "a3"}));
  EXPECT_EQ(pool.queuedCount(), 0u);
}

TEST_F(EventPoolTest, FireNowDispatchesBeforeReturningAndReleasesTheRecord) {
  const void* seenSender = nullptr;
  pool.Subscribe<PingArgs>([&](const void* sender, const PingArgs& e) {
    seenSender = sender;
    heard.push_back(std::to_string(e.value));
  });
  // Comes before the record is made, so that the counts below cover just the one fired here.
  ReferencePool::ClearAll();
  int sender = 0;
  pool.FireNow(&sender, PingArgs::Make(7));
  EXPECT_EQ(heard, std::vector<std::string>{"7"});
  EXPECT_EQ(seenSender, &sender);
  EXPECT_EQ(ReferencePool::UsingCount<PingArgs>(), 0u);
  EXPECT_EQ(ReferencePool::UnusedCount<PingArgs>(), 1u);
}

TEST_F(EventPoolTest, QueuedRecordsGoBackToThePoolAfterDispatch) {
  Note("a");
  ReferencePool::ClearAll();
  pool.Fire(this, PingArgs::Make(1));
  pool.Fire(this, PongArgs::Make(1));  // heard by nobody: released all the same
  // A queued record counts as in use, because the queue holds it until Update has dispatched it.
  EXPECT_EQ(ReferencePool::UsingCount<PingArgs>(), 1u);
  pool.Update();
  EXPECT_EQ(ReferencePool::UsingCount<PingArgs>(), 0u);
  EXPECT_EQ(ReferencePool::UnusedCount<PingArgs>(), 1u);
  EXPECT_EQ(ReferencePool::UnusedCount<PongArgs>(), 1u);
}

TEST_F(EventPoolTest, CheckAndUnsubscribe) {
  LogCapture log;
  EventSubscription a = Note("a");
  EventSubscription b = Note("b");
  EXPECT_TRUE(pool.Check(a));
  EXPECT_FALSE(pool.Check(EventSubscription{})) << "an empty subscription names no handler";
  EXPECT_EQ(pool.Count(PingArgs::EventId()), 2u);
  EXPECT_TRUE(pool.Unsubscribe(a));
  EXPECT_FALSE(pool.Check(a));
  EXPECT_TRUE(pool.Check(b));
  EXPECT_FALSE(pool.Unsubscribe(a)) << "a second unsubscribe is refused";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"not subscribed"}));
  // The refused second unsubscribe must not have taken out a neighbour, so b still hears this
  // ping.
  pool.FireNow(this, PingArgs::Make(1));
  EXPECT_EQ(heard, std::vector<std::string>{"b1"});
}

TEST_F(EventPoolTest, HandlerUnsubscribingItselfHearsNothingMore) {
  // Declared ahead of the Subscribe call because the handler captures it by reference. It is still
  // empty when the lambda is built and holds the real subscription once a ping is dispatched.
  EventSubscription self;
  self = pool.Subscribe<PingArgs>([&](const void*, const PingArgs& e) {
    heard.push_back("self" + std::to_string(e.value));
    pool.Unsubscribe(self);
  });
  Note("after");
  pool.Fire(this, PingArgs::Make(1));
  pool.Fire(this, PingArgs::Make(2));
  pool.Update();
  // Ping 1 reaches both handlers although the first one leaves during the walk, so its neighbour
  // is neither skipped nor called twice. Ping 2 finds just the neighbour.
  EXPECT_EQ(heard, (std::vector<std::string>{"self1", "after1", "after2"}));
  EXPECT_EQ(pool.Count(PingArgs::EventId()), 1u);
}

TEST_F(EventPoolTest, HandlerUnsubscribedByAnEarlierOneIsSkippedAtOnce) {
  EventSubscription victim;
  pool.Subscribe<PingArgs>([&](const void*, const PingArgs&) {
    heard.push_back("killer");
    if (pool.Check(victim)) pool.Unsubscribe(victim);
  });
  // Subscribed second so that the killer runs first. The killer reads victim through a reference,
  // so it sees the value assigned here.
  victim = Note("victim");
  pool.FireNow(this, PingArgs::Make(1));
  EXPECT_EQ(heard, std::vector<std::string>{"killer"});
}

TEST_F(EventPoolTest, HandlerSubscribedDuringDispatchHearsTheNextRecord) {
  // Lets the first ping alone subscribe handlers, so the second ping meets a fixed list.
  bool added = false;
  pool.Subscribe<PingArgs>([&](const void*, const PingArgs& e) {
    heard.push_back("first" + std::to_string(e.value));
    // Enough new handlers to make the list grow while it is being walked.
    if (!added) {
      for (int i = 0; i < 32; ++i) Note(i == 0 ? "late" : "more");
    }
    added = true;
  });
  pool.FireNow(this, PingArgs::Make(1));
  EXPECT_EQ(heard, std::vector<std::string>{"first1"});
  heard.clear();
  pool.FireNow(this, PingArgs::Make(2));
  // ASSERT stops the test here on a short list, as the indexing below would run past its end.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "first2");
  EXPECT_EQ(heard[1], "late2");
  // 1 first + 1 late + 31 more = 33, so no handler added during the walk was lost or doubled.
  EXPECT_EQ(heard.size(), 33u);
}

TEST_F(EventPoolTest, RecordsFiredDuringDispatchComeAfterTheQueuedOnesInTheSameUpdate) {
  pool.Subscribe<PingArgs>([&](const void*, const PingArgs& e) {
    heard.push_back("ping" + std::to_string(e.value));
    if (e.value == 1) pool.Fire(this, PongArgs::Make(10));
  });
  pool.Subscribe<PongArgs>([&](const void*, const PongArgs& e) {
    heard.push_back("pong" + std::to_string(e.value));
    pool.FireNow(this, PingArgs::Make(e.value + 1));
  });
  pool.Fire(this, PingArgs::Make(1));
  pool.Fire(this, PingArgs::Make(2));
  pool.Update();
  // Ping 1 queues pong 10 behind the waiting ping 2. The pong handler then fires 10 + 1 at once,
  // so ping11 is heard within that same dispatch, and as its value isn't 1 the chain ends there.
  EXPECT_EQ(heard, (std::vector<std::string>{"ping1", "ping2", "pong10", "ping11"}));
  EXPECT_EQ(pool.queuedCount(), 0u);
}

TEST_F(EventPoolTest, AnEndlessChainIsCutAndTheRestWaits) {
  LogCapture log;
  int dispatched = 0;
  pool.Subscribe<PingArgs>([&](const void*, const PingArgs&) {
    ++dispatched;
    pool.Fire(this, PingArgs::Make(0));
  });
  pool.Fire(this, PingArgs::Make(0));
  pool.Update();
  EXPECT_EQ(static_cast<std::size_t>(dispatched), EventPool::kMaxDispatchesPerUpdate);
  // Each dispatch takes one record and queues another, so exactly one is left when the limit stops
  // the loop. It stays queued rather than being dropped.
  EXPECT_EQ(pool.queuedCount(), 1u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Event dispatch stopped"}));
}

TEST_F(EventPoolTest, FireIsSafeFromOtherThreads) {
  // A plain int is enough, because the threads just make and queue records; the handler runs
  // during Update, after they have been joined.
  int count = 0;
  pool.Subscribe<PingArgs>([&](const void*, const PingArgs&) { ++count; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 500; ++i) pool.Fire(nullptr, PingArgs::Make(i));
    });
  }
  for (auto& thread : threads) thread.join();
  // All 4 x 500 = 2000 records are queued by now. One Update has to deliver them all, so the total
  // must not exceed kMaxDispatchesPerUpdate.
  pool.Update();
  EXPECT_EQ(count, 2000);
}

TEST_F(EventPoolTest, InvalidInputIsRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(pool.Subscribe(PingArgs::EventId(), EventHandler()));
  pool.Fire(this, nullptr);
  pool.FireNow(this, nullptr);
  EXPECT_EQ(pool.queuedCount(), 0u);
  // One line for each refusal: the empty handler, the null record queued and the null record fired
  // at once.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(EventPoolTest, ShutdownDropsQueueAndHandlers) {
  EventSubscription a = Note("a");
  pool.Fire(this, PingArgs::Make(1));
  pool.Shutdown();
  // An Update after Shutdown shows that the queued ping was discarded, not merely held back.
  pool.Update();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(pool.Check(a));
}

}  // namespace
