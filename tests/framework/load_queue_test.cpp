/*
 * Tests the load queue without a world or real prefabs. Push collects requests, and ServeAll takes
 * them by priority and hands them to the hooks of the object it is given, here a StepLog that
 * records the outcome. A request ends up reused, built, failed or silently dropped.
 */
#include "framework/load_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A request with a non-empty refusal is not built when its turn comes: it goes to Fail with that
// text as the reason.
struct Request {
  std::string name;
  int priority = 0;
  std::string refusal;
};

// Writes down each step the queue takes; requests named "pooled" come from the pool, "cancelled"
// are no longer wanted, "broken" can not be built.
struct StepLog {
  struct Group {};
  struct Instance {};
  Group group;
  Instance instance;
  std::vector<std::string> steps;

  // Returning false drops the request without a trace, as neither Present nor Fail is called for
  // it.
  bool Claim(const Request& r) { return r.name != "cancelled"; }
  Group& GroupOf(const Request&) { return group; }
  // A nullptr here sends the queue on to Build; a nullptr from Build leads to Fail with the error
  // text it filled in.
  Instance* TakeFromPool(Group&, const Request& r) { return r.name == "pooled" ? &instance : nullptr; }
  Instance* Build(Group&, const Request& r, std::string& error) {
    if (r.name != "broken") return &instance;
    error = "no such prefab";
    return nullptr;
  }
  void Present(Instance&, Group&, const Request& r, bool isNew) {
    steps.push_back(r.name + (isNew ? " built" : " reused"));
  }
  void Fail(const Request& r, const std::string& reason) { steps.push_back(r.name + " failed: " + reason); }
};

TEST(LoadQueueTest, ServesByPriorityThenOrderAndGivesEachRequestItsOutcome) {
  framework::LoadQueue<Request> queue;
  queue.Push({"fresh", 0, ""});
  queue.Push({"cancelled", 5, ""});
  queue.Push({"pooled", 5, ""});
  queue.Push({"broken", 0, ""});
  queue.Push({"refused", 9, "no group"});
  ASSERT_EQ(queue.pending().size(), 5u);
  StepLog log;
  queue.ServeAll(log);
  // Priority 9 goes first, then 5, then 0. The cancelled request leaves no line, and fresh and
  // broken, tied at 0, keep the order in which they were pushed.
  EXPECT_EQ(log.steps, (std::vector<std::string>{"refused failed: no group", "pooled reused", "fresh built",
                                                 "broken failed: no such prefab"}));
  EXPECT_TRUE(queue.pending().empty());
}

// A show asked for from inside a step is served by the next update, not the current one.
TEST(LoadQueueTest, RequestsMadeWhileServingWaitForTheNextServe) {
  struct Reentrant : StepLog {
    framework::LoadQueue<Request>* queue = nullptr;
    // Hides the base version instead of overriding it, so the queue must be given the object as a
    // Reentrant; through a StepLog reference the push would not happen.
    void Present(Instance& i, Group& g, const Request& r, bool isNew) {
      StepLog::Present(i, g, r, isNew);
      if (r.name == "first") queue->Push({"second", 0, ""});
    }
  };
  framework::LoadQueue<Request> queue;
  Reentrant log;
  log.queue = &queue;
  queue.Push({"first", 0, ""});
  queue.ServeAll(log);
  EXPECT_EQ(log.steps, std::vector<std::string>{"first built"});
  queue.ServeAll(log);
  EXPECT_EQ(log.steps, (std::vector<std::string>{"first built", "second built"}));
}

}  // namespace
