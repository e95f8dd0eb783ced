#include "app/run_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/log_capture.h"
#include "framework/temp_folder.h"

namespace {

nlohmann::json ReadBack(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(RunReportTest, AnErrorLineCutInsideALetterStillWritesTheReport) {
  // A value quoted in an error line is shortened by bytes, which may split a letter of a
  // Chinese text; the report is written all the same, the broken letter replaced.
  TempFolder folder;
  app::RunReport report;
  report.errors = {"Entity/Level/Level_1: /components/0/name: expected a number, found string \"\xe6\x8e\xa8\xe8..."};
  ASSERT_TRUE(report.Write(folder.path() / "report.json"));
  nlohmann::json back = ReadBack(folder.path() / "report.json");
  ASSERT_TRUE(back.is_object());
  ASSERT_EQ(back["errors"].size(), 1u);
  EXPECT_NE(back["errors"][0].get<std::string>().find("\xe6\x8e\xa8"), std::string::npos);
}

TEST(RunReportTest, AReportThatCannotBeWrittenIsAnError) {
  TempFolder folder;
  LogCapture log;
  EXPECT_FALSE(app::RunReport().Write(folder.path() / "missing" / "report.json"));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"report.json"}));
}

}  // namespace
