#pragma once
// Kinds of the game's events. Player events connect HUD, facilities, characters and level;
// user-data changes announce new money, gems and level numbers; the application event tells
// that every table and config has loaded.

namespace game {

enum class GFEventType : int { ResourceInitialized = 0 };

enum class PlayerEventType : int {
  TriggerShopPanel = 0,        // data: bool, the employees shop panel is now shown
  BuyFollower = 1,             // data: int, employees-shop row chosen
  UpgradeItem = 2,             // data: int, upgrade row paid with money
  TriggerUpgradePanel = 3,     // data: bool, the player entered (true) or left the upgrade zone
  BuyAIPlayer = 4,             // data: the character row of the hired worker
  OnUnlocked = 5,              // sender: the unlocked item
  ExitGame = 6,                // fired synchronously before the exit save
  ClaimMoney = 7,              // data: "ShowFX", "SpawnPoint", "StartNum"
  NotifyFreshUpgradeView = 8,  // data: bool, the upgrade was paid by an ad
  InterstitialAdClose = 9,
  UpgradeByAd = 10,
  UpgradeByDiamond = 11,   // data: int, upgrade row paid with gems
  ChangeShopItem = 12,     // data: int, outfit or vehicle now worn
  RemoveShopItem = 13,     // data: int, shop category taken off
  RemovePetShopItem = 14,  // data: int, pet taken off
  ChangePetShopItem = 15,  // data: int, pet now shown
};

// 6 is unused.
enum class UserDataType : int {
  MONEY = 1,
  ADD_EFFECT = 2,
  GAME_LEVEL = 3,
  AD2MONEY_LV = 4,
  FOLLOWER_NUM_CHANGED = 5,
  DIAMOND = 7,
  EXP_LEVEL = 8,
};

}  // namespace game
