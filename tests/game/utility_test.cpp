/*
 * Checks shortened money amounts, rounding, the XOR cipher and path lengths against fixed expected
 * values. The tests share no state: each amount runs as its own parameterised case, and the others
 * call the helpers directly.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/util/curve_path.h"
#include "game/util/valuer.h"
#include "game/util/xor_cipher.h"

namespace {

struct CoinCase {
  int amount;
  const char* text;
};

class ToCoinsTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(ToCoinsTest, ShortMoneyText) { EXPECT_EQ(game::Valuer::ToCoins(GetParam().amount), GetParam().text); }

// The unit is chosen before rounding: 999999 is still counted in thousands, 999.999 rounds up, and
// the text is 1000K, not 1M. Larger numbers keep fewer decimals, as in 1.23M against 123.5M.
// Negative amounts get no unit, just comma grouping.
INSTANTIATE_TEST_SUITE_P(Amounts, ToCoinsTest,
                         ::testing::Values(CoinCase{0, "0"}, CoinCase{999, "999"}, CoinCase{1000, "1K"},
                                           CoinCase{1500, "1.5K"}, CoinCase{12500, "12.5K"}, CoinCase{99999, "100K"},
                                           CoinCase{100000, "100K"}, CoinCase{999999, "1000K"}, CoinCase{1000000, "1M"},
                                           CoinCase{1234567, "1.23M"}, CoinCase{123456789, "123.5M"},
                                           CoinCase{-5000, "-5,000"}, CoinCase{-999, "-999"}));

TEST(ValuerTest, FloatAmountsRoundUpAndHalvesRoundAwayFromZero) {
  EXPECT_EQ(game::Valuer::ToCoins(12.01f), "13");
  EXPECT_EQ(game::Valuer::RoundToInt(0.5f), 1);
  EXPECT_EQ(game::Valuer::RoundToInt(2.5f), 3);
  EXPECT_EQ(game::Valuer::RoundToInt(-2.5f), -3);
  EXPECT_EQ(game::Valuer::RoundToCeil(-1.5f), -1);
}

TEST(XorCipherTest, TwiceRestoresAndLeavesTheTailAlone) {
  std::vector<unsigned char> bytes(1000);
  std::iota(bytes.begin(), bytes.end(), 0);
  auto once = game::XorCipher::Xor(bytes, "ArenaIdleKey1");
  ASSERT_TRUE(once);
  EXPECT_NE(*once, bytes);
  // Only the first 220 bytes are changed, so the rest must equal the input. The next test expects
  // 219 bytes, one too few, to be refused.
  EXPECT_TRUE(std::equal(once->begin() + 220, once->end(), bytes.begin() + 220));
  auto twice = game::XorCipher::Xor(*once, "ArenaIdleKey1");
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice, bytes);
}

TEST(XorCipherTest, RejectsShortInputAndEmptyKey) {
  EXPECT_FALSE(game::XorCipher::Xor(std::vector<unsigned char>(219), "key"));
  EXPECT_FALSE(game::XorCipher::Xor(std::vector<unsigned char>(300), ""));
}

TEST(CurvePathTest, SquareOpenAndClosed) {
  std::vector<engine::Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  // Closed adds the edge from the last point back to the first: 4 unit sides against 3.
  EXPECT_FLOAT_EQ(game::CurvePath::GetPathLength(square, true), 4);
  EXPECT_FLOAT_EQ(game::CurvePath::GetPathLength(square, false), 3);
  EXPECT_FLOAT_EQ(game::CurvePath::GetPathLength({}, true), 0);
}

}  // namespace
