/*
 * Checks the settings store's promise to players: what was saved comes back exactly, and a bad
 * file, a failed save or a killed process does not lose the last complete save. Values live in
 * memory, where changes show at once, and reach the SQLite file on Save. Most tests write with one
 * store, then look at the file through a new store, a plain second connection or its raw bytes.
 * The damage and fault tests run one body over a list of cases. The last ones check where the
 * store puts its folder, with the environment put back afterwards.
 */
#include "framework/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/read_file.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace framework;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

using framework_test::ReadFile;

// A second connection to the store's file, as another process would have.
class RawDatabase {
 public:
  // Creates the file when it is missing, which is how the tests below make databases the store did
  // not write itself.
  explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::optional<std::string> Value(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> value;
    // The text belongs to the statement, so it has to be copied before the statement is finalized
    // below. With no row the result stays empty.
    if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Files beside the store whose names start with "settings.db.damaged-".
std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // SQLite's companion files are left out, so one store moved aside counts as one entry even
    // when its -wal and -shm went with it.
    if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder.path() / "settings.db"; }
  TempFolder folder;
};

TEST_F(SettingsStoreTest, AStoreAnOlderGameLeftReadableByOthersIsMadeThePlayersAlone) {
  // With this mask new files are normally readable by everyone, so the 0600 expected below can
  // only come from the store's own doing. The old mask is put back at the end because it belongs
  // to the whole process.
  mode_t previous = ::umask(022);
  {
    SettingsStore older(folder.path());
    older.SetInt("UserData.MONEY", 4);
    ASSERT_TRUE(older.Save());
  }
  // The first store is closed by now, so the second one meets a file that was already there with
  // open permissions.
  fs::permissions(file(), fs::perms(0644));
  {
    SettingsStore store(folder.path());
    store.SetInt("UserData.MONEY", 5);
    ASSERT_TRUE(store.Save());
    // Checked while the store is still open, because the two companion files normally go away when
    // the last connection closes. They hold settings too, so they need the same permissions.
    for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
      fs::path path = folder.path() / name;
      ASSERT_TRUE(fs::exists(path)) << name;
      EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600)) << name;
    }
  }
  ::umask(previous);
}

TEST_F(SettingsStoreTest, AStoreMovedAsideStaysThePlayersAlone) {
  mode_t previous = ::umask(022);
  {
    RawDatabase foreign(file());
    // A valid database with a table the store doesn't know, so opening the store has to move it
    // aside.
    ASSERT_TRUE(foreign.Exec("CREATE TABLE t (x)"));
  }
  LogCapture log;
  SettingsStore store(folder.path());
  std::vector<fs::path> moved = MovedAside(folder.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(fs::status(moved[0]).permissions() & fs::perms::all, fs::perms(0600));
  // The new file that took the old one's place must be private as well.
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms(0600));
  ::umask(previous);
}

TEST_F(SettingsStoreTest, EveryTypeRoundTripsExactlyAcrossReopen) {
  // Includes both ends of the int range, where a conversion through a narrower or rounded form
  // would break first.
  const int ints[] = {0, -1, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -2.5e-20f};
  // The second last text mixes Chinese characters, quotes, a tab and a newline; another has a zero
  // byte in the middle and is built with its length, 8, so it isn't cut at "with". The last is
  // longer than 100 KB.
  const std::string texts[] = {"",
                               "plain",
                               "18/12/2026 00:10:05",
                               std::string("with\0nul", 8),
                               "\xE5\x85\xB3\xE5\x8D\xA1 \"quoted\" 'single' \t\n",
                               std::string(100 * 1024, 'x') + "end"};
  {
    SettingsStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i) store.SetString("text" + std::to_string(i), texts[i]);
    store.SetBool("on", true);
    store.SetBool("off", false);
    ASSERT_TRUE(store.Save());
  }
  // A new store on the same folder, opened after the first was closed, so the values have to come
  // from the file. The fallback 42 is not among the values tested, so a lost key can't pass.
  SettingsStore store(folder.path());
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    float back = store.GetFloat("float" + std::to_string(i), 42);
    // Compares bits, not values: -0.0f equals 0.0f with ==, and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(store.GetString("text" + std::to_string(i), "?"), texts[i]);
  EXPECT_TRUE(store.GetBool("on"));
  // The fallback is true, so this passes only if the stored false was found.
  EXPECT_FALSE(store.GetBool("off", true));
}

