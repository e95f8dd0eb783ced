/*
 * Exercises the player's saved progress: money, gems, level, experience, pay for time away and the
 * daily reset, which UserDataComponent keeps in a settings store. The fixture gives it a store,
 * config, event pool and tables of its own plus a test clock, and records the change and claim
 * events the pool delivers. Tests write through the setters or straight into the store, so limits
 * are checked on reading as well as on writing. Events are queued, so the recorded lists grow only
 * when the pool is updated.
 */
#include "game/progress/user_data_component.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/data/const.h"
#include "game/data/events/event_data_map.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/data/level_table.h"
#include "game/util/exit_time_text.h"
#include "test_clock.h"

using namespace std::chrono;
using engine::LogLevel;
using game::Const;
using game::UserDataComponent;
using game::UserDataType;

namespace {

// One recorded change, with its kind as a plain number; the defaulted comparison lets a test check
// a whole list of changes at once, order included.
struct Change {
  int type;
  int oldValue;
  int value;
  bool operator==(const Change&) const = default;
};

class UserDataTest : public ::testing::Test {
 protected:
  UserDataTest() {
    events.Subscribe<game::UserDataChangedEventArgs>(
        [this](const void* sender, const game::UserDataChangedEventArgs& e) {
          EXPECT_EQ(sender, &userData);
          changes.push_back({e.Type, *e.Old<int>(), *e.New<int>()});
        });
    events.Subscribe<game::PlayerEventArgs>([this](const void*, const game::PlayerEventArgs& e) {
      if (e.Is(game::PlayerEventType::ClaimMoney)) claims.push_back(*e.Data<game::EventDataMap>());
      order.push_back("claim");
    });
    // A second handler for the same event notes just its place in the sequence, so a test can tell
    // whether the change or the claim arrived first.
    events.Subscribe<game::UserDataChangedEventArgs>(
        [this](const void*, const game::UserDataChangedEventArgs&) { order.push_back("change"); });
  }
  // RepeatLevel is shared by the whole program. One test turns it off, and without this reset the
  // tests after it would inherit that.
  ~UserDataTest() override { Const::RepeatLevel = true; }

  // Level rows with ids first … last; row i has money style 100 + i.
  void AddLevels(int first, int last) {
    std::string text;
    for (int id = first; id <= last; ++id) {
      // The id fills three columns: id 3 gives the name Level 3, the path Level/Level_3 and the
      // money style 103.
      text += engine::Format("\t{0}\tLevel {0}\tLevel/Level_{0}\t0\t{1}\n", id, 100 + id);
    }
    auto* table = tables.CreateDataTable<game::LevelTable>();
    ASSERT_TRUE(table->ParseText(text));
  }
  void StoreExitTime(TestClock::TimePoint when) {
    // Uses the game's own formatter, so these tests follow its text form; tests of unreadable
    // times store raw text instead.
    settings.SetString(Const::UserData::EXIT_TIME, game::ExitTimeText::Format(when));
  }

