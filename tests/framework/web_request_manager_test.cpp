/*
 * Sends requests for local files and web addresses through the manager and compares the events
 * that come back with expected texts. A request gets a serial id at once, its answer is produced
 * in a later update of the manager, and the event pool then hands it to the fixture's two
 * handlers. Those flatten events into the list the tests compare. A small transport shows how
 * further schemes are plugged in, and the last test covers the conversion between paths and file
 * addresses on its own.
 */
#include "framework/web_request_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/event_pool.h"
#include "framework/file_uri.h"
#include "framework/web_request_events.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace framework;
using engine::LogLevel;

namespace {

class WebRequestManagerTest : public ::testing::Test {
 protected:
  WebRequestManagerTest() {
    // Flattens an event to one text, such as "1 ok A". The suffix " (mine)" appears only when the
    // request was added with the fixture's own address as user data, which shows that the data
    // travelled along.
    events.Subscribe<WebRequestSuccessEventArgs>([this](const void*, const WebRequestSuccessEventArgs& e) {
      heard.push_back(std::to_string(e.serialId) + " ok " + e.webResponseBytes +
                      (e.userData.Is(this) ? " (mine)" : ""));
    });
    events.Subscribe<WebRequestFailureEventArgs>([this](const void*, const WebRequestFailureEventArgs& e) {
      heard.push_back(std::to_string(e.serialId) + " failed " + e.errorMessage +
                      (e.userData.Is(this) ? " (mine)" : ""));
    });
  }

  // The manager goes first, so that answers it produces are delivered by the event pool within the
  // same frame.
  void Frame() {
    requests.Update();
    events.Update();
  }

  LogCapture log;
  TempFolder folder;
  // Must stay above the manager, which is built with a reference to it: members are constructed in
  // declaration order and destroyed in reverse.
  EventPool events;
  WebRequestManager requests{events};
  std::vector<std::string> heard;
};

TEST_F(WebRequestManagerTest, ALocalFileAnswersOnALaterUpdateWithItsBytes) {
  folder.Write("My Game/version.txt", R"({"InternalResourceVersion": 3})");
  std::string uri = FileUri(folder.path() / "My Game" / "version.txt");
  EXPECT_NE(uri.find("My%20Game"), std::string::npos);

  int byUri = requests.AddWebRequest(uri, this);
  int byPath = requests.AddWebRequest((folder.path() / "My Game" / "version.txt").string());
  EXPECT_EQ(byUri, 1);
  EXPECT_EQ(byPath, 2);
  // Only the pool is updated here, so an answer fired during AddWebRequest itself would show up in
  // the list.
  events.Update();
  EXPECT_TRUE(heard.empty()) << "never during the call";
  EXPECT_TRUE(requests.HasWebRequest(byUri));

  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{R"(1 ok {"InternalResourceVersion": 3} (mine))",
                                             R"(2 ok {"InternalResourceVersion": 3})"}));
  EXPECT_EQ(requests.webRequestCount(), 0u);
}

TEST_F(WebRequestManagerTest, RequestsThatCannotBeAnsweredFailWithALogLine) {
  requests.AddWebRequest("http://hotfix.example/version.txt", this);
  requests.AddWebRequest(FileUri(folder.path() / "absent.txt"));
  requests.AddWebRequest("file://elsewhere.example/share/version.txt");
  Frame();
  ASSERT_EQ(heard.size(), 3u);
  // Sorting by text restores the request order, because each entry starts with its one-digit
  // serial id.
  std::sort(heard.begin(), heard.end());  // transports answer in their own order
  EXPECT_EQ(heard[0], "1 failed no transport takes 'http://hotfix.example/version.txt' (mine)");
  EXPECT_NE(heard[1].find("2 failed there is no file"), std::string::npos) << heard[1];
  EXPECT_NE(heard[2].find("3 failed no transport takes"), std::string::npos) << "a remote file host is remote";
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"http://hotfix.example/version.txt", "no transport takes"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(WebRequestManagerTest, ARemovedRequestIsNeverAnswered) {
  folder.Write("a.txt", "A");
  int removed = requests.AddWebRequest(FileUri(folder.path() / "a.txt"));
  requests.AddWebRequest("http://hotfix.example/");
  int kept = requests.AddWebRequest(FileUri(folder.path() / "a.txt"));
  EXPECT_TRUE(requests.RemoveWebRequest(removed));
  // The 2 is the id of the web request whose return value was not kept. It would have failed for
  // want of a transport, so its removal must silence failures as well as successes.
  EXPECT_TRUE(requests.RemoveWebRequest(2));
  EXPECT_FALSE(requests.RemoveWebRequest(removed));
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{std::to_string(kept) + " ok A"});
}

// Stands in for an HTTP transport: answers every "http" request with the path it was asked for.
class EchoTransport : public WebRequestTransport {
 public:
  bool Accepts(std::string_view uri) const override { return uri.starts_with("http://"); }
  void Begin(std::string uri, Completion done) override { pending.emplace_back(std::move(uri), std::move(done)); }
  void Update() override {
    // The list is moved out before the callbacks run, so a request begun from inside one lands in
    // the fresh list and does not disturb the loop.
    auto due = std::move(pending);
    pending.clear();
    for (auto& [uri, done] : due) done(WebResponse{true, "echo " + uri, {}});
  }
  void CancelAll() override { pending.clear(); }
  std::vector<std::pair<std::string, Completion>> pending;
};

TEST_F(WebRequestManagerTest, APluggedInTransportAnswersTheSchemesItAccepts) {
  requests.AddTransport(std::make_unique<EchoTransport>());
  requests.AddWebRequest("http://hotfix.example/version.txt");
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"1 ok echo http://hotfix.example/version.txt"});
}

TEST(FileUriTest, PathsAndFileUrisConvertBothWays) {
  std::filesystem::path path = "/tmp/Arena Idle/100%/v.txt";
  std::string uri = FileUri(path);
  // The percent sign is itself escaped: "100%" becomes "100%25", which keeps it from being read as
  // the start of an escape on the way back.
  EXPECT_EQ(uri, "file:///tmp/Arena%20Idle/100%25/v.txt");
  EXPECT_EQ(FilePathFromUri(uri), path);
  EXPECT_EQ(FilePathFromUri("file://localhost/tmp/a.txt"), std::filesystem::path("/tmp/a.txt"));
  EXPECT_EQ(FilePathFromUri("FILE:///tmp/a.txt"), std::filesystem::path("/tmp/a.txt"));
  // An escape needs two hex digits. "%2" stops short and "%zz" has none, and both give no path at
  // all instead of a partly decoded one.
  EXPECT_EQ(FilePathFromUri("file:///tmp/bad%2"), std::nullopt);
  EXPECT_EQ(FilePathFromUri("file:///tmp/bad%zz"), std::nullopt);
  EXPECT_EQ(FilePathFromUri("http://host/a.txt"), std::nullopt);
  EXPECT_TRUE(HasUriScheme("http://host/"));
  EXPECT_TRUE(HasUriScheme("file:///tmp"));
  // A colon that follows a slash belongs to the path and does not end a scheme.
  EXPECT_FALSE(HasUriScheme("/tmp/a:b.txt"));
  EXPECT_FALSE(HasUriScheme("data/version.txt"));
}

}  // namespace
