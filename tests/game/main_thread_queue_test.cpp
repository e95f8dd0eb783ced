/*
 * Fills a MainThreadQueue from several threads, or from an action it is running, and checks what
 * RunAll does with it. Enqueue only stores an action; RunAll runs the stored ones on the calling
 * thread and returns how many ran.
 */
#include "game/ads/main_thread_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(MainThreadQueueTest, ActionsFromOtherThreadsRunOnTheDrainingThreadInTheirOrder) {
  game::MainThreadQueue queue;
  std::vector<std::pair<int, int>> ran;  // touched only by the actions, which run here
  std::vector<std::thread::id> where;
  std::vector<std::thread> senders;
  for (int sender = 0; sender < 4; ++sender) {
    senders.emplace_back([&, sender] {
      for (int i = 0; i < 200; ++i) {
        queue.Enqueue([&, sender, i] {
          ran.emplace_back(sender, i);
          where.push_back(std::this_thread::get_id());
        });
      }
    });
  }
  // Joining first means all 800 actions (4 senders of 200) are queued before the drain, so the
  // count is exact.
  for (auto& s : senders) s.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.RunAll(), 800u);

  // Senders may interleave freely, so order is checked per sender, each with its own next expected
  // number.
  std::vector<int> next(4, 0);
  for (auto [sender, i] : ran) EXPECT_EQ(i, next[sender]++) << "sender " << sender;
  for (auto id : where) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.Count(), 0u);
}

TEST(MainThreadQueueTest, AnActionQueuedWhileDrainingWaitsForTheNextDrain) {
  game::MainThreadQueue queue;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // A drain that ran until the queue was empty would never return here.
    queue.Enqueue(again);
  };
  queue.Enqueue(again);
  EXPECT_EQ(queue.RunAll(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.Count(), 1u);
  EXPECT_EQ(queue.RunAll(), 1u);
  EXPECT_EQ(runs, 2);
}

}  // namespace
