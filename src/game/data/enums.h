#pragma once
// Enumerations shared by several subsystems. Their values are written into saved levels,
// settings keys and data tables: never renumber them.

namespace game {

// Ids of UI forms, each a row of the UI table. 9, 12, 21 and 22 are unused.
enum class UIViews : int {
  GameUIForm = 1,
  SettingDialog = 2,
  StarRateDialog = 3,
  TipsDialog = 4,
  CommonDialog = 5,
  ToastTips = 6,
  GameOverUIForm = 7,
  MenuUIForm = 8,
  OfflineBonusDialog = 10,
  BuffDialog = 11,
  PrivacyDialog = 13,
  DebugDialog = 14,
  TopGuardHireDialog = 15,
  GuardHireDialog = 16,
  RoomUpgradeAdsDialog = 17,
  RatingsDialog = 18,
  ItemsShopDialog = 19,
  ItemsPetShopDialog = 20,
  LevelUpDialog = 23,
  EarnCashDialog = 24,
};

// Kind of a character; followers are counted per kind.
enum class ActType : int {
  Ads = -1,
  None = 0,
  Master = 1,
  HomelessCharacter = 2,
  Participant = 3,
  Recruiter = 4,
  SquidGuard = 5,
  TopGuard = 6,
  Vip = 7,
  UpgradeGuard = 8,
  HomelessBeggar = 9,
};

// One kind of game room per mini-game mode.
enum class GameRoomType : int { A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

enum class AITaskType : int { BusStop = 0, DormEnter = 1, DormExit = 2, GameRoom = 3, Sleep = 4 };

// Colour of a car and of the followers it brings.
enum class CarColorType : int { Green = 0, Blue = 1, Cyan = 2, Orange = 3, Purple = 4, Red = 5, Pink = 6, Yellow = 7 };

// Colour of the clothes a dorm hands out.
enum class DormClothType : int { Green = 0, Blue = 1, Cyan = 2, Orange = 3, Purple = 4, Red = 5 };

enum class BuffOpt : int { Bonus = 0, RevenueBuff = 1, CarCapacityBuff = 2 };

// Kind of tutorial step.
enum class GuideType : int {
  CollectHomeless = 0,
  PutHomelessIntoDorm = 1,
  CollectParticipant = 2,
  PutParticipantIntoGameRoom = 3,
  BuyGuard = 4,
  UnlockTarget = 5,
  CollectMoney = 6,
  UpgradeItem = 7,
};

// Why an ad is shown.
enum class ADTriggerPoint : int {
  CloseUpgradeView = 0,
  CollectMoneyStack = 1,
  PlayerStayIdle = 2,
  OfflineBonus = 3,
  BuffItem = 4,
  Upgrade = 5,
  UseHelper = 6,
  StarterBonus = 7,
  IncomeBonus = 8,
  BuyAdsBusStop = 9,
  UseAdsGuard = 10,
  SendFull = 11,
  TakeFull = 12,
  BuyShopItem = 13,
  BuyAdsHireBld = 14,
  BuyPetShopItem = 15,
  Interval90s = 16,
  MiniGame_Runner = 17,
  LevelUp = 18,
  EarnCash = 19,
};

enum class ADResult : int { Open = 0, Close = 1 };

// Special animation of a character at a place.
enum class ActAnimType : int {
  None = 0,
  Climb = 1,
  Sitting = 2,
  Jump = 3,
  SittingFloor = 4,
  Dressing = 5,
  Idle_LookAround = 6,
  Idle_LookWatch = 7,
};

// Pose of a beggar prop.
enum class BeggarAnim : int {
  DrunkIdle = 0,
  Laying = 1,
  LayingWorried = 2,
  SittingDesperate = 3,
  SittingDrunk = 4,
  SittingOnFloorIdle = 5,
};

}  // namespace game

// The names the game prints and parses these by; kept with the enums so no file sees them as numbers only.
#include "game/util/enum_names.h"
