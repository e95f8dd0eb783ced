// Hot update end to end: the game boots against a loopback server serving a packed copy of the
// shipped content whose level 1 starts with other money, and plays what it verified, or the
// packaged content when the server fails it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "consent_answer.h"
#include "framework/data_table_manager.h"
#include "framework/log_capture.h"
#include "framework/loopback_http_server.h"
#include "framework/procedure_manager.h"
#include "framework/read_file.h"
#include "framework/resource_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/boot/resource_settings.h"
#include "game/data/level_table.h"

namespace {

using framework_test::ReadFile;

using engine::LogLevel;

constexpr int kShippedStartMoney = 40;
constexpr int kUpdatedStartMoney = 777;
// Frames a boot may take to reach the menu, time-outs included; a headless frame waits for the
// network up to its own length while a request is in flight.
constexpr int kCheckedBootFrames = 60 * 30;

class HotUpdateScenarioTest : public ::testing::Test {
 protected:
  // A copy of the shipped content whose level 1 starts with kUpdatedStartMoney, packed into
  // `published` (coded with the shipped key when asked).
  void Publish(bool encrypt = false) {
    std::filesystem::copy(ARENA_SOURCE_CONTENT, folder.path() / "content", std::filesystem::copy_options::recursive);
    std::filesystem::path table = folder.path() / "content/DataTable/LevelTable.txt";
    std::string text = ReadFile(table);
    const std::string shipped = "\tLevel/Level_1\t" + std::to_string(kShippedStartMoney) + "\t";
    std::size_t at = text.find(shipped);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, shipped.size(), "\tLevel/Level_1\t" + std::to_string(kUpdatedStartMoney) + "\t");
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    // The packaging program scripts/pack runs, so the test serves what a studio publishes.
    std::string command = std::string(ARENA_PACK_PROGRAM) + " --assets '" + (folder.path() / "content").string() + "'" +
                          (encrypt ? " --encrypt" : "") + " '" + published().string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::filesystem::path published() const { return folder.path() / "published"; }
  std::filesystem::path cache() const { return folder.path() / "save" / game::ResourceSettings::kCacheFolder; }

  // Boots a game in the updatable mode against `url` up to the menu, then reads what level 1
  // starts with; the host stays for the test to look at.
  int BootToMenu(const std::string& url, std::vector<app::SettingOverride> extra = {}) {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = (folder.path() / "save").string();
    options.logLevel = LogLevel::Info;  // the capture keeps the lines off the console
    options.settings = {{"ResourceMode", std::string("Updatable")}, {"HotfixUrl", url}, {"HotfixTimeout", 1}};
    options.settings.insert(options.settings.end(), extra.begin(), extra.end());
    host = std::make_unique<app::GameHost>(options);
    game_test::AnswerConsent(*host);
    for (int i = 0; i < kCheckedBootFrames && !game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>(); ++i) {
      host->Frame(1.0f / 60);
    }
    EXPECT_NE(game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>(), nullptr) << "the game reached its menu";
    const game::LevelTable* row = game::GF::DataTable->GetDataTable<game::LevelTable>()->GetDataRow(1);
    return row ? row->InitMoney : -1;
  }

  bool CacheHasTemporaryFiles() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache(), ec)) {
      if (entry.path().string().ends_with(framework::ResourceManager::kTemporarySuffix)) return true;
    }
    return false;
  }

  LogCapture log;
  TempFolder folder;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(HotUpdateScenarioTest, AnUpdateIsDownloadedAndStillPlaysOnceTheServerIsGone) {
  Publish();
  game_test::LoopbackHttpServer server(published());
  EXPECT_EQ(BootToMenu(server.url()), kUpdatedStartMoney);
  for (int i = 0; i < 60; ++i) host->Frame(1.0f / 60);  // the menu shows the level behind it
  EXPECT_EQ(host->Report().money, kUpdatedStartMoney) << "a new player starts with the update's money";
  for (const char* line : {"当前为热更新模式, Web请求最新版本号...", "CheckVersionList:NeedUpdate",
                           "更新资源列表文件...", "资源更新结果:True", "Initial Resource Completed!"}) {
    EXPECT_TRUE(log.Has(LogLevel::Info, line)) << line;
  }
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, {"需要更新资源个数:", server.url() + "Android"}));
  host.reset();

  server.Stop();
  log.lines.clear();
  EXPECT_EQ(BootToMenu(server.url()), kUpdatedStartMoney) << "the verified cache plays without the server";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Hot update skipped"}));
}

