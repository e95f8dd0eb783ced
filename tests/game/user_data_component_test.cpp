#include "game/progress/user_data_component.h"

#include <gtest/gtest.h>

#include <any>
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
    events.Subscribe<game::UserDataChangedEventArgs>(
        [this](const void*, const game::UserDataChangedEventArgs&) { order.push_back("change"); });
  }
  ~UserDataTest() override { Const::RepeatLevel = true; }

  // Level rows with ids first … last; row i has money style 100 + i.
  void AddLevels(int first, int last) {
    std::string text;
    for (int id = first; id <= last; ++id) {
      text += engine::Format("\t{0}\tLevel {0}\tLevel/Level_{0}\t0\t{1}\n", id, 100 + id);
    }
    auto* table = tables.CreateDataTable<game::LevelTable>();
    ASSERT_TRUE(table->ParseText(text));
  }
  void StoreExitTime(TestClock::TimePoint when) {
    settings.SetString(Const::UserData::EXIT_TIME, game::ExitTimeText::Format(when));
  }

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
  int (UserDataComponent::*get)() const;
  void (UserDataComponent::*set)(int);
};

const Amount kAmounts[] = {
    {"money", Const::UserData::MONEY, "DEFAULT_COINS", UserDataType::MONEY, &UserDataComponent::MONEY,
     &UserDataComponent::SetMONEY},
    {"gems", Const::UserData::DIAMOND, "DEFAULT_DIAMOND", UserDataType::DIAMOND, &UserDataComponent::DIAMOND,
     &UserDataComponent::SetDIAMOND},
};

TEST_F(UserDataTest, AmountsStartAtTheConfigValueAndNeverGoBelowZero) {
  for (const Amount& amount : kAmounts) {
    SCOPED_TRACE(amount.name);
    changes.clear();
    ASSERT_TRUE(config.AddConfig(amount.configDefault, "30"));
    EXPECT_EQ((userData.*amount.get)(), 30) << "nothing stored yet";

    (userData.*amount.set)(45);
    (userData.*amount.set)(-5);
    EXPECT_EQ(settings.GetInt(amount.key, -1), 0);
    events.Update();
    const int kind = static_cast<int>(amount.kind);
    EXPECT_EQ(changes, (std::vector<Change>{{kind, 30, 45}, {kind, 45, 0}}));

    settings.SetInt(amount.key, 7);
    EXPECT_EQ((userData.*amount.get)(), 7) << "every read goes to the store";
  }
}

TEST_F(UserDataTest, ClaimingMoneyAddsItAndAnnouncesTheClaimWithItsStartNumber) {
  userData.SetMONEY(100);
  events.Update();
  changes.clear();
  order.clear();

  userData.ClaimMoney(0, true, {1, 2, 3});
  userData.ClaimMoney(50, false, {0, 0, 0});
  events.Update();

  EXPECT_EQ(userData.MONEY(), 150);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 100, 100}, {1, 100, 150}}));
  EXPECT_EQ(order, (std::vector<std::string>{"change", "claim", "change", "claim"}));
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(claims[0].at("StartNum")), 100) << "a claim of 0 is still announced";
  EXPECT_TRUE(std::any_cast<bool>(claims[0].at("ShowFX")));
  EXPECT_EQ(std::any_cast<engine::Vector3>(claims[0].at("SpawnPoint")), engine::Vector3(1, 2, 3));
  EXPECT_EQ(std::any_cast<int>(claims[1].at("StartNum")), 100);
  EXPECT_FALSE(std::any_cast<bool>(claims[1].at("ShowFX")));
}

TEST_F(UserDataTest, LevelsRepeatThroughTheTable) {
  AddLevels(1, 20);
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
  EXPECT_EQ(userData.GetCurrentLevelId(), 33);
  EXPECT_EQ(userData.GetMoneyStyleId(), 0);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"no row 33"}));
}

