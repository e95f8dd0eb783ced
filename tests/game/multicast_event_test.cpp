/*
 * Checks MulticastEvent's listener list: Raise calls listeners in the order they were added, Add
 * returns a token, and Remove takes that token and tells whether it was still listed. The list may
 * change during a raise or from other threads.
 */
#include "game/input/multicast_event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using game::MulticastEvent;

namespace {

TEST(MulticastEventTest, RaisesEveryListenerInTheOrderAdded) {
  MulticastEvent<int> event;
  std::vector<int> seen;
  event.Add([&](int v) { seen.push_back(v); });
  auto second = event.Add([&](int v) { seen.push_back(v * 10); });
  event.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
  EXPECT_TRUE(event.Remove(second));
  EXPECT_FALSE(event.Remove(second));
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 3}));
}

TEST(MulticastEventTest, ChangesDuringARaiseCountFromTheNextOne) {
  MulticastEvent<> event;
  int late = 0;
  int selfRemoving = 0;
  // Declared before Add because the listener captures it by reference and reads the token only
  // when raised.
  MulticastEvent<>::Token self = 0;
  self = event.Add([&] {
    ++selfRemoving;
    event.Remove(self);
    event.Add([&] { ++late; });
  });
  event.Raise();
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(late, 0);
  // The first listener removed itself after adding one late listener, so this raise runs only the
  // late one.
  event.Raise();
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(late, 1);
}

TEST(MulticastEventTest, ListenersAddedAndRemovedFromManyThreadsAreAllKept) {
  MulticastEvent<> event;
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        auto token = event.Add([] {});
        // Odd turns remove their listener, leaving 250 of 500 per thread, 1000 in all.
        if (i % 2) event.Remove(token);
      }
    });
  }
  for (int i = 0; i < 200; ++i) event.Raise();  // raising alongside the changes
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(event.listenerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}

}  // namespace
