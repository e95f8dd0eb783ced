// Reading the resource cache's package files: plain, or coded with the XOR step and the key
// and read through GF::WebRequestLoad; every read answers once, a failed one as an error.

#include "game/boot/game_load_resource_agent_helper.h"

#include <gtest/gtest.h>

#include <optional>

#include "../framework/log_capture.h"
#include "../framework/temp_folder.h"
#include "game/data/const.h"
#include "game/util/xor_cipher.h"
#include "game_services.h"

namespace {

using engine::LogLevel;

// Builds 304 bytes: the four-letter head that the tests look for, then 300 letters running through
// the alphabet, so a shifted or cut read gives a different text.
std::string Package() {
  std::string bytes = "ARPK";
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

// Copies by iterator range, so a zero byte among the coded ones does not end the string.
std::string Coded(const std::string& bytes, std::string_view key) {
  auto coded = game::XorCipher::Xor(std::vector<unsigned char>(bytes.begin(), bytes.end()), key);
  return std::string(coded->begin(), coded->end());
}

// Collects each answer as a line of text. A success shows the first four bytes as stored beside
// the whole decoded package, so one comparison tells both that the file was read raw and that it
// was decoded.
class GameLoadResourceAgentHelperTest : public ::testing::Test {
 protected:
  GameLoadResourceAgentHelperTest() {
    agent.onReadComplete = [this](const std::filesystem::path&, std::string stored, std::string package) {
      answers.push_back("stored=" + stored.substr(0, 4) + " package=" + package);
    };
    agent.onReadProgress = [](const std::filesystem::path&, float) {};
    agent.onReadError = [this](const std::filesystem::path&, const std::string& message) {
      answers.push_back("error: " + message);
    };
  }
  ~GameLoadResourceAgentHelperTest() override {
    // Both settings are static and would carry over into later tests.
    game::Const::IsEncrypt = false;
    game::Const::RES_KEY = std::string(game::Const::SHIPPED_RES_KEY);
  }

  // A read may need framework updates before it answers; three are run, which also gives a second
  // answer time to turn up.
  void Frames() {
    for (int i = 0; i < 3; ++i) services.framework().Update(1.0f / 60, 1.0f / 60);
  }

  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  TempFolder files;
  game::GameLoadResourceAgentHelper agent;
  std::vector<std::string> answers;
};

TEST_F(GameLoadResourceAgentHelperTest, EachReadAnswersOnceWithTheDecodedPackageOrAnError) {
  const std::string key = "Key1234567890";
  files.Write("plain.pak", Package());
  files.Write("coded.pak", Coded(Package(), key));
  files.Write("short.pak", "ARPK");
  struct Case {
    const char* what;
    bool encrypt;
    const char* file;
    std::string answer;
  };
  // The key is set for the plain cases too, so they also show that it is left unused while
  // IsEncrypt is false.
  const Case cases[] = {
      {"a plain package", false, "plain.pak", "stored=ARPK package=" + Package()},
      {"a coded package", true, "coded.pak", "stored=" + Coded(Package(), key).substr(0, 4) + " package=" + Package()},
      {"a file too short to be coded", true, "short.pak", "error: the file is too short"},
      {"a missing plain file", false, "gone.pak", "error: the file can not be opened"},
      {"a missing coded file", true, "gone.pak", "error: there is no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    game::Const::IsEncrypt = c.encrypt;
    game::Const::RES_KEY = key;
    agent.ReadPackageFile(files.path() / c.file);
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    // Compares only as many characters as the case gives, so an error may go on with details after
    // the expected words.
    EXPECT_EQ(answers[0].substr(0, c.answer.size()), c.answer);
  }
}

TEST_F(GameLoadResourceAgentHelperTest, WithoutItsHandlersItReadsNothingAndSaysSo) {
  files.Write("plain.pak", Package());
  // Just one of the three handlers is set; the progress and error handlers stay empty, and that is
  // enough to refuse the read.
  game::GameLoadResourceAgentHelper bare;
  bare.onReadComplete = [this](const std::filesystem::path&, std::string, std::string) { answers.push_back("read"); };
  bare.ReadPackageFile(files.path() / "plain.pak");
  Frames();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(log.Has(LogLevel::Fatal, "Load resource agent helper handler is invalid."));
}

}  // namespace