  // Members are built in this order and destroyed in reverse, so config, tables and userData must
  // stay below the members they are given.
  LogCapture log;
  engine::AssetRegistry assets;
  framework::EventPool events;
  framework::SettingsStore settings;
  framework::ConfigManager config{assets, events};
  framework::DataTableManager tables{assets, events};
  TestClock clock;
  UserDataComponent userData{settings, config, events, tables, clock.Clock()};
  std::vector<Change> changes;
  std::vector<game::EventDataMap> claims;
  std::vector<std::string> order;
};

// Money and gems behave alike: the config start value, never below 0, a change per set.
struct Amount {
  const char* name;
  std::string_view key;
  const char* configDefault;
  UserDataType kind;
  // Member pointers let one test body run against both amounts, called as
  // (userData.*amount.get)().
  int (UserDataComponent::*get)() const;
  void (UserDataComponent::*set)(int);
  void (UserDataComponent::*add)(int);
};

const Amount kAmounts[] = {
    {"money", Const::UserData::MONEY, "DEFAULT_COINS", UserDataType::MONEY, &UserDataComponent::MONEY,
     &UserDataComponent::SetMONEY, &UserDataComponent::AddMONEY},
    {"gems", Const::UserData::DIAMOND, "DEFAULT_DIAMOND", UserDataType::DIAMOND, &UserDataComponent::DIAMOND,
     &UserDataComponent::SetDIAMOND, &UserDataComponent::AddDIAMOND},
};

TEST_F(UserDataTest, AmountsStartAtTheConfigValueAndNeverGoBelowZero) {
  for (const Amount& amount : kAmounts) {
    SCOPED_TRACE(amount.name);
    // Both amounts share one fixture, so the money changes must be gone before the gem changes are
    // compared.
    changes.clear();
    ASSERT_TRUE(config.AddConfig(amount.configDefault, "30"));
    EXPECT_EQ((userData.*amount.get)(), 30) << "nothing stored yet";

    (userData.*amount.set)(45);
    (userData.*amount.set)(-5);
    // The fallback of -1 keeps a value that was never stored from passing as a stored 0.
    EXPECT_EQ(settings.GetInt(amount.key, -1), 0);
    events.Update();
    const int kind = static_cast<int>(amount.kind);
    // The first old value is the config's 30, although it was never stored, and the attempt to set
    // -5 is announced as the 0 it became.
    EXPECT_EQ(changes, (std::vector<Change>{{kind, 30, 45}, {kind, 45, 0}}));

    settings.SetInt(amount.key, 7);
    EXPECT_EQ((userData.*amount.get)(), 7) << "every read goes to the store";
  }
}

TEST_F(UserDataTest, AdditionsToAmountsStopAtTheLargestIntAndAtZero) {
  // In plain int arithmetic the first two sums overflow, which is undefined behaviour, and INT_MIN
  // has no positive counterpart, so the addition can neither wrap nor negate its argument. INT_MAX
  // - 40 plus 40 lands exactly on the limit, and 30 - 40 = -10 becomes 0.
  const struct {
    const char* name;
    int stored;
    int added;
    int result;
  } cases[] = {
      {"a bundle on the largest amount", INT_MAX, 40, INT_MAX},
      {"the largest amount on the largest amount", INT_MAX, INT_MAX, INT_MAX},
      {"just up to the largest amount", INT_MAX - 40, 40, INT_MAX},
      {"a plain bundle", 100, 40, 140},
      {"a price larger than the amount", 30, -40, 0},
      {"the smallest int taken away", 30, INT_MIN, 0},
  };
  for (const Amount& amount : kAmounts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(amount.name) + ": " + c.name);
      settings.SetInt(amount.key, c.stored);
      (userData.*amount.add)(c.added);
      EXPECT_EQ((userData.*amount.get)(), c.result);
    }
  }
}

TEST_F(UserDataTest, ClaimingOnTheLargestMoneyKeepsTheLargestMoney) {
  settings.SetInt(Const::UserData::MONEY, INT_MAX);
  // A claim obeys the same upper limit as an addition: INT_MAX + 500 stays at INT_MAX instead of
  // turning negative.
  userData.ClaimMoney(500, false, {0, 0, 0});
  EXPECT_EQ(userData.MONEY(), INT_MAX);
}

