#pragma once
// UserDataComponent: the one way the game reads and changes the player's progress: money,
// gems, the level number, map-level experience, the offline bonus and the daily reset. It keeps
// no copies: every value is read from and written to the settings store on each access, so a
// value is current the moment it is set and reaches the file with the store's next save (the
// store saves on pause, quit and level records, never here). Changes of money, gems and level
// number are fired as UserDataChangedEventArgs; listeners hear them after the setter returned.
//
// The store does not save, does not pay rewards of its own and does not decide what a map level
// gives (the experience bar and the level-up dialog read the lists). Main thread only.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "game/data/event_types.h"
#include "game/util/game_clock.h"

namespace framework {
class ConfigManager;
class DataTableManager;
class EventPool;
class SettingsStore;
}  // namespace framework

namespace game {

class UserDataComponent {
 public:
  static constexpr std::string_view kMaxLevelKey = "GAME_MAX_LEVEL";
  static constexpr std::string_view kCurLevelKey = "Exp_CurLevel";
  static constexpr std::string_view kCurLevelExpKey = "Exp_CurLevelExp";
  static constexpr std::string_view kCurMapLevelKey = "Exp_CurLevel_Map_{0}";

  UserDataComponent(framework::SettingsStore& settings, const framework::ConfigManager& config,
                    framework::EventPool& events, const framework::DataTableManager& tables,
                    GameClock clock = GameClock());

  // Set at launch and cleared by the menu when it offers the bonus, so it comes once per launch.
  bool OfflineBonusTrigger = false;

  // --- money and gems: never below 0, also when read; each set fires a change (old, stored) ---
  int MONEY() const;
  void SetMONEY(int value);
  int DIAMOND() const;
  void SetDIAMOND(int value);
  // Add (or, negative, take away) without overflowing: the sum stops at the largest int.
  void AddMONEY(int amount);
  void AddDIAMOND(int amount);
  // Adds `bonus` like AddMONEY and fires ClaimMoney with "ShowFX", "SpawnPoint" and "StartNum" (the money
  // before the claim), even for a bonus of 0, so the menu can show the claim.
  void ClaimMoney(int bonus, bool showFx, const engine::Vector3& fxSpawnPos);
  static int GetMultiReward(int coins, int multi) { return coins * multi; }

  // --- level number (from 1; a stored number below 1 reads as 1) ---
  int GAME_LEVEL() const;
  // Clamped to the level table's ids unless levels repeat; fires a change and raises the
  // largest level ever set.
  void SetGAME_LEVEL(int value);
  int GetMaxLevel() const;
  // The level-table row the level number plays: levels repeat through the table once it is
  // exhausted (21 of 20 rows plays row 1). The level number itself when the table has no rows.
  int GetCurrentLevelId() const;
  // The current level's money model and colour; 0 (warned) without a row for the level.
  int GetMoneyStyleId() const;
  // "Effect/Cash_{0}" with the money style id: the money bundle of the level.
  std::string GetCashAssetName() const;

  // --- map-level experience (no events): map levels from 1, experience and map counts from 0 ---
  int Exp_CurLevel() const;
  void SetExp_CurLevel(int value);
  int Exp_CurLevelExp() const;
  void SetExp_CurLevelExp(int value);
  void Exp_AddCurMapLevel(int map);
  int Exp_GetCurMapLevel(int map) const;
  std::vector<int> GetExp_LevelsArray() const;
  std::vector<int> GetExp_LevelTypes() const;
  std::vector<int> GetExp_LevelMoney() const;
  std::vector<int> GetExp_LevelDiamonds() const;
  int GetPutPeopleExp() const;
  int GetHirePeopleExp() const;
  int GetUnlockRoomExp() const;
  int GetUpgradeRoomExp() const;

  // --- time away ---
  // Now minus the stored exit time; zero when none is stored or it cannot be read (a time
  // before 1970 counts as unreadable: no exit was ever written then). Negative when the clock
  // was set back since.
  GameClock::TimePoint::duration GetOfflineTime() const;
  // (base, with an ad): whole reward units of time away times the money per unit, capped, and
  // that times the ad multiplier.
  std::pair<int, int> GetOfflineBonus() const;
  // True without a readable exit time, or when its date is not today's local date.
  bool IsNewDay() const;
  // Once per launch after the preload: a new day resets the daily rating counter.
  void InitUserSetting();

 private:
  void StoreAmount(std::string_view key, UserDataType kind, int oldValue, int value);
  // The stored int, raised to `least` when below it (what the setters would have stored); such
  // a value is warned once with its key.
  int StoredInt(std::string_view key, int fallback, int least) const;
  std::vector<int> ConfigList(std::string_view name, std::string_view fallback) const;
  int MaxLevelId() const;
  // Warns about a stored text that cannot be read.
  std::optional<GameClock::TimePoint> StoredExitTime() const;

  framework::SettingsStore& settings_;
  const framework::ConfigManager& config_;
  framework::EventPool& events_;
  const framework::DataTableManager& tables_;
  GameClock clock_;
  // The out-of-range value last warned about, by key.
  mutable std::map<std::string, int, std::less<>> reportedOutOfRange_;
};

}  // namespace game