TEST_F(HotUpdateScenarioTest, WhenTheServerFailsTheCheckTheGamePlaysThePackagedContent) {
  game_test::SilentServer silent;
  TempFolder empty;
  TempFolder garbage;
  garbage.Write("version.txt", "<html>maintenance</html>");
  game_test::LoopbackHttpServer emptyServer(empty.path());
  game_test::LoopbackHttpServer garbageServer(garbage.path());
  struct Case {
    const char* what;
    std::string url;
    const char* line;
  };
  const Case cases[] = {
      {"a server that never answers", silent.url(), "did not answer"},
      {"a server without the version document", emptyServer.url(), "did not answer"},
      {"an unreadable version document", garbageServer.url(), "version document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.lines.clear();
    EXPECT_EQ(BootToMenu(c.url), kShippedStartMoney);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Hot update skipped", c.line}));
    host.reset();
  }
  EXPECT_EQ(silent.TakeConnections(), 2) << "the check is tried twice";
  EXPECT_TRUE(log.Has(LogLevel::Error, "热更失败: 解析version.txt信息失败!"));
}

TEST_F(HotUpdateScenarioTest, ACorruptedDownloadIsNeverUsedAndLeavesNoFileBehind) {
  Publish();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(published() / "Android")) {
    if (entry.path().filename().string().starts_with("DataTable.")) {
      std::string bytes = ReadFile(entry.path());
      bytes[bytes.size() / 2] ^= 0x33;
      std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
  }
  game_test::LoopbackHttpServer server(published());
  EXPECT_EQ(BootToMenu(server.url()), kShippedStartMoney);
  EXPECT_TRUE(log.Has(LogLevel::Info, "资源更新结果:False"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"DataTable", "discarded"}));
  EXPECT_FALSE(std::filesystem::exists(cache() / framework::ResourceManager::kVersionListFile));
  EXPECT_FALSE(CacheHasTemporaryFiles());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cache())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("DataTable.")) << entry.path();
  }
}

TEST_F(HotUpdateScenarioTest, CodedPackagesLoadWithTheirKeyAndAWrongKeyFallsBackToThePackage) {
  Publish(/*encrypt=*/true);
  game_test::LoopbackHttpServer server(published());
  EXPECT_EQ(BootToMenu(server.url(), {{"ResourceEncrypt", true}}), kUpdatedStartMoney);
  host.reset();
  log.lines.clear();
  EXPECT_EQ(BootToMenu(server.url(), {{"ResourceEncrypt", true}, {"ResourceKey", std::string("NotTheKey2027")}}),
            kShippedStartMoney);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"damaged"}));
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.second.find("NotTheKey2027"), std::string::npos) << "the key is never logged: " << line.second;
  }
}

TEST_F(HotUpdateScenarioTest, OutsideTheUpdatableModeNoRequestIsMade) {
  game_test::SilentServer silent;
  for (const char* mode : {"Package", "Sideways"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(BootToMenu(silent.url(), {{"ResourceMode", std::string(mode)}}), kShippedStartMoney);
    host.reset();
  }
  EXPECT_EQ(silent.TakeConnections(), 0);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"\"ResourceMode\"", "Sideways", "no resource mode"}));
  EXPECT_FALSE(std::filesystem::exists(cache() / framework::ResourceManager::kVersionListFile));
}

}  // namespace
