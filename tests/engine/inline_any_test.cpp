// InlineAny keeps show parameters and request data in place or on the heap; either way a copy
// must be a value of its own, a move must leave nothing behind, and every value must be
// destroyed exactly once.

#include "engine/inline_any.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/math.h"

namespace {

using Any = engine::InlineAny<32>;

// Counts the live copies of itself; `Size` picks whether it fits in place.
template <std::size_t Size>
struct Counted {
  explicit Counted(int* live, int value) : live(live), value(value) { ++*live; }
  Counted(const Counted& other) : live(other.live), value(other.value) { ++*live; }
  Counted(Counted&& other) noexcept : live(other.live), value(other.value) { ++*live; }
  ~Counted() { --*live; }
  int* live;
  int value;
  std::array<char, Size> padding{};
};

template <class T>
class InlineAnyLifetime : public ::testing::Test {};
using Sizes = ::testing::Types<Counted<8>, Counted<200>>;  // in place, on the heap
TYPED_TEST_SUITE(InlineAnyLifetime, Sizes);

TYPED_TEST(InlineAnyLifetime, CopiesAreTheirOwnAndEveryValueDiesOnce) {
  int live = 0;
  {
    Any original(TypeParam(&live, 7));
    Any copy(original);
    Any assigned;
    assigned = copy;
    EXPECT_EQ(live, 3);
    ASSERT_NE(copy.As<TypeParam>(), nullptr);
    copy.As<TypeParam>()->value = 9;
    EXPECT_EQ(original.As<TypeParam>()->value, 7) << "a copy does not share its value";
    EXPECT_EQ(assigned.As<TypeParam>()->value, 7);

    Any moved(std::move(original));
    EXPECT_FALSE(original.hasValue());
    EXPECT_EQ(moved.As<TypeParam>()->value, 7);
    EXPECT_EQ(live, 3);

    assigned = std::move(moved);
    EXPECT_EQ(live, 2) << "the value assigned over is destroyed";
    assigned = assigned;
    EXPECT_EQ(assigned.As<TypeParam>()->value, 7) << "assigning a value to itself keeps it";
    copy.Reset();
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(InlineAnyTest, AValueIsReadOnlyAsItsOwnType) {
  Any position(engine::Vector3(1, 2, 3));
  EXPECT_EQ(*position.As<engine::Vector3>(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(position.As<engine::Vector2>(), nullptr);
  EXPECT_EQ(position.As<int>(), nullptr);
  EXPECT_EQ(Any().As<int>(), nullptr);

  int calls = 0;
  Any callback(std::function<void()>([&calls] { ++calls; }));
  Any copy = callback;
  (*copy.As<std::function<void()>>())();
  (*callback.As<std::function<void()>>())();
  EXPECT_EQ(calls, 2);
}

}  // namespace
