/*
 * Checks how a list of arguments becomes a typed set of options, or a single error line when one
 * of them is bad. ParseCommandLine gives back a result whose options are set on success and whose
 * error holds the message otherwise, so the tests assert options before reading through it. Paths
 * for content and reports are checked while parsing, which is why some tests need a real temporary
 * folder. The accepted limits are tested first, and the parameterised cases at the end try values
 * that must be refused.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "framework/temp_folder.h"

using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  // The assets folder has to exist and the report needs an existing folder to go into, though
  // r.json itself need not be there yet.
  TempFolder folder;
  std::string assets = folder.path().string();
  std::string report = (folder.path() / "r.json").string();
  // clang-format off
  auto r = ParseCommandLine({"--headless", "--frames", "600", "--dt", "0.05", "--seed", "7", "--save-dir", "D",
                             "--assets", assets, "--setting", "Music_On=true", "--setting", "Name=Bob",
                             "--report", report, "--window", "1080x2340", "--log-level", "warning",
                             "--autoplay", "--script", "s.jsonl", "--screenshot", "s.png"});
  // clang-format on
  ASSERT_TRUE(r.options) << r.error;
  const app::CommandLine& c = *r.options;
  EXPECT_TRUE(c.headless);
  EXPECT_TRUE(c.autoplay);
  EXPECT_EQ(c.frames, 600);
  EXPECT_DOUBLE_EQ(c.dt, 0.05);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.saveDir, "D");
  EXPECT_EQ(c.assetsDir, assets);
  EXPECT_EQ(c.report, report);
  ASSERT_EQ(c.settings.size(), 2u);
  EXPECT_EQ(c.settings[0].key, "Music_On");
  // std::get throws when the variant holds another type, so these lines check the type chosen for
  // the value as well as the value.
  EXPECT_EQ(std::get<bool>(c.settings[0].value), true);
  EXPECT_EQ(std::get<std::string>(c.settings[1].value), "Bob");
  EXPECT_EQ(c.windowWidth, 1080);
  EXPECT_EQ(c.windowHeight, 2340);
  EXPECT_EQ(c.logLevel, engine::LogLevel::Warning);
}

// Both ends are included: 0.0001 and 1 parse, while 0.00009 and 1.5 are among the refused cases
// below.
TEST(CommandLineTest, TheFrameTimeRunsFromATenThousandthOfASecondToOneSecond) {
  for (const char* dt : {"0.0001", "1"}) {
    auto r = ParseCommandLine({"--dt", dt});
    ASSERT_TRUE(r.options) << dt << ": " << r.error;
    EXPECT_DOUBLE_EQ(r.options->dt, std::stod(dt));
  }
}

TEST(CommandLineTest, AReportMayReplaceAnEarlierOneOrGoToADevice) {
  TempFolder folder;
  folder.Write("report.json", "{}");
  // A device sits in a folder nobody but root writes to.
  for (std::string path : {(folder.path() / "report.json").string(), std::string("/dev/null")}) {
    auto r = ParseCommandLine({"--report", path});
    EXPECT_TRUE(r.options) << path << ": " << r.error;
  }
}

// The whole text must fit a form to get its type: 1.5 is a float, but 1.5.2 stays a string.
// Booleans are matched by case, so True stays a string while false becomes a bool.
TEST(CommandLineTest, SettingValuesAreTypedByTheirForm) {
  EXPECT_EQ(std::get<int>(app::ParseSettingValue("12")), 12);
  EXPECT_EQ(std::get<int>(app::ParseSettingValue("-3")), -3);
  EXPECT_FLOAT_EQ(std::get<float>(app::ParseSettingValue("1.5")), 1.5f);
  EXPECT_EQ(std::get<bool>(app::ParseSettingValue("false")), false);
  EXPECT_EQ(std::get<std::string>(app::ParseSettingValue("True")), "True");
  EXPECT_EQ(std::get<std::string>(app::ParseSettingValue("")), "");
  EXPECT_EQ(std::get<std::string>(app::ParseSettingValue("1.5.2")), "1.5.2");
  // The largest float is about 3.4e38, so 1e39 has the form of a number but no float value, and
  // the text is kept as it came.
  EXPECT_EQ(std::get<std::string>(app::ParseSettingValue("1e39")), "1e39") << "beyond a float, so no float";
}

struct BadCase {
  std::vector<std::string> args;
  const char* named;  // the error line must name this
};

// Holds no state of its own; it only hands each BadCase to the test below.
class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

// Runs once for each case. A refused command line leaves options empty, and its message must name
// the option without a line break, so that it prints as one line.
TEST_P(CommandLineErrorTest, BadValuesGiveOneLineNamingTheOption) {
  auto r = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(r.options);
  EXPECT_NE(r.error.find(GetParam().named), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// When --frames and --seconds come together the message has to name --seconds. An option that
// lacks its value, such as --seed at the end of the list, is an error naming that option, and so
// is an unknown option.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineErrorTest,
                         ::testing::Values(BadCase{{"--frames", "ten"}, "--frames"},
                                           BadCase{{"--frames", "-1"}, "--frames"}, BadCase{{"--dt", "0"}, "--dt"},
                                           BadCase{{"--seconds", "nan"}, "--seconds"}, BadCase{{"--seed"}, "--seed"},
                                           BadCase{{"--setting", "novalue"}, "--setting"},
                                           BadCase{{"--window", "100"}, "--window"},
                                           BadCase{{"--log-level", "loud"}, "--log-level"},
                                           BadCase{{"--frobnicate"}, "--frobnicate"},
                                           BadCase{{"--frames", "5", "--seconds", "2"}, "--seconds"},
                                           // a frame time no run could end with, or one beyond a second
                                           BadCase{{"--dt", "1e-30"}, "--dt"}, BadCase{{"--dt", "0.00009"}, "--dt"},
                                           BadCase{{"--dt", "1.5"}, "--dt"},
                                           // content that is not there: a missing folder, or a file
                                           BadCase{{"--assets", "/nonexistent/content"}, "--assets"},
                                           BadCase{{"--assets", "/dev/null"}, "--assets"},
                                           // a report that could never be written: no folder, or a folder in its place
                                           BadCase{{"--report", "/nonexistent/folder/report.json"}, "--report"},
                                           BadCase{{"--report", "/tmp"}, "--report"}));

}  // namespace