// What the setters would never store reads as they would have stored it, with a line naming
// the key and the stored value (once, however often it is read).
TEST_F(UserDataTest, StoredValuesOutOfRangeReadAsTheSettersClampThem) {
  // The game and experience levels have a floor of 1; amounts, experience and map levels have a
  // floor of 0. GAME_LEVEL comes twice with different texts, because a new stored value gets its
  // own warning even when the key has been reported before.
  const struct {
    std::string key;
    const char* stored;
    // Lambdas without captures convert to this plain function pointer, which also fits a getter
    // that needs an argument, such as the one for map levels.
    int (*read)(const UserDataComponent&);
    int expected;
  } cases[] = {
      {std::string(Const::UserData::DIAMOND), "-5", [](const UserDataComponent& u) { return u.DIAMOND(); }, 0},
      {std::string(Const::UserData::MONEY), "-70", [](const UserDataComponent& u) { return u.MONEY(); }, 0},
      {std::string(Const::UserData::GAME_LEVEL), "0", [](const UserDataComponent& u) { return u.GAME_LEVEL(); }, 1},
      {std::string(Const::UserData::GAME_LEVEL), "-3", [](const UserDataComponent& u) { return u.GAME_LEVEL(); }, 1},
      {std::string(UserDataComponent::kMaxLevelKey), "-2", [](const UserDataComponent& u) { return u.GetMaxLevel(); },
       1},
      {std::string(UserDataComponent::kCurLevelKey), "0", [](const UserDataComponent& u) { return u.Exp_CurLevel(); },
       1},
      {std::string(UserDataComponent::kCurLevelExpKey), "-40",
       [](const UserDataComponent& u) { return u.Exp_CurLevelExp(); }, 0},
      {"Exp_CurLevel_Map_2", "-1", [](const UserDataComponent& u) { return u.Exp_GetCurMapLevel(2); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.stored);
    // Emptied so that the count of one warning below covers this case alone.
    log.lines.clear();
    settings.SetString(c.key, c.stored);
    EXPECT_EQ(c.read(userData), c.expected);
    EXPECT_EQ(c.read(userData), c.expected);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {c.key, c.stored}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one line for one stored value";
  }
}

TEST_F(UserDataTest, GemsStoredBelowZeroShowAsZeroAndAGemAwardCountsFromZero) {
  settings.SetInt(Const::UserData::DIAMOND, -5);
  // Adding to the raw -5 would give 5. The addition starts from the clamped 0, and the event
  // reports 0 as the old value too.
  userData.AddDIAMOND(10);
  EXPECT_EQ(userData.DIAMOND(), 10);
  events.Update();
  EXPECT_EQ(changes, (std::vector<Change>{{static_cast<int>(UserDataType::DIAMOND), 0, 10}}));
}

TEST_F(UserDataTest, ExperienceSettersKeepTheirRanges) {
  userData.SetExp_CurLevel(0);
  userData.SetExp_CurLevelExp(-9);
  EXPECT_EQ(settings.GetInt(UserDataComponent::kCurLevelKey), 1);
  EXPECT_EQ(settings.GetInt(UserDataComponent::kCurLevelExpKey), 0);
  // One more level on top of INT_MAX must stay there and not wrap to a negative level.
  settings.SetInt("Exp_CurLevel_Map_1", INT_MAX);
  userData.Exp_AddCurMapLevel(1);
  EXPECT_EQ(userData.Exp_GetCurMapLevel(1), INT_MAX);
}

TEST_F(UserDataTest, MoneyThatIsNotANumberFallsBackToTheStartMoneyAndSaysSo) {
  ASSERT_TRUE(config.AddConfig("DEFAULT_COINS", "30"));
  settings.SetString(Const::UserData::MONEY, "lots");
  EXPECT_EQ(userData.MONEY(), 30);
  EXPECT_EQ(userData.MONEY(), 30);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"UserData.MONEY", "lots"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // The sum starts from the fallback, 30 + 5, and overwrites the unreadable text.
  userData.AddMONEY(5);
  EXPECT_EQ(userData.MONEY(), 35) << "the next change stores a number again";
}

TEST_F(UserDataTest, ClaimingMoneyAddsItAndAnnouncesTheClaimWithItsStartNumber) {
  userData.SetMONEY(100);
  // Delivers the change made by SetMONEY so that it can be dropped; what is recorded after this
  // comes from the two claims.
  events.Update();
  changes.clear();
  order.clear();

  userData.ClaimMoney(0, true, {1, 2, 3});
  userData.ClaimMoney(50, false, {0, 0, 0});
  events.Update();

  EXPECT_EQ(userData.MONEY(), 150);
  // Kind 1 is money. Claiming 0 still announces a change, from 100 to 100.
  EXPECT_EQ(changes, (std::vector<Change>{{1, 100, 100}, {1, 100, 150}}));
  EXPECT_EQ(order, (std::vector<std::string>{"change", "claim", "change", "claim"}));
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(claims[0].at("StartNum")), 100) << "a claim of 0 is still announced";
  EXPECT_TRUE(std::any_cast<bool>(claims[0].at("ShowFX")));
  EXPECT_EQ(std::any_cast<engine::Vector3>(claims[0].at("SpawnPoint")), engine::Vector3(1, 2, 3));
  // StartNum is the amount before the claim. By the time the event arrives the store already holds
  // 150, so a listener could not get the 100 from MONEY().
  EXPECT_EQ(std::any_cast<int>(claims[1].at("StartNum")), 100);
  EXPECT_FALSE(std::any_cast<bool>(claims[1].at("ShowFX")));
}