TEST_F(SettingsStoreTest, ChangesAreVisibleAtOnceAndReachTheFileOnlyOnSave) {
  SettingsStore store(folder.path());
  store.SetInt("UserData.MONEY", 100);
  ASSERT_TRUE(store.Save());
  store.SetInt("UserData.MONEY", 250);
  store.SetString("LV_1", "{}");
  EXPECT_EQ(store.GetInt("UserData.MONEY"), 250);
  EXPECT_TRUE(store.HasSetting("LV_1"));
  EXPECT_TRUE(store.hasUnsavedChanges());
  // Sees only what was committed to the file, while the store above answers from memory.
  RawDatabase other(file());
  // The store already says 250; the file still holds the 100 of the last save.
  EXPECT_EQ(other.Value("UserData.MONEY"), "100");
  EXPECT_EQ(other.Value("LV_1"), std::nullopt);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(other.Value("UserData.MONEY"), "250");
  EXPECT_EQ(other.Value("LV_1"), "{}");
}

TEST_F(SettingsStoreTest, RemovalsToo) {
  {
    SettingsStore store(folder.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.RemoveSetting("a"));
    // The second removal finds nothing, so the result tells whether the key was there.
    EXPECT_FALSE(store.RemoveSetting("a"));
    EXPECT_FALSE(store.HasSetting("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
  }
  {
    SettingsStore store(folder.path());
    EXPECT_TRUE(store.HasSetting("a")) << "a removal that was never saved is lost";
    store.RemoveSetting("a");
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store(folder.path());
    EXPECT_FALSE(store.HasSetting("a"));
    // Of a, b and c only the saved removal of a has reached the file.
    EXPECT_EQ(store.Count(), 2u);
    store.RemoveAllSettings();
    // Set after clearing and before saving: the one save must delete the old rows and still keep
    // this new one.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store(folder.path());
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_TRUE(store.HasSetting("fresh"));
}

TEST_F(SettingsStoreTest, CloseDropsWhatWasNotSaved) {
  SettingsStore store(folder.path());
  store.SetInt("saved", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("unsaved", 2);
  store.Close();
  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_FALSE(store.Save()) << "a closed store writes nothing";
  // The same object is opened again, so values left over in memory would show up here as
  // "unsaved".
  ASSERT_TRUE(store.Open(folder.path()));
  EXPECT_EQ(store.GetInt("saved"), 1);
  EXPECT_FALSE(store.HasSetting("unsaved"));
}

TEST_F(SettingsStoreTest, DefaultsForMissingAndMistypedValues) {
  SettingsStore store(folder.path());
  LogCapture log;
  EXPECT_EQ(store.GetInt("UserData.GAME_LEVEL", 1), 1);
  EXPECT_EQ(store.GetFloat("Music.Volume", 1), 1.0f);
  EXPECT_FALSE(store.GetBool("Sound"));
  EXPECT_EQ(store.GetString("UserData.EXIT_TIME"), "");
  EXPECT_TRUE(log.lines.empty()) << "a missing value is no error";
  store.SetString("Sound", "maybe");
  store.SetString("UserData.MONEY", "12.5");
  EXPECT_TRUE(store.GetBool("Sound", true));
  // "12.5" is refused as an int, not cut to 12, so the fallback 7 comes back; the same text is
  // fine as a float on the next line.
  EXPECT_EQ(store.GetInt("UserData.MONEY", 7), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("UserData.MONEY"), 12.5f);
  // One for "maybe" read as a bool and one for "12.5" read as an int. The float read adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Sound", "maybe", "bool"}));
}

// Readers ask for the money on every change and every frame a label shows it: one line per bad
// value, and another when a new bad value is stored.
TEST_F(SettingsStoreTest, AMistypedValueIsReportedOnceUntilItChanges) {
  SettingsStore store(folder.path());
  LogCapture log;
  store.SetString("UserData.MONEY", "lots");
  // Three reads of the same bad value, then one as another type, still give a single line in the
  // log.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store.GetInt("UserData.MONEY", 7), 7);
  EXPECT_EQ(store.GetFloat("UserData.MONEY", 2), 2.0f);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"UserData.MONEY", "lots"}));

  store.SetString("UserData.MONEY", "heaps");
  EXPECT_EQ(store.GetInt("UserData.MONEY", 7), 7);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"UserData.MONEY", "heaps"}));
  // A good value in between makes the store forget the report, so "lots" counts as new when it is
  // stored again below.
  store.SetInt("UserData.MONEY", 5);
  EXPECT_EQ(store.GetInt("UserData.MONEY", 7), 5);
  store.SetString("UserData.MONEY", "lots");
  EXPECT_EQ(store.GetInt("UserData.MONEY", 7), 7);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "a bad value stored again is reported again";

  store.SetString("Sound", "maybe");
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Open(folder.path()));
  EXPECT_TRUE(store.GetBool("Sound", true));
  // Three lines for the money (lots, heaps, lots again) and one for the sound.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u) << "each key has its own line";
}

