/*
 * Checks a holder that carries either a pointer, matched by its address, or a value, read back by
 * its own type, and that the two are not mistaken for each other.
 */
#include "framework/user_data.h"

#include <gtest/gtest.h>

#include <string>

using framework::UserData;

namespace {

struct Base {
  int a = 0;
};
struct Derived : Base {
  int b = 0;
};

TEST(UserDataTest, PointersMatchByAddressWhateverTheirStaticType) {
  Derived owner;
  Derived other;
  UserData data(&owner);
  EXPECT_TRUE(data.Is(&owner));
  EXPECT_TRUE(data.Is(static_cast<Base*>(&owner)));
  EXPECT_FALSE(data.Is(&other));
  EXPECT_FALSE(data.Is(nullptr));
  // An empty holder does not match null, so "nothing held" stays distinct from a held pointer.
  EXPECT_FALSE(UserData().Is(nullptr));
}

TEST(UserDataTest, ValuesAreReadBackByTheirType) {
  UserData data(std::string("level"));
  ASSERT_NE(data.As<std::string>(), nullptr);
  EXPECT_EQ(*data.As<std::string>(), "level");
  EXPECT_EQ(data.As<int>(), nullptr);
  EXPECT_FALSE(data.Is(data.As<std::string>())) << "a value is not a pointer to anything";
  data.Reset();
  EXPECT_FALSE(data.hasValue());
}

}  // namespace
