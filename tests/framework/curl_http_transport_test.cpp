// The HTTP transport against servers on the loopback address: bodies, HTTP errors, refused
// connections and a server that never answers all end in exactly one answer.

#include "framework/curl_http_transport.h"

#include <gtest/gtest.h>

#include <optional>

#include "loopback_http_server.h"
#include "temp_folder.h"

using namespace framework;

namespace {

// Runs the transport until every request is answered; each frame waits for the network at most
// a frame's time, so a time-out of a fraction of a second ends the loop.
void RunUntilAnswered(CurlHttpTransport& http) {
  for (int frame = 0; frame < 60 * 60 && http.inFlight() > 0; ++frame) http.Update();
}

TEST(CurlHttpTransportTest, AnswersEachRequestOnceWithTheBodyOrTheReason) {
  TempFolder served;
  served.Write("version.txt", R"({"InternalResourceVersion": 4})");
  game_test::LoopbackHttpServer server(served.path());
  game_test::SilentServer silent;
  std::string refused;
  {
    game_test::LoopbackHttpServer stopped(served.path());
    refused = stopped.url();
  }

  CurlHttpTransport http;
  http.SetFrameWait(std::chrono::milliseconds(16));
  http.SetTimeout(std::chrono::milliseconds(300));
  struct Case {
    const char* what;
    std::string uri;
    bool success;
    std::string bodyOrReason;
  };
  const Case cases[] = {
      {"a file the server has", server.url() + "version.txt", true, R"({"InternalResourceVersion": 4})"},
      {"a file it lacks", server.url() + "missing.txt", false, "404"},
      {"a refused connection", refused + "version.txt", false, "connect"},
      {"a server that never answers", silent.url() + "version.txt", false, "timed out"},
  };
  std::vector<std::optional<WebResponse>> answers(std::size(cases));
  std::vector<int> calls(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(http.Accepts(cases[i].uri));
    http.Begin(cases[i].uri, [&, i](WebResponse response) {
      answers[i] = std::move(response);
      ++calls[i];
    });
  }
  EXPECT_FALSE(answers[0]) << "never during Begin()";
  RunUntilAnswered(http);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_TRUE(answers[i]);
    EXPECT_EQ(calls[i], 1);
    EXPECT_EQ(answers[i]->success, cases[i].success);
    const std::string& text = cases[i].success ? answers[i]->bytes : answers[i]->errorMessage;
    EXPECT_NE(text.find(cases[i].bodyOrReason), std::string::npos) << text;
  }
  EXPECT_FALSE(http.Accepts("file:///tmp/version.txt"));
}

TEST(CurlHttpTransportTest, CancelledRequestsAreNeverAnswered) {
  game_test::SilentServer silent;
  CurlHttpTransport http;
  bool answered = false;
  http.Begin(silent.url() + "version.txt", [&](WebResponse) { answered = true; });
  http.Update();
  http.CancelAll();
  EXPECT_EQ(http.inFlight(), 0u);
  http.Update();
  EXPECT_FALSE(answered);
}

}  // namespace