// One way to spoil the store's file. PrintTo makes the test framework print the case's name
// instead of the raw bytes of the struct.
struct Damage {
  const char* name;
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
  // Leaves a damaged store file at the path.
  void (*make)(const fs::path& file);
};

// Lacks the header an SQLite file starts with, so it can't be read as a database at all.
void WriteGarbage(const fs::path& file) {
  std::ofstream(file, std::ios::binary) << "this is not a database, just some bytes \x01\x02\x03";
}

// A sound database, but without the settings table, so only a look at its content shows that it
// isn't the store's.
void WriteOtherProgramsDatabase(const fs::path& file) {
  RawDatabase db(file);
  db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// The table has the right name and one column too many. With user_version 1 instead of 7, it
// differs from the newer-schema case in more than the column.
void WriteWrongColumns(const fs::path& file) {
  RawDatabase db(file);
  db.Exec(
      "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT, extra INTEGER);"
      "PRAGMA application_id=1095913025; PRAGMA user_version=1;");
}

// The two columns are the same ones the store's rows use in this test file's queries; the version
// number is what sets this file apart.
void WriteNewerSchema(const fs::path& file) {
  RawDatabase db(file);
  db.Exec(
      "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
      "PRAGMA application_id=1095913025; PRAGMA user_version=7;");
}

void WriteCorruptPages(const fs::path& file) {
  {
    // The inner block closes the store before the file is touched, so the rows are in the main
    // file and no open connection holds them. 300 values of 200 characters make about 60000 bytes,
    // well past the part overwritten below.
    SettingsStore store(file.parent_path());
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.Save();
  }
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  // Overwrites bytes 4096 to 12287. The start of the file, with SQLite's header, stays whole, so
  // the file still looks like a database at first sight.
  f.seekp(4096);
  std::string junk(8192, '\xAB');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamageTest, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
  GetParam().make(file());
  // Read before the store opens, to compare with the file moved aside later.
  const std::string damagedBytes = ReadFile(file());
  LogCapture log;
  SettingsStore store(folder.path());
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(store.GetInt("UserData.GAME_LEVEL", 1), 1);

  auto moved = MovedAside(folder.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), damagedBytes) << "the damaged file is kept as it was";
  // The log has to name both the old and the new place, so the file can be found again.
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {file().string(), moved[0].string()}));

  store.SetInt("UserData.GAME_LEVEL", 3);
  ASSERT_TRUE(store.Save());
  SettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.GetInt("UserData.GAME_LEVEL"), 3);
  // The replacement is a good store: opening it again moves nothing else aside.
  EXPECT_EQ(MovedAside(folder.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreDamageTest,
                         ::testing::Values(Damage{"Garbage", WriteGarbage},
                                           Damage{"OtherProgramsDatabase", WriteOtherProgramsDatabase},
                                           Damage{"WrongColumns", WriteWrongColumns},
                                           Damage{"NewerSchema", WriteNewerSchema},
                                           Damage{"CorruptPages", WriteCorruptPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AnEmptyFileIsANewStore) {
  // SQLite takes a file of zero length for a new database, so this must be neither damage nor an
  // error.
  std::ofstream(file(), std::ios::binary).flush();
  LogCapture log;
  SettingsStore store(folder.path());
  EXPECT_TRUE(store.isOpen());
  EXPECT_TRUE(MovedAside(folder.path()).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherProgramIsNotTakenForDamage) {
  {
    SettingsStore store(folder.path());
    store.SetInt("UserData.GAME_LEVEL", 9);
    ASSERT_TRUE(store.Save());
  }
  {
    RawDatabase other(file());
    // The exclusive transaction keeps the store from reading a file that is perfectly good. The
    // query makes the connection really use the file, so its lock is in place before the store
    // tries.
    ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;"));
    LogCapture log;
    SettingsStore store(folder.path());
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"locked", file().string()}));
    // Moving the file aside here would cost the player a good save.
    EXPECT_TRUE(MovedAside(folder.path()).empty());
  }
  // The other connection was closed with its block, and the value saved before is still there.
  SettingsStore store(folder.path());
  EXPECT_EQ(store.GetInt("UserData.GAME_LEVEL"), 9);
}

// SQL run on a second connection: `inject` makes the next save fail and `lift` takes the obstacle
// away again, so that the same store can try once more.
struct Fault {
  const char* name;
  friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
  const char* inject;
  const char* lift;
};

class SettingsStoreFaultTest : public SettingsStoreTest, public ::testing::WithParamInterface<Fault> {};

// A save that fails part-way leaves the previous save whole, and the changes wait for the next.
TEST_P(SettingsStoreFaultTest, FailedSaveKeepsThePreviousSave) {
  SettingsStore store(folder.path());
  // The keys "a" and "m" come before "poison" in key order and "z" comes after it, so rows on both
  // sides of the failing one are checked.
  store.SetString("a", "old");
  store.SetString("m", "old");
  ASSERT_TRUE(store.Save());

  RawDatabase other(file());
  ASSERT_TRUE(other.Exec(GetParam().inject));
  store.SetString("a", "new");
  store.SetString("m", "new");
  store.SetString("poison", "x");
  store.SetString("z", "new");
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Can not save settings", file().string()}));
  }
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_EQ(store.GetString("a"), "new") << "memory keeps the changes";
  // Lifted before the file is read, so the lock case reads outside its own transaction.
  ASSERT_TRUE(other.Exec(GetParam().lift));
  // Even a row written before the failure must be back at its old value, since the whole save is
  // one transaction.
  EXPECT_EQ(other.Value("a"), "old");
  EXPECT_EQ(other.Value("m"), "old");
  EXPECT_EQ(other.Value("z"), std::nullopt);

  // Nothing is set again before this save: the changes that failed to reach the file are still
  // waiting in the store.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(other.Value("a"), "new");
  EXPECT_EQ(other.Value("poison"), "x");
  EXPECT_EQ(other.Value("z"), "new");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsStoreFaultTest,
    ::testing::Values(
        // Rows before "poison" are written, then the write of "poison" fails inside the transaction.
        Fault{"WriteFailsMidway",
              "CREATE TRIGGER fault BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
              "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;",
              "DROP TRIGGER fault;"},
        Fault{"AnotherWriterHoldsTheLock", "BEGIN IMMEDIATE;", "ROLLBACK;"}),
    [](const auto& info) { return std::string(info.param.name); });

