#pragma once
// The names of the shared enums the game writes or reads as text: group names of the entity,
// UI and sound managers, kinds in prefabs and tables, trigger and event points in analytics.
// Every one goes through engine::EnumNames, so prefabs, logs and analytics agree on one
// spelling: the member's name exactly ("UnRecycle", "MiniGame_Runner"). Enums that only travel
// as numbers have no names here.
//
// Include this header wherever one of these enums is named or reflected: a translation unit
// that reflects such an enum without it would know the enum by number only.

#include "engine/field_visitor.h"
#include "game/data/ad_event_point.h"
#include "game/data/const.h"
#include "game/data/enums.h"

template <>
struct engine::EnumNames<game::Const::EntityGroup> {
  static constexpr EnumEntry entries[] = {{"Default", 0}, {"Effect", 1}, {"Player", 2},   {"Item", 3},
                                          {"Level", 4},   {"Bullet", 5}, {"UnRecycle", 6}};
};

template <>
struct engine::EnumNames<game::Const::UIGroup> {
  static constexpr EnumEntry entries[] = {{"UIForm", 0}, {"Dialog", 1}, {"Tips", 2}};
};

template <>
struct engine::EnumNames<game::Const::SoundGroup> {
  static constexpr EnumEntry entries[] = {{"Sound", 0}, {"Music", 1}, {"Vibrate", 2}, {"Joystick", 3}};
};

template <>
struct engine::EnumNames<game::ActType> {
  static constexpr EnumEntry entries[] = {
      {"Ads", -1},        {"None", 0},         {"Master", 1},        {"HomelessCharacter", 2},
      {"Participant", 3}, {"Recruiter", 4},    {"SquidGuard", 5},    {"TopGuard", 6},
      {"Vip", 7},         {"UpgradeGuard", 8}, {"HomelessBeggar", 9}};
};

template <>
struct engine::EnumNames<game::GuideType> {
  static constexpr EnumEntry entries[] = {
      {"CollectHomeless", 0}, {"PutHomelessIntoDorm", 1}, {"CollectParticipant", 2}, {"PutParticipantIntoGameRoom", 3},
      {"BuyGuard", 4},        {"UnlockTarget", 5},        {"CollectMoney", 6},       {"UpgradeItem", 7}};
};

template <>
struct engine::EnumNames<game::GameRoomType> {
  static constexpr EnumEntry entries[] = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}};
};

template <>
struct engine::EnumNames<game::CarColorType> {
  static constexpr EnumEntry entries[] = {{"Green", 0},  {"Blue", 1}, {"Cyan", 2}, {"Orange", 3},
                                          {"Purple", 4}, {"Red", 5},  {"Pink", 6}, {"Yellow", 7}};
};

template <>
struct engine::EnumNames<game::DormClothType> {
  static constexpr EnumEntry entries[] = {{"Green", 0},  {"Blue", 1},   {"Cyan", 2},
                                          {"Orange", 3}, {"Purple", 4}, {"Red", 5}};
};

template <>
struct engine::EnumNames<game::BuffOpt> {
  static constexpr EnumEntry entries[] = {{"Bonus", 0}, {"RevenueBuff", 1}, {"CarCapacityBuff", 2}};
};

template <>
struct engine::EnumNames<game::ADTriggerPoint> {
  static constexpr EnumEntry entries[] = {
      {"CloseUpgradeView", 0}, {"CollectMoneyStack", 1}, {"PlayerStayIdle", 2}, {"OfflineBonus", 3},
      {"BuffItem", 4},         {"Upgrade", 5},           {"UseHelper", 6},      {"StarterBonus", 7},
      {"IncomeBonus", 8},      {"BuyAdsBusStop", 9},     {"UseAdsGuard", 10},   {"SendFull", 11},
      {"TakeFull", 12},        {"BuyShopItem", 13},      {"BuyAdsHireBld", 14}, {"BuyPetShopItem", 15},
      {"Interval90s", 16},     {"MiniGame_Runner", 17},  {"LevelUp", 18},       {"EarnCash", 19}};
};

// Offer name followed by step name, at 4 x offer + step.
template <>
struct engine::EnumNames<game::ADEventPoint> {
  static constexpr EnumEntry entries[] = {
      {"GuardPop", 0},         {"GuardTap", 1},         {"GuardPlay", 2},         {"GuardSuccess", 3},
      {"HelperPop", 4},        {"HelperTap", 5},        {"HelperPlay", 6},        {"HelperSuccess", 7},
      {"StopPop", 8},          {"StopTap", 9},          {"StopPlay", 10},         {"StopSuccess", 11},
      {"StarterBonusPop", 12}, {"StarterBonusTap", 13}, {"StarterBonusPlay", 14}, {"StarterBonusSuccess", 15},
      {"IncomeBonusPop", 16},  {"IncomeBonusTap", 17},  {"IncomeBonusPlay", 18},  {"IncomeBonusSuccess", 19},
      {"SendFullPop", 20},     {"SendFullTap", 21},     {"SendFullPlay", 22},     {"SendFullSuccess", 23},
      {"TakeFullPop", 24},     {"TakeFullTap", 25},     {"TakeFullPlay", 26},     {"TakeFullSuccess", 27},
      {"StoreItemPop", 28},    {"StoreItemTap", 29},    {"StoreItemPlay", 30},    {"StoreItemSuccess", 31},
      {"HirePop", 32},         {"HireTap", 33},         {"HirePlay", 34},         {"HireSuccess", 35},
      {"PetStoreItemPop", 36}, {"PetStoreItemTap", 37}, {"PetStoreItemPlay", 38}, {"PetStoreItemSuccess", 39}};
};