TEST_F(UserDataTest, LevelsRepeatThroughTheTable) {
  AddLevels(1, 20);
  // With 20 rows the id is (level - 1) % 20 + 1: level 40 gives 39 % 20 + 1 = 20 and level 57
  // gives 56 % 20 + 1 = 17. Taking 1 off first keeps multiples of 20 on the last row. 0 and -3 are
  // raised to level 1 beforehand.
  const struct {
    int level, levelId;
  } cases[] = {{1, 1}, {20, 20}, {21, 1}, {40, 20}, {41, 1}, {57, 17}, {0, 1}, {-3, 1}};
  for (auto c : cases) {
    userData.SetGAME_LEVEL(c.level);
    EXPECT_EQ(userData.GetCurrentLevelId(), c.levelId) << "level " << c.level;
    EXPECT_GE(userData.GAME_LEVEL(), 1) << "level numbers start at 1";
  }
  userData.SetGAME_LEVEL(21);
  EXPECT_EQ(userData.GetMoneyStyleId(), 101) << "level 21 plays row 1";
  EXPECT_EQ(userData.GetCashAssetName(), "Effect/Cash_101");
}

TEST_F(UserDataTest, WithoutLevelRowsTheLevelNumberIsTheLevelId) {
  userData.SetGAME_LEVEL(33);
  // With no rows there is no count to wrap at, so 33 passes through unchanged; the money style has
  // no row to come from and falls back to 0 with a warning.
  EXPECT_EQ(userData.GetCurrentLevelId(), 33);
  EXPECT_EQ(userData.GetMoneyStyleId(), 0);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"no row 33"}));
}

TEST_F(UserDataTest, LevelNumberIsClampedToTheTableWhenLevelsDoNotRepeat) {
  // The rows start at 3, so the lower limit is the first row's id and not 1.
  AddLevels(3, 12);
  Const::RepeatLevel = false;
  userData.SetGAME_LEVEL(25);
  EXPECT_EQ(userData.GAME_LEVEL(), 12);
  userData.SetGAME_LEVEL(1);
  EXPECT_EQ(userData.GAME_LEVEL(), 3);
  events.Update();
  // Kind 3 is the level. The events carry the clamped numbers, 12 for 25 and 3 for 1. The first
  // old value is the starting level 1, which is not raised to the table's first row.
  EXPECT_EQ(changes, (std::vector<Change>{{3, 1, 12}, {3, 12, 3}}));
  EXPECT_EQ(userData.GetMaxLevel(), 12) << "the largest level ever set stays";
}

TEST_F(UserDataTest, MaxLevelOnlyRises) {
  EXPECT_EQ(userData.GAME_LEVEL(), 1);
  EXPECT_EQ(userData.GetMaxLevel(), 1);
  userData.SetGAME_LEVEL(5);
  userData.SetGAME_LEVEL(2);
  EXPECT_EQ(userData.GAME_LEVEL(), 2);
  EXPECT_EQ(userData.GetMaxLevel(), 5);
}