// A child process saves in a loop and is killed at an arbitrary moment; every save writes the
// same number under all keys, so any partial save would show as differing values.
TEST_F(SettingsStoreTest, KillDuringSaveLeavesTheLastCompleteSave) {
  // With 300 dots behind each number one save writes more than 60000 bytes, which gives the kill a
  // good chance to land inside it.
  constexpr int kKeys = 200;
  for (int round = 0; round < 4; ++round) {
    // Carries one byte from the child to say that its first save is done, so the parent doesn't
    // kill it before any complete save exists.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // Keeps the child's log lines out of the test's output.
      engine::Log::SetMinimumLevel(engine::LogLevel::None);
      SettingsStore store(folder.path());
      std::vector<std::string> keys;
      for (int k = 0; k < kKeys; ++k) keys.push_back("k" + std::to_string(k));
      const std::string padding(300, '.');
      for (int n = 1; n < 1000000; ++n) {
        std::string value = std::to_string(n);
        value += padding;
        for (const std::string& key : keys) store.SetString(key, value);
        store.Save();
        if (n == 1) {
          char signal = 1;
          // _exit leaves at once, without running the exit handlers and buffers the child
          // inherited from the test program.
          if (write(ready[1], &signal, 1) != 1) _exit(2);
        }
      }
      _exit(0);
    }
    // With the parent's writing end closed, the read below returns 0 if the child dies early, and
    // the test fails instead of waiting forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    // Waits 3, 10, 17 and 24 milliseconds in the four rounds, so the kill lands at different
    // points of the saving.
    usleep(static_cast<useconds_t>(3000 + round * 7000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that had finished or given up would have exited by itself, and the round would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must still have been saving";

    LogCapture log;
    // The folder is kept between rounds, so each child starts on the file the killed one before it
    // left behind.
    SettingsStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the file survived the kill";
    const std::string first = store.GetString("k0");
    EXPECT_FALSE(first.empty());
    // Which save survived doesn't matter, only that all 200 keys hold the value of the same one.
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetString("k" + std::to_string(k)), first) << "round " << round;
  }
}

