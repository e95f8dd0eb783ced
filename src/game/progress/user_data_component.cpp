/*
 * Works out the player's progress from the settings store, the config and the level table, and
 * writes changes straight back to the settings. Stored numbers are read through one function that
 * raises them to a floor; money and gem changes go through one step that floors them at 0 and
 * fires the old and stored amounts. Setters that report a change must read the old value before
 * writing, since the settings hold only the latest one. Apart from the public bonus flag, the only
 * state that changes here is the record of bad values already warned about.
 */
#include "game/progress/user_data_component.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/settings_store.h"
#include "framework/text_values.h"
#include "game/data/const.h"
#include "game/data/events/event_data_map.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/data/level_table.h"
#include "game/progress/saturating_add.h"
#include "game/util/exit_time_text.h"

namespace game {

UserDataComponent::UserDataComponent(framework::SettingsStore& settings, const framework::ConfigManager& config,
                                     framework::EventPool& events, const framework::DataTableManager& tables,
                                     GameClock clock)
    : settings_(settings), config_(config), events_(events), tables_(tables), clock_(std::move(clock)) {}

// ---- money and gems ----

int UserDataComponent::StoredInt(std::string_view key, int fallback, int least) const {
  // The fallback passes the same floor as a stored value, so a negative default from the config is
  // also warned about and raised.
  int value = settings_.GetInt(key, fallback);
  if (value >= least) return value;
  // One warning per key and value: repeated reads of -5 warn once, and a later -8 under the same
  // key warns again. The map is mutable because the const getters end up here.
  auto [reported, fresh] = reportedOutOfRange_.try_emplace(std::string(key), value);
  if (fresh || reported->second != value) {
    reported->second = value;
    engine::Log::Warning("Setting '{0}' holds {1}, below its least value {2}; it is read as {2}.", key, value, least);
  }
  return least;
}

int UserDataComponent::MONEY() const { return StoredInt(Const::UserData::MONEY, config_.GetInt("DEFAULT_COINS"), 0); }

void UserDataComponent::SetMONEY(int value) {
  // MONEY() is evaluated as an argument, before StoreAmount writes, so the event carries the
  // amount from before the change.
  StoreAmount(Const::UserData::MONEY, UserDataType::MONEY, MONEY(), value);
}

int UserDataComponent::DIAMOND() const {
  return StoredInt(Const::UserData::DIAMOND, config_.GetInt("DEFAULT_DIAMOND"), 0);
}

void UserDataComponent::SetDIAMOND(int value) {
  StoreAmount(Const::UserData::DIAMOND, UserDataType::DIAMOND, DIAMOND(), value);
}

void UserDataComponent::AddMONEY(int amount) { SetMONEY(SaturatingAdd(MONEY(), amount)); }

void UserDataComponent::AddDIAMOND(int amount) { SetDIAMOND(SaturatingAdd(DIAMOND(), amount)); }

void UserDataComponent::StoreAmount(std::string_view key, UserDataType kind, int oldValue, int value) {
  // The event reports the floored amount, not the one asked for: setting -20 with 30 in store
  // fires (30, 0). It fires even when the amount stays the same.
  int stored = std::max(0, value);
  settings_.SetInt(key, stored);
  events_.Fire(this, UserDataChangedEventArgs::Fill(kind, oldValue, stored));
}

void UserDataComponent::ClaimMoney(int bonus, bool showFx, const engine::Vector3& fxSpawnPos) {
  // Must be read before the money is set, as the claim event needs the starting amount. With 100
  // in store and a bonus of 50, the change event carries (100, 150) and is fired first, then
  // ClaimMoney with "StartNum" 100.
  int startNum = MONEY();
  SetMONEY(SaturatingAdd(startNum, bonus));
  EventDataMap data{{"ShowFX", showFx}, {"SpawnPoint", fxSpawnPos}, {"StartNum", startNum}};
  events_.Fire(this, PlayerEventArgs::Fill(PlayerEventType::ClaimMoney, std::move(data)));
}

// ---- level number ----

int UserDataComponent::GAME_LEVEL() const { return StoredInt(Const::UserData::GAME_LEVEL, 1, 1); }

void UserDataComponent::SetGAME_LEVEL(int value) {
  // Level numbers start at 1: the menu's back arrow on level 1 must not reach a level 0 that no
  // table row plays.
  value = std::max(value, 1);
  // Without repeating levels the number stops at the table's last id: with ids 1 to 20, 25 is
  // stored as 20. With repeating levels 25 is kept, and GetCurrentLevelId maps it to a row.
  if (!Const::RepeatLevel) {
    const auto* levels = tables_.GetDataTable<LevelTable>();
    if (levels && levels->Count() > 0) {
      value = std::clamp(value, levels->GetMinIdDataRow()->Id, levels->GetMaxIdDataRow()->Id);
    } else {
      engine::Log::Warning("The level table has no rows; level {0} is stored as it is.", value);
    }
  }
  int oldValue = GAME_LEVEL();
  settings_.SetInt(Const::UserData::GAME_LEVEL, value);
  events_.Fire(this, UserDataChangedEventArgs::Fill(UserDataType::GAME_LEVEL, oldValue, value));
  // Only ever raises the record: going back from level 7 to level 3 leaves it at 7.
  if (value > GetMaxLevel()) settings_.SetInt(kMaxLevelKey, value);
}

int UserDataComponent::GetMaxLevel() const { return StoredInt(kMaxLevelKey, 1, 1); }

int UserDataComponent::MaxLevelId() const {
  const auto* levels = tables_.GetDataTable<LevelTable>();
  // 0 stands for "no rows"; GetCurrentLevelId tests for it before using the result as a divisor.
  return levels && levels->Count() > 0 ? levels->GetMaxIdDataRow()->Id : 0;
}

int UserDataComponent::GetCurrentLevelId() const {
  int level = GAME_LEVEL();
  int maxId = MaxLevelId();
  // Shifting to a zero base and back keeps the last row reachable: with 20 rows, level 40 gives 39
  // % 20 + 1 = 20, where a plain 40 % 20 would give 0. The result names an existing row only if
  // the table's ids run from 1 without gaps.
  return maxId == 0 ? level : (level - 1) % maxId + 1;
}

int UserDataComponent::GetMoneyStyleId() const {
  int levelId = GetCurrentLevelId();
  const auto* levels = tables_.GetDataTable<LevelTable>();
  const LevelTable* row = levels ? levels->GetDataRow(levelId) : nullptr;
  if (!row) {
    engine::Log::Warning("The level table has no row {0}; money style 0 is used.", levelId);
    return 0;
  }
  return row->MoneyColorId;
}

std::string UserDataComponent::GetCashAssetName() const { return engine::Format("Effect/Cash_{0}", GetMoneyStyleId()); }

// ---- map-level experience ----

int UserDataComponent::Exp_CurLevel() const { return StoredInt(kCurLevelKey, 1, 1); }

void UserDataComponent::SetExp_CurLevel(int value) { settings_.SetInt(kCurLevelKey, std::max(value, 1)); }

int UserDataComponent::Exp_CurLevelExp() const { return StoredInt(kCurLevelExpKey, 0, 0); }

void UserDataComponent::SetExp_CurLevelExp(int value) { settings_.SetInt(kCurLevelExpKey, std::max(value, 0)); }

void UserDataComponent::Exp_AddCurMapLevel(int map) {
  // Each map has its own key, such as "Exp_CurLevel_Map_3" for map 3. The count is read through
  // the floor, so a stored negative count goes to 1.
  settings_.SetInt(engine::Format(kCurMapLevelKey, map), SaturatingAdd(Exp_GetCurMapLevel(map), 1));
}

int UserDataComponent::Exp_GetCurMapLevel(int map) const {
  return StoredInt(engine::Format(kCurMapLevelKey, map), 0, 0);
}

std::vector<int> UserDataComponent::ConfigList(std::string_view name, std::string_view fallback) const {
  std::string text = config_.GetString(name, fallback);
  std::vector<int> values;
  // An empty config value means an empty list; the loop below would add an entry for the empty
  // text.
  if (text.empty()) return values;
  std::string_view rest = text;
  while (true) {
    std::size_t comma = rest.find(',');
    // Without a comma, find gives npos and substr takes the whole rest, so the last entry needs no
    // code of its own. A trailing comma yields one more, empty entry.
    std::string_view part = rest.substr(0, comma);
    int value = 0;
    // A bad entry keeps its place, so the entries after it still belong to their map level.
    if (!framework::TryParseInt(part, value)) {
      engine::Log::Warning("Can not parse '{0}' of the config value '{1}' as a number; using 0.", part, name);
    }
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return values;
}

std::vector<int> UserDataComponent::GetExp_LevelsArray() const {
  return ConfigList("ExpLevels", "800,900,1000,1000,1000");
}

std::vector<int> UserDataComponent::GetExp_LevelTypes() const {
  return ConfigList("ExpLevelTypes", "0,1,0,1,0,1,0,1,0,1,0,1");
}

std::vector<int> UserDataComponent::GetExp_LevelMoney() const {
  return ConfigList("ExpLevelMoney", "30,40,50,60,70,80");
}

std::vector<int> UserDataComponent::GetExp_LevelDiamonds() const {
  return ConfigList("ExpLevelDiamonds", "10,10,10,10,10,10");
}

int UserDataComponent::GetPutPeopleExp() const { return config_.GetInt("Exp_PutPeople", 1); }

int UserDataComponent::GetHirePeopleExp() const { return config_.GetInt("Exp_HirePeople", 0); }

int UserDataComponent::GetUnlockRoomExp() const { return config_.GetInt("Exp_UnlockRoom", 0); }

int UserDataComponent::GetUpgradeRoomExp() const { return config_.GetInt("Exp_UpgradeRoom", 0); }

// ---- time away ----

std::optional<GameClock::TimePoint> UserDataComponent::StoredExitTime() const {
  // Having no exit time is normal and returns without a warning; only text that is present but
  // unreadable is reported.
  if (!settings_.HasSetting(Const::UserData::EXIT_TIME)) return std::nullopt;
  std::string text = settings_.GetString(Const::UserData::EXIT_TIME);
  auto exitTime = ExitTimeText::Parse(text);
  // The time away is now minus this; a time before the clock's epoch could overflow it.
  if (exitTime && exitTime->time_since_epoch() < GameClock::TimePoint::duration::zero()) exitTime.reset();
  if (!exitTime) engine::Log::Warning("Can not read the exit time '{0}'; counted as no time away.", text);
  return exitTime;
}

GameClock::TimePoint::duration UserDataComponent::GetOfflineTime() const {
  auto exitTime = StoredExitTime();
  return exitTime ? clock_.UtcNow() - *exitTime : GameClock::TimePoint::duration::zero();
}

std::pair<int, int> UserDataComponent::GetOfflineBonus() const {
  int factor = config_.GetInt("OfflineFactor");
  // The factor is the number of minutes per reward unit and divides the time away below, so zero
  // or less has to stop here.
  if (factor <= 0) {
    engine::Log::Warning("The config value 'OfflineFactor' is {0}; it must be above 0 for an offline bonus.", factor);
    return {0, 0};
  }
  double minutes = std::chrono::duration<double, std::ratio<60>>(GetOfflineTime()).count();
  // Raising a negative cap to 0 keeps the bounds of the clamp below in order, which std::clamp
  // requires. The lower bound also turns a negative time away into a bonus of 0.
  double cap = std::max(0, config_.GetInt("MaxOfflineBonus"));
  // In doubles, so years away cannot overflow before the cap applies.
  double base = std::clamp(std::floor(minutes / factor) * config_.GetInt("OfflineBonus"), 0.0, cap);
  // The cap applies before the ad multiplier, so the ad amount may exceed it. With factor 10,
  // bonus 5, cap 100 and multiplier 3, 47 minutes give 4 whole units, a base of 20 and 60 with an
  // ad.
  double withAd = base * config_.GetInt("OfflineAdBonusMulti");
  // The second amount is clamped to the int range first, because converting a double outside that
  // range to int is undefined.
  return {static_cast<int>(base), static_cast<int>(std::clamp<double>(withAd, INT_MIN, INT_MAX))};
}

bool UserDataComponent::IsNewDay() const {
  auto exitTime = StoredExitTime();
  if (!exitTime) return true;
  std::chrono::year_month_day exitDate(std::chrono::floor<std::chrono::days>(*exitTime));
  // Any different date counts, so a clock set back to an earlier date also starts a new day.
  return exitDate != clock_.LocalToday();
}

void UserDataComponent::InitUserSetting() {
  // Has to run before a new exit time is stored, or the comparison would see that time instead of
  // the last session's.
  if (IsNewDay()) settings_.SetInt(Const::UserData::SHOW_RATING_COUNT, 0);
}

}  // namespace game
