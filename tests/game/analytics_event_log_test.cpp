/*
 * Logs events into a temporary folder and reads them back, checking names, parameters as JSON text
 * and times to the millisecond. A test clock supplies the time, so the expected texts can be
 * exact. A second test blocks the folder and expects the events in the ordinary log instead.
 */
#include "game/ads/analytics_event_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/log_capture.h"
#include "framework/temp_folder.h"
#include "test_clock.h"

using engine::LogLevel;

namespace {

TEST(AnalyticsEventLogTest, KeepsEachEventWithItsParametersAndTime) {
  TempFolder folder;
  TestClock clock;
  game::AnalyticsEventLog log(folder.path() / "save", clock.Clock());
  EXPECT_TRUE(log.ReadEvents().empty()) << "no file before the first event";

  log.LogEvent("Ads", {{"Videos", "Tap_UseHelper"}});
  // The step of 1250 ms is no whole second, so the second event's time shows that milliseconds are
  // kept.
  clock.now += std::chrono::milliseconds(1250);
  log.LogEvent("Upgrade", {{"Summary", "1_2_3"}, {"Details", "1_2_3_4"}});
  log.LogEvent("Level", {});

  auto events = log.ReadEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "Ads");
  EXPECT_EQ(events[0].parameters, R"({"Videos":"Tap_UseHelper"})");
  EXPECT_EQ(events[0].time, "2026-12-18T12:00:00.000Z");
  // The keys come back in alphabetical order, although "Summary" was passed first.
  EXPECT_EQ(events[1].parameters, R"({"Details":"1_2_3_4","Summary":"1_2_3"})");
  EXPECT_EQ(events[1].time, "2026-12-18T12:00:01.250Z");
  EXPECT_EQ(events[2].parameters, "{}");

  // A second object on the same folder must append: three events from the first plus one make
  // four.
  game::AnalyticsEventLog reopened(folder.path() / "save", clock.Clock());
  reopened.LogEvent("LaunchGame", {});
  EXPECT_EQ(reopened.ReadEvents().size(), 4u) << "a later run adds to the same log";
}

TEST(AnalyticsEventLogTest, AnUnusableFolderIsReportedOnceAndEventsGoToTheLog) {
  LogCapture lines;
  TempFolder folder;
  // A plain file takes the name the log wants for its folder, so the folder can't be created.
  folder.Write("blocked", "a file where the folder should be");
  game::AnalyticsEventLog log(folder.path() / "blocked");
  log.LogEvent("LaunchGame", {{"description", "x"}});
  log.LogEvent("Level", {{"firstStart", "1"}});
  // Two events were logged but one error is expected, so a broken folder doesn't flood the log.
  EXPECT_EQ(lines.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(lines.HasContaining(LogLevel::Info, {"Analytics event 'Level'", "firstStart"}));
  EXPECT_TRUE(log.ReadEvents().empty());
}

}  // namespace