TEST_F(SettingsStoreTest, WithoutAUsableFolderValuesLiveInMemory) {
  // A plain file in the place of a parent folder makes creating the folder fail whatever rights
  // the user has.
  folder.Write("blocker", "a file where the folder should be");
  LogCapture log;
  SettingsStore store(folder.path() / "blocker" / "arena-idle");
  EXPECT_FALSE(store.isOpen());
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"settings folder"}));
  store.SetInt("UserData.MONEY", 5);
  EXPECT_EQ(store.GetInt("UserData.MONEY"), 5);
  EXPECT_FALSE(store.Save());
}

// Puts an environment variable back when it goes out of scope, so a test that changes the data
// folder doesn't affect those after it.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    // Copied into a string, because the pointer getenv gives may not survive a later change of the
    // variable.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentVariable() {
    // An unset variable is unset again, not set to an empty value.
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A null value removes the variable.
  void Set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(SettingsStoreFolderTest, FollowsTheUserDataFolderRules) {
  EnvironmentVariable dataHome("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  home.Set("/home/player");
  dataHome.Set("/data/player");
  EXPECT_EQ(SettingsStore::DefaultFolder(), fs::path("/data/player/arena-idle"));
  // The folder is worked out anew on each call, so it follows a change of the variables.
  dataHome.Set("relative/data");
  EXPECT_EQ(SettingsStore::DefaultFolder(), fs::path("/home/player/.local/share/arena-idle"))
      << "a relative data home is ignored";
  dataHome.Set(nullptr);
  EXPECT_EQ(SettingsStore::DefaultFolder(), fs::path("/home/player/.local/share/arena-idle"));
}

TEST_F(SettingsStoreTest, OpenWithoutAFolderUsesTheUserDataFolder) {
  EnvironmentVariable dataHome("XDG_DATA_HOME");
  // Points the user data folder into the test's temporary one, so the player's real settings are
  // left alone.
  dataHome.Set(folder.path().c_str());
  SettingsStore store;
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.path(), folder.path() / "arena-idle" / "settings.db");
  EXPECT_TRUE(fs::exists(store.path()));
}

}  // namespace
