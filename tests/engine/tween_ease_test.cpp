/*
 * Checks the easing curves and the names by which data refers to them. A table of points pins the
 * shape of the curves, and loops over the whole enum check what they share: where they start and
 * end, and that each name parses back to its curve. Those loops count from Linear to InOutFlash,
 * so the ids between them must have no gaps. The parser tests also record whether a spelling was
 * logged as a problem.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/log.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Reference values of the classic curves, worked out by hand from their textbook forms.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.1f, 1.25f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Flash, 0.3f, 0.3f},
    {Ease::InFlash, 0.5f, 0.25f},
    {Ease::OutFlash, 0.5f, 0.75f},
    {Ease::InOutFlash, 0.25f, 0.125f},
};

// Found by googletest through the argument's namespace and used to print the parameter, which
// would otherwise show as raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const EasePoint& p, std::ostream* out) { *out << EaseName(p.ease) << "@" << p.t; }

class EaseCurve : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurve, MatchesTheReferenceValue) {
  const EasePoint& p = GetParam();
  // The table is rounded to about seven decimals, hence the small tolerance.
  EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-6f) << EaseName(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(Families, EaseCurve, ::testing::ValuesIn(kPoints));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int id = static_cast<int>(Ease::Linear); id <= static_cast<int>(Ease::InOutFlash); ++id) {
    auto ease = static_cast<Ease>(id);
    // Compared exactly, not nearly, so that a finished tween lands on its end value without a
    // remainder.
    EXPECT_EQ(EaseValue(ease, 0), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f) << EaseName(ease);
    // Progress outside the timeline is held at its ends.
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << EaseName(ease);
  }
}

TEST(Ease, AmountShapesBackAndFlash) {
  // With no overshoot the value is 1 - 0.5³ = 0.875, the same as the OutCubic row in the table.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);  // no overshoot: a cubic
  // Two flashes go out and come back; three end on the end value.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f, 2), 0.5f, 1e-6f);
  // Two flashes split the time into halves. The value climbs to 1 at 0.5 and falls back to 0 at 1,
  // so 0.25 and 0.75 both read 0.5.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2), 1.0f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.75f, 2), 0.5f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 1, 2), 0.0f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InFlash, 1, 3), 1.0f, 1e-6f);
  // An elastic amplitude above one swings wider than the default.
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f, 2), EaseValue(Ease::OutElastic, 0.1f));
}

// A spelling, the curve it must give and whether parsing it must log something.
struct NamedEase {
  const char* name;
  Ease expected;
  bool logs;
};

void PrintTo(const NamedEase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class EaseByName : public ::testing::TestWithParam<NamedEase> {};

TEST_P(EaseByName, ParsesDataSpellings) {
  const NamedEase& c = GetParam();
  std::vector<std::string> lines;
  // The listener writes to a local list by reference, so it has to be removed before the test
  // returns. The message is caught even though printing is off.
  int listener = Log::AddListener([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  Log::SetPrintLevel(LogLevel::None);
  Ease ease = EaseFromName(c.name);
  Log::SetPrintLevel(LogLevel::Debug);
  Log::RemoveListener(listener);
  EXPECT_EQ(ease, c.expected) << c.name;
  EXPECT_EQ(!lines.empty(), c.logs) << c.name;
}

// Case, dashes and underscores make no difference, and digits are read as an id, so "24" is
// OutElastic. Unknown names and ids out of range fall back to OutQuad and log it, while "0" gives
// OutQuad without a message.
INSTANTIATE_TEST_SUITE_P(
    Spellings, EaseByName,
    ::testing::Values(NamedEase{"out-elastic", Ease::OutElastic, false},
                      NamedEase{"OutElastic", Ease::OutElastic, false},
                      NamedEase{"in_out_cubic", Ease::InOutCubic, false}, NamedEase{"LINEAR", Ease::Linear, false},
                      NamedEase{"in-out-flash", Ease::InOutFlash, false}, NamedEase{"24", Ease::OutElastic, false},
                      NamedEase{"0", Ease::OutQuad, false}, NamedEase{"wobble", Ease::OutQuad, true},
                      NamedEase{"", Ease::OutQuad, true}, NamedEase{"99", Ease::OutQuad, true}));

// Two curves that shared a name would fail here, as the name could lead back to only one of them.
TEST(Ease, NamesReadBack) {
  for (int id = static_cast<int>(Ease::Linear); id <= static_cast<int>(Ease::InOutFlash); ++id) {
    auto ease = static_cast<Ease>(id);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  }
}

}  // namespace