TEST_F(UserDataTest, LevelNumberIsClampedToTheTableWhenLevelsDoNotRepeat) {
  AddLevels(3, 12);
  Const::RepeatLevel = false;
  userData.SetGAME_LEVEL(25);
  EXPECT_EQ(userData.GAME_LEVEL(), 12);
  userData.SetGAME_LEVEL(1);
  EXPECT_EQ(userData.GAME_LEVEL(), 3);
  events.Update();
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
  EXPECT_EQ(settings.GetInt("Exp_CurLevel"), 4);
  EXPECT_EQ(settings.GetInt("Exp_CurLevelExp"), 250);
  EXPECT_EQ(settings.GetInt("Exp_CurLevel_Map_2"), 2);
  EXPECT_EQ(userData.Exp_GetCurMapLevel(0), 1);
  EXPECT_EQ(userData.Exp_GetCurMapLevel(1), 0);
  EXPECT_EQ(events.queuedCount(), 0u) << "experience changes are not announced";
}

TEST_F(UserDataTest, ExperienceListsAreTheConfigTextSplitAtCommas) {
  EXPECT_EQ(userData.GetExp_LevelsArray(), (std::vector<int>{800, 900, 1000, 1000, 1000})) << "the default";
  EXPECT_EQ(userData.GetExp_LevelMoney(), (std::vector<int>{30, 40, 50, 60, 70, 80}));
  ASSERT_TRUE(config.AddConfig("ExpLevels", "300, 500,x,700"));
  ASSERT_TRUE(config.AddConfig("ExpLevelDiamonds", ""));
  EXPECT_EQ(userData.GetExp_LevelsArray(), (std::vector<int>{300, 500, 0, 700})) << "a bad entry keeps its place";
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"'x'", "ExpLevels"}));
  EXPECT_TRUE(userData.GetExp_LevelDiamonds().empty());
  EXPECT_EQ(userData.GetPutPeopleExp(), 1);
  EXPECT_EQ(userData.GetUnlockRoomExp(), 0);
}

struct OfflineCase {
  const char* name;
  minutes away;
  int base;
  int withAd;
};

class OfflineBonusTest : public UserDataTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineBonusTest, PaysWholeUnitsOfTimeAwayUpToTheCap) {
  ASSERT_TRUE(config.AddConfig("OfflineFactor", "60"));
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "100"));
  ASSERT_TRUE(config.AddConfig("OfflineAdBonusMulti", "3"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  StoreExitTime(clock.now - GetParam().away);
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(GetParam().base, GetParam().withAd));
}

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

  settings.SetString(Const::UserData::EXIT_TIME, "12/18/2026 10:00:00");
  ASSERT_TRUE(config.AddConfig("OfflineFactor", "1"));
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "1"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  EXPECT_EQ(userData.GetOfflineTime(), TestClock::TimePoint::duration::zero());
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(0, 0));
  EXPECT_TRUE(userData.IsNewDay());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"12/18/2026 10:00:00"}));
}

TEST_F(UserDataTest, OfflineBonusNeedsAPositiveFactor) {
  ASSERT_TRUE(config.AddConfig("OfflineBonus", "100"));
  ASSERT_TRUE(config.AddConfig("MaxOfflineBonus", "1000"));
  StoreExitTime(clock.now - hours(5));
  EXPECT_EQ(userData.GetOfflineBonus(), std::make_pair(0, 0));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"OfflineFactor"}));
}

TEST_F(UserDataTest, ANewDayResetsTheRatingCounter) {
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
    UserDataComponent local(settings, config, events, tables, clock.Clock(c.localOffset));
    StoreExitTime(clock.now - c.beforeNow);
    settings.SetInt(Const::UserData::SHOW_RATING_COUNT, 3);
    EXPECT_EQ(local.IsNewDay(), c.newDay);
    local.InitUserSetting();
    EXPECT_EQ(settings.GetInt(Const::UserData::SHOW_RATING_COUNT), c.newDay ? 0 : 3);
  }
}

}  // namespace