TEST_F(UserDataTest, ExperienceKeysAndMapLevels) {
  EXPECT_EQ(userData.Exp_CurLevel(), 1);
  EXPECT_EQ(userData.Exp_CurLevelExp(), 0);
  userData.SetExp_CurLevel(4);
  userData.SetExp_CurLevelExp(250);
  userData.Exp_AddCurMapLevel(2);
  userData.Exp_AddCurMapLevel(2);
  userData.Exp_AddCurMapLevel(0);
  // The keys are written out as text because saved progress is found by exactly these names; a
  // renamed key would make a player start over.
  EXPECT_EQ(settings.GetInt("Exp_CurLevel"), 4);
  EXPECT_EQ(settings.GetInt("Exp_CurLevelExp"), 250);
  EXPECT_EQ(settings.GetInt("Exp_CurLevel_Map_2"), 2);
  EXPECT_EQ(userData.Exp_GetCurMapLevel(0), 1);
  // Each map has its own counter, and map 1 was not raised, so it reads as 0.
  EXPECT_EQ(userData.Exp_GetCurMapLevel(1), 0);
  EXPECT_EQ(events.queuedCount(), 0u) << "experience changes are not announced";
}

TEST_F(UserDataTest, ExperienceListsAreTheConfigTextSplitAtCommas) {
  EXPECT_EQ(userData.GetExp_LevelsArray(), (std::vector<int>{800, 900, 1000, 1000, 1000})) << "the default";
  EXPECT_EQ(userData.GetExp_LevelMoney(), (std::vector<int>{30, 40, 50, 60, 70, 80}));
  // The blank before 500 is ignored, and x turns into 0 instead of being left out, so 700 keeps
  // index 3.
  ASSERT_TRUE(config.AddConfig("ExpLevels", "300, 500,x,700"));
  ASSERT_TRUE(config.AddConfig("ExpLevelDiamonds", ""));
  EXPECT_EQ(userData.GetExp_LevelsArray(), (std::vector<int>{300, 500, 0, 700})) << "a bad entry keeps its place";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"'x'", "ExpLevels"}));
  // An empty text gives an empty list, not a list with a single 0 in it.
  EXPECT_TRUE(userData.GetExp_LevelDiamonds().empty());
  EXPECT_EQ(userData.GetPutPeopleExp(), 1);
  EXPECT_EQ(userData.GetUnlockRoomExp(), 0);
}

// A time away and the two amounts GetOfflineBonus() returns for it, first without and then with
// the ad.
struct OfflineCase {
  const char* name;
  minutes away;
  int base;
  int withAd;
};

class OfflineBonusTest : public UserDataTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineBonusTest, PaysWholeUnitsOfTimeAwayUpToTheCap) {
  // One unit is 60 minutes and pays 100. 125 minutes hold 2 whole units, so 200, or 600 with the
  // ad. Two days would pay 48 × 100 = 4800 and are cut to 1000; the ad multiplies after the cut,
  // so 3000 may exceed the cap.
  ASSERT_TRUE(config.AddConfig("OfflineFactor", "60"));
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "100"));
  ASSERT_TRUE(config.AddConfig("OfflineAdBonusMulti", "3"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  // With -300 the exit lies five hours after now, which counts as no time away and not as a
  // negative bonus.
  StoreExitTime(clock.now - GetParam().away);
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(GetParam().base, GetParam().withAd));
}

