/*
 * Feeds JSON values to JsonRead and checks both what comes back and how often it complains. A
 * value that cannot be used gives an empty optional, so the caller can keep its own default, and
 * the complaint goes to a callback that the tests collect in a list. The table tests wrap each
 * value under the key "k" through Reader; the others build their records by hand to tell missing
 * entries from faulty ones.
 */
#include "game/util/json_read.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::JsonRead;
using nlohmann::json;

// The JsonRead handed out points at this object's record and its callback captures this, so the
// Reader must stay alive and in place while it is used.
struct Reader {
  explicit Reader(json value) : record({{"k", std::move(value)}}) {}
  JsonRead read() {
    return JsonRead(&record, [this](const std::string& problem) { problems.push_back(problem); });
  }
  json record;
  std::vector<std::string> problems;
};

// A whole number in [0, 10]: what fits is taken as it is, anything else gives nothing and is told
// once, naming the key and the value found.
TEST(JsonReadTest, AWholeNumberIsTakenOnlyWhenItIsOneAndInItsRange) {
  struct Case {
    json value;
    std::optional<int> read;
  };
  // 3.0 is a whole number though stored as a double, so it is read as 3. 1e12 and the largest
  // unsigned value do not fit an int, so the range must be judged before narrowing.
  const Case cases[] = {
      {7, 7},
      {0, 0},
      {10, 10},
      {3.0, 3},
      {3.5, std::nullopt},
      {11, std::nullopt},
      {-1, std::nullopt},
      {1e12, std::nullopt},
      {std::numeric_limits<std::uint64_t>::max(), std::nullopt},
      {nullptr, std::nullopt},
      {"7", std::nullopt},
      {true, std::nullopt},
      {json::array({7}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Reader r(c.value);
    EXPECT_EQ(r.read().Int("k", 0, 10), c.read);
    if (c.read) {
      EXPECT_TRUE(r.problems.empty());
    } else {
      ASSERT_EQ(r.problems.size(), 1u);
      EXPECT_NE(r.problems[0].find("\"k\" holds " + c.value.dump()), std::string::npos) << r.problems[0];
    }
  }
}

TEST(JsonReadTest, ACountIsCutToWhatItsObjectHoldsAndTheExcessIsTold) {
  struct Case {
    json value;
    std::optional<int> read;
    bool told;
  };
  // Unlike Int, a whole number out of range is cut, not refused: 91 and even 1e300 give 90, and -3
  // gives 0. The cut is still told, while 90 itself passes silently. A fraction gives nothing.
  const Case cases[] = {
      {4, 4, false},
      {90, 90, false},
      {91, 90, true},
      {1000000000, 90, true},
      {1e300, 90, true},
      {-3, 0, true},
      {2.5, std::nullopt, true},
      {nullptr, std::nullopt, true},
      {"4", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Reader r(c.value);
    EXPECT_EQ(r.read().Count("k", 90), c.read);
    EXPECT_EQ(r.problems.size(), c.told ? 1u : 0u);
  }
}

TEST(JsonReadTest, AVectorMustBeThreeFiniteNumbersWithinItsBound) {
  struct Case {
    json value;
    bool read;
  };
  // Both an array and an object with x, y and z are accepted. 1e300 is finite as a double but far
  // beyond a float, and 2000 exceeds the bound of 1000; such a vector is refused whole, not cut.
  const Case cases[] = {
      {json::array({1, 2, 3}), true},
      {json{{"x", 1}, {"y", 2}, {"z", 3}}, true},
      {json{{"x", nullptr}, {"y", 2}, {"z", 3}}, false},
      {json{{"x", 1e300}, {"y", 2}, {"z", 3}}, false},
      {json::array({1, 2, 2000}), false},
      {json::array({1, 2}), false},
      {json{{"x", 1}, {"y", 2}}, false},
      {"1,2,3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Reader r(c.value);
    std::optional<engine::Vector3> v = r.read().Vector3("k", 1000);
    EXPECT_EQ(v.has_value(), c.read);
    if (v) {
      EXPECT_EQ(*v, engine::Vector3(1, 2, 3));
    }
    EXPECT_EQ(r.problems.size(), c.read ? 0u : 1u);
  }
}

// Old records lack newer keys, and a whole entry saved as null means nothing was saved: neither
// is a fault. Inside an entry, null is what a NaN was written as.
TEST(JsonReadTest, NothingSavedIsNoFaultButNullInsideAnEntryIs) {
  std::vector<std::string> problems;
  auto complain = [&](const std::string& p) { problems.push_back(p); };
  // A default json is null, and the reader below it gets no json at all; both count as nothing
  // saved.
  json none;
  JsonRead empty(&none, complain);
  EXPECT_EQ(empty.Int("k", 0, 9), std::nullopt);
  JsonRead absent(nullptr, complain);
  EXPECT_EQ(absent.Count("k", 9), std::nullopt);
  json record = {{"other", 1}, {"inner", nullptr}};
  JsonRead entry(&record, complain);
  EXPECT_EQ(entry.String("k"), std::nullopt);
  EXPECT_TRUE(problems.empty());

  JsonRead inner = entry.Nested(entry.Find("inner"), "inner.");
  EXPECT_EQ(inner.object(), nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"inner\" holds null"), std::string::npos) << problems[0];

  json text = "lots";
  // The complaint comes from the constructor, before a read. The list is shared by the readers
  // here, so the total goes from 1 to 2 and must stay there after the failed read.
  JsonRead notAnObject(&text, complain);
  EXPECT_EQ(problems.size(), 2u) << "an entry that is no object is told once";
  EXPECT_EQ(notAnObject.Int("k", 0, 9), std::nullopt);
  EXPECT_EQ(problems.size(), 2u);
}

TEST(JsonReadTest, JsonKeptAsTextIsParsedAndATextThatIsNotJsonIsTold) {
  Reader good(R"({"x":1})");
  EXPECT_EQ(good.read().JsonInText("k"), (json{{"x", 1}}));
  Reader bad("{\"x\":");
  EXPECT_EQ(bad.read().JsonInText("k"), std::nullopt);
  EXPECT_EQ(bad.problems.size(), 1u);
  // The syntax is valid, but nlohmann reports a number too large for a double as out of range, not
  // as the parse error that broken text gives.
  Reader huge(R"({"x":1e400})");
  EXPECT_EQ(huge.read().JsonInText("k"), std::nullopt) << "a number beyond a double is no JSON the game wrote";
}

}  // namespace
