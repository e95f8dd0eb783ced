// The player's save folder and everything the game writes into it are the player's alone: the
// folder is made 0700 and each file 0600, whatever the umask lets through.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kPrivateFolder = 0700;
constexpr unsigned kPrivateFile = 0600;

unsigned Mode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The umask a shell commonly gives, which would leave files readable by everyone.
class OpenUmask {
 public:
  OpenUmask() : previous_(::umask(022)) {}
  ~OpenUmask() { ::umask(previous_); }
  OpenUmask(const OpenUmask&) = delete;
  OpenUmask& operator=(const OpenUmask&) = delete;

 private:
  mode_t previous_;
};

TEST(SaveFolderPrivacyTest, AFreshSaveFolderAndItsFilesAreThePlayersAlone) {
  OpenUmask umask;
  TempFolder temp;
  fs::path save = temp.path() / "arena-idle";
  app::CommandLine options;
  options.headless = true;
  options.frames = 0;
  options.saveDir = save.string();
  options.logLevel = engine::LogLevel::Warning;
  app::GameHost host(options);
  ASSERT_TRUE(game_test::AnswerConsent(host));
  for (int i = 0; i < 120; ++i) host.Frame(1.0f / 60);

  // While the game runs, the stores' logs and index files sit beside them.
  auto expectPrivate = [&](const char* when) {
    EXPECT_EQ(Mode(save), kPrivateFolder) << when;
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(save)) {
      ++files;
      EXPECT_EQ(Mode(entry.path()), kPrivateFile) << when << ": " << entry.path().filename();
    }
    EXPECT_GE(files, 2) << when << ": settings.db and analytics.db at least";
  };
  expectPrivate("while running");
  host.Quit();
  expectPrivate("after the exit save");
}

}  // namespace
