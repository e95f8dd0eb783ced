// InlineFunction carries the callback of every walk a follower starts: whether its captures sit
// in place or on the heap, a call must reach them, a move must leave nothing behind, every
// capture must be destroyed exactly once, and an empty callback handed in must stay empty.

#include "engine/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

constexpr std::size_t kCallbackCapacity = 48;
using AdderCallback = engine::InlineFunction<int(int), kCallbackCapacity>;

// Counts the live copies of itself; `Size` picks whether it fits in place.
template <std::size_t Size>
struct CountedAdder {
  CountedAdder(int* live, int add) : live(live), add(add) { ++*live; }
  CountedAdder(const CountedAdder& other) : live(other.live), add(other.add) { ++*live; }
  CountedAdder(CountedAdder&& other) noexcept : live(other.live), add(other.add) { ++*live; }
  ~CountedAdder() { --*live; }
  int operator()(int x) const { return x + add; }
  int* live;
  int add;
  std::array<char, Size> padding{};
};

template <class T>
class InlineFunctionLifetime : public ::testing::Test {};
using AdderSizes = ::testing::Types<CountedAdder<8>, CountedAdder<200>>;  // in place, on the heap
TYPED_TEST_SUITE(InlineFunctionLifetime, AdderSizes);

TYPED_TEST(InlineFunctionLifetime, CallsReachTheCapturesAndEveryCaptureDiesOnce) {
  int live = 0;
  {
    AdderCallback original(TypeParam(&live, 5));
    EXPECT_EQ(live, 1);
    EXPECT_EQ(original(1), 6);

    AdderCallback copy(original);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(copy(2), 7);

    AdderCallback moved(std::move(original));
    EXPECT_FALSE(original) << "a moved-from callback is empty";
    EXPECT_EQ(moved(3), 8);
    EXPECT_EQ(live, 2);

    copy = std::move(moved);
    EXPECT_EQ(live, 1) << "the callback assigned over is destroyed";
    EXPECT_EQ(copy(4), 9);
    copy = nullptr;
    EXPECT_FALSE(copy);
    EXPECT_EQ(live, 0);
    copy = AdderCallback(TypeParam(&live, 1));
  }
  EXPECT_EQ(live, 0);
}

TEST(InlineFunctionTest, AnEmptyCallbackHandedInStaysEmpty) {
  int (*none)(int) = nullptr;
  struct Case {
    const char* what;
    AdderCallback callback;
  };
  Case cases[] = {
      {"default", AdderCallback()},
      {"nullptr", AdderCallback(nullptr)},
      {"empty std::function", AdderCallback(std::function<int(int)>())},
      {"null function pointer", AdderCallback(none)},
  };
  for (Case& c : cases) {
    EXPECT_FALSE(c.callback) << c.what;
    EXPECT_THROW(c.callback(1), std::bad_function_call) << c.what;
  }
}

TEST(InlineFunctionTest, AFilledStdFunctionOrPlainFunctionIsCalled) {
  AdderCallback wrapped(std::function<int(int)>([](int x) { return x * 2; }));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped(21), 42);

  AdderCallback plain(+[](int x) { return -x; });
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain(3), -3);

  std::string seen;
  engine::InlineFunction<void(const std::string&), kCallbackCapacity> append(
      [&seen](const std::string& part) { seen += part; });
  append("walk ");
  append("done");
  EXPECT_EQ(seen, "walk done");
}

}  // namespace
