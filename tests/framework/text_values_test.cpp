/*
 * Pins down which strings the text parsers accept and which they refuse, and that FloatToText
 * writes floats that TryParseFloat reads back exactly. Ints and floats run through case tables,
 * bools through lists of spellings, vectors through single calls. The parsers return whether they
 * succeeded and write the value through a reference.
 */
#include "framework/text_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

using namespace framework;

namespace {

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

TEST(TextValuesTest, Ints) {
  // 2147483647 is the largest 32-bit int; one more must be refused, not wrapped. Spaces around the
  // number are allowed, inside it they are not.
  const IntCase cases[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+3", true, 3},
      {" 12 ", true, 12},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"1.0", false, 0},
      {"12abc", false, 0},
      {"0x10", false, 0},
      {"1 2", false, 0},
      {"+-1", false, 0},
  };
  for (const auto& c : cases) {
    // -999 is no case's expected value, so both a missing write on success and a stray write on
    // failure show up.
    int value = -999;
    EXPECT_EQ(TryParseInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -999) << "a failed parse leaves the output alone: " << c.text;
  }
}

struct FloatCase {
  const char* text;
  bool ok;
  float value;
};

TEST(TextValuesTest, FloatsAlwaysUseAPoint) {
  const FloatCase cases[] = {
      {"1.5", true, 1.5f}, {"-0.25", true, -0.25f}, {"+2", true, 2.0f},  {".5", true, 0.5f},
      {"1e3", true, 1000}, {" 3.5 ", true, 3.5f},   {"1,5", false, 0},   {"1.5f", false, 0},
      {"", false, 0},      {"abc", false, 0},       {"1.2.3", false, 0},
  };
  for (const auto& c : cases) {
    float value = -999;
    EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TextValuesTest, BoolsInAnyCaseOnly) {
  for (const char* yes : {"true", "True", "TRUE", "tRuE", " true "}) {
    bool value = false;
    EXPECT_TRUE(TryParseBool(yes, value)) << yes;
    EXPECT_TRUE(value) << yes;
  }
  for (const char* no : {"false", "False", "FALSE"}) {
    // Starts as the opposite of the expected result, so a parse that returns true without writing
    // fails.
    bool value = true;
    EXPECT_TRUE(TryParseBool(no, value)) << no;
    EXPECT_FALSE(value) << no;
  }
  for (const char* bad : {"1", "0", "yes", "", "truth", "t"}) {
    bool value = false;
    EXPECT_FALSE(TryParseBool(bad, value)) << bad;
  }
}

TEST(TextValuesTest, Vectors) {
  engine::Vector3 v3;
  ASSERT_TRUE(TryParseVector3("1.5,-2, 3", v3));
  EXPECT_EQ(v3, engine::Vector3(1.5f, -2, 3));
  EXPECT_TRUE(TryParseVector3("1,2,3,4", v3)) << "parts beyond the type's are ignored";
  EXPECT_EQ(v3, engine::Vector3(1, 2, 3));
  EXPECT_FALSE(TryParseVector3("1,2", v3));
  EXPECT_FALSE(TryParseVector3("1,,3", v3));
  EXPECT_FALSE(TryParseVector3("", v3));

  engine::Vector2 v2;
  ASSERT_TRUE(TryParseVector2("0.5,4", v2));
  EXPECT_EQ(v2, engine::Vector2(0.5f, 4));
  EXPECT_FALSE(TryParseVector2("7", v2));
  EXPECT_FALSE(TryParseVector2("1;2", v2));

  engine::Vector2Int vi;
  ASSERT_TRUE(TryParseVector2Int("3,-4", vi));
  EXPECT_EQ(vi, engine::Vector2Int(3, -4));
  EXPECT_FALSE(TryParseVector2Int("3.5,4", vi));
  EXPECT_FALSE(TryParseVector2Int("3", vi));
}

TEST(TextValuesTest, FloatTextReadsBackBitForBit) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded; other
  // entries cover negative zero, both ends of the positive range and infinity.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          -std::numeric_limits<float>::infinity(),
                          123456.789f};
  for (float v : values) {
    std::string text = FloatToText(v);
    float back = 0;
    ASSERT_TRUE(TryParseFloat(text, back)) << text;
    // Compares bits because -0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << text;
  }
  // NaN is checked apart: it is unequal even to itself, so only its kind is compared, not its
  // bits.
  float nan = 0;
  ASSERT_TRUE(TryParseFloat(FloatToText(std::numeric_limits<float>::quiet_NaN()), nan));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(FloatToText(1.5f), "1.5");
}

}  // namespace
