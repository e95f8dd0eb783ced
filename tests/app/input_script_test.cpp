#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::ParseInputScript;

TEST(InputScriptTest, ReadsEveryActionInTimeOrder) {
  auto parsed = ParseInputScript(
      "{\"at\": 2, \"click\": \"Start\"}\n"
      "# a comment\n"
      "\n"
      "{\"at\": 0.5, \"joystick\": [1, -0.5]}\n"
      "{\"at\": 2, \"walk_to\": \"BusStop_1\"}\n"
      "{\"at\": 3, \"tap\": [0.5, 0.25]}\n"
      "{\"at\": 4, \"key\": \"back\"}\n"
      "{\"at\": 5, \"swipe\": [0.5, 0.7, 0.2, 0.6, 0.4]}\n"
      "{\"at\": 6, \"enter_minigame\": \"RunnerGame\"}\n");
  ASSERT_TRUE(parsed.steps) << parsed.error;
  const auto& steps = *parsed.steps;
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(std::get<app::HoldStick>(steps[0].action).direction, engine::Vector2(1, -0.5f));
  // Steps at the same time keep the file's order.
  EXPECT_EQ(std::get<app::ClickButton>(steps[1].action).buttonId, "Start");
  EXPECT_EQ(std::get<app::WalkTo>(steps[2].action).objectName, "BusStop_1");
  EXPECT_EQ(std::get<app::TapAt>(steps[3].action).screenFraction, engine::Vector2(0.5f, 0.25f));
  // PressBack is checked by type alone. For the other actions std::get checks the type as well, as
  // it throws when the variant holds something else.
  EXPECT_TRUE(std::holds_alternative<app::PressBack>(steps[4].action));
  const auto& swipe = std::get<app::SwipeAcross>(steps[5].action);
  // The five numbers are read as the start point, the end point and then the duration.
  EXPECT_EQ(swipe.from, engine::Vector2(0.5f, 0.7f));
  EXPECT_EQ(swipe.to, engine::Vector2(0.2f, 0.6f));
  EXPECT_FLOAT_EQ(swipe.seconds, 0.4f);
  EXPECT_EQ(std::get<app::EnterMiniGame>(steps[6].action).sceneName, "RunnerGame");
}

TEST(InputScriptTest, StickValuesAreClampedToTheStickRange) {
  auto parsed = ParseInputScript("{\"at\": 0, \"joystick\": [3, -2]}");
  ASSERT_TRUE(parsed.steps);
  // Each axis is clamped to -1 to 1 by itself, so (3, -2) becomes (1, -1); scaling the pair to fit
  // would have kept its direction instead.
  EXPECT_EQ(std::get<app::HoldStick>((*parsed.steps)[0].action).direction, engine::Vector2(1, -1));
}

struct BadLine {
  // Becomes part of the generated test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* text;
  // Compared with the whole message, so any change in the parser's wording has to be made here
  // too.
  const char* error;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheLineAndTheFault) {
  // The first line is valid, yet no steps may come back: one bad line rejects the whole script.
  std::string text = std::string("{\"at\": 0, \"key\": \"back\"}\n") + GetParam().text;
  auto parsed = ParseInputScript(text);
  EXPECT_FALSE(parsed.steps);
  EXPECT_EQ(parsed.error, GetParam().error);
}

// The three swipe entries share a message but fail for different reasons: four numbers instead of
// five, an x of 1.4 beyond the screen's edge, and a duration of -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"UnknownAction", "{\"at\": 1, \"jump\": true}", "script line 2: unknown action \"jump\""},
        BadLine{"BrokenJson", "{\"at\": 1", "script line 2: not a JSON object"},
        BadLine{"NoTime", "{\"joystick\": [0, 1]}", "script line 2: \"at\" must be a time in seconds"},
        BadLine{"NegativeTime", "{\"at\": -1, \"key\": \"back\"}", "script line 2: \"at\" must be a time in seconds"},
        BadLine{"ShortPair", "{\"at\": 1, \"joystick\": [0]}", "script line 2: \"joystick\" needs [x, y]"},
        BadLine{"TapNotAPair", "{\"at\": 1, \"tap\": \"middle\"}",
                "script line 2: \"tap\" needs [x, y] as fractions of the screen"},
        BadLine{"EmptyName", "{\"at\": 1, \"click\": \"\"}", "script line 2: \"click\" needs a name"},
        BadLine{"UnknownKey", "{\"at\": 1, \"key\": \"home\"}", "script line 2: \"key\" knows only \"back\""},
        BadLine{"SwipeTooShort", "{\"at\": 1, \"swipe\": [0.5, 0.5, 0.2, 0.5]}",
                "script line 2: \"swipe\" needs [x0, y0, x1, y1, seconds] with fractions of the screen"},
        BadLine{"SwipeOffScreen", "{\"at\": 1, \"swipe\": [0.5, 0.5, 1.4, 0.5, 0.3]}",
                "script line 2: \"swipe\" needs [x0, y0, x1, y1, seconds] with fractions of the screen"},
        BadLine{"SwipeBackInTime", "{\"at\": 1, \"swipe\": [0.5, 0.5, 0.2, 0.5, -1]}",
                "script line 2: \"swipe\" needs [x0, y0, x1, y1, seconds] with fractions of the screen"},
        BadLine{"NoSceneToEnter", "{\"at\": 1, \"enter_minigame\": 3}",
                "script line 2: \"enter_minigame\" needs a scene name"},
        BadLine{"TwoActions", "{\"at\": 1, \"key\": \"back\", \"tap\": [0, 0]}",
                "script line 2: each line holds \"at\" and exactly one action"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(InputScriptTest, AMissingFileIsAnError) {
  auto parsed = app::LoadInputScript("/nonexistent/script.jsonl");
  EXPECT_FALSE(parsed.steps);
  // The message names the path and no line, as nothing was read.
  EXPECT_EQ(parsed.error, "script '/nonexistent/script.jsonl' cannot be read");
}

}  // namespace