// The case names become part of the test names, and googletest does not accept blanks there.
INSTANTIATE_TEST_SUITE_P(Minutes, OfflineBonusTest,
                         ::testing::Values(OfflineCase{"JustBack", minutes(0), 0, 0},
                                           OfflineCase{"UnderOneUnit", minutes(59), 0, 0},
                                           OfflineCase{"TwoUnits", minutes(125), 200, 600},
                                           OfflineCase{"TwoDaysHitTheCap", hours(48), 1000, 3000},
                                           OfflineCase{"ClockSetBack", minutes(-300), 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, NoReadableExitTimeMeansNoTimeAwayAndANewDay) {
  EXPECT_EQ(userData.GetOfflineTime(), TestClock::TimePoint::duration::zero());
  EXPECT_TRUE(userData.IsNewDay());

  // The stored form puts the day first, so 18 stands where the month belongs and the text can not
  // be read.
  settings.SetString(Const::UserData::EXIT_TIME, "12/18/2026 10:00:00");
  // With these values each minute away would pay 1, so a bonus of 0 shows that no time was
  // counted.
  ASSERT_TRUE(config.AddConfig("OfflineFactor", "1"));
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "1"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  EXPECT_EQ(userData.GetOfflineTime(), TestClock::TimePoint::duration::zero());
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(0, 0));
  EXPECT_TRUE(userData.IsNewDay());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"12/18/2026 10:00:00"}));
}

// Times the clock can not reach (or could only reach by overflowing its arithmetic) are as
// unreadable as a bad text: a new day and no time away.
TEST_F(UserDataTest, ExitTimesOutsideTheClocksRangeMeanNoTimeAwayAndANewDay) {
  ASSERT_TRUE(config.AddConfig("OfflineFactor", "1"));
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "1"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  // The texts lie on both sides of the accepted range. The 1969 one is a single second before the
  // Unix epoch, and a signed 64-bit count of nanoseconds from that epoch runs out during 2262,
  // just before the last one.
  for (const char* text : {"01/01/0001 00:00:00", "01/01/1600 00:00:00", "31/12/1969 23:59:59", "31/12/9999 23:59:59",
                           "01/01/2263 00:00:00"}) {
    SCOPED_TRACE(text);
    log.lines.clear();
    settings.SetString(Const::UserData::EXIT_TIME, text);
    EXPECT_EQ(userData.GetOfflineTime(), TestClock::TimePoint::duration::zero());
    EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(0, 0));
    EXPECT_TRUE(userData.IsNewDay());
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {text}));
  }
}

TEST_F(UserDataTest, OfflineBonusNeedsAPositiveFactor) {
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "100"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  // OfflineFactor is left unset. It is the length of one paid unit, so without a positive value
  // there is nothing to divide the five hours by, and the answer is no bonus and a warning.
  StoreExitTime(clock.now - hours(5));
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(0, 0));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"OfflineFactor"}));
}

TEST_F(UserDataTest, ANewDayResetsTheRatingCounter) {
  // The stored exit day is taken as written and just the present is moved by the offset. At -13 h
  // now is 23:00 yesterday, the day of the exit 13 hours ago, so no new day. At +13 h now is 01:00
  // tomorrow while the exit at 11:00 stays on today, so a new day.
  const struct {
    const char* name;
    hours beforeNow;  // clock.now is 12:00 UTC
    minutes localOffset;
    bool newDay;
  } cases[] = {
      {"earlier the same day", hours(11), minutes(0), false},
      {"yesterday", hours(13), minutes(0), true},
      {"the day before in UTC, still that day where the player is", hours(13), minutes(-13 * 60), false},
      {"today in UTC, already tomorrow where the player is", hours(1), minutes(13 * 60), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This component has its own local offset but works on the fixture's store, so it reads the
    // exit time and the counter written below.
    UserDataComponent local(settings, config, events, tables, clock.Clock(c.localOffset));
    StoreExitTime(clock.now - c.beforeNow);
    settings.SetInt(Const::UserData::SHOW_RATING_COUNT, 3);
    EXPECT_EQ(local.IsNewDay(), c.newDay);
    // Only a new day sets the counter back to 0; on the same day the 3 stored above must survive.
    local.InitUserSetting();
    EXPECT_EQ(settings.GetInt(Const::UserData::SHOW_RATING_COUNT), c.newDay ? 0 : 3);
  }
}

}  // namespace
