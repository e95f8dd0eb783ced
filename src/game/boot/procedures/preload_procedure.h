#pragma once
// PreloadProcedure: loads the twelve balance tables, the config and the dictionary, counting
// their completions to drive the loading bar, then starts the day's settings, announces that
// every resource is loaded and waits for the ad services, and on a first launch for the
// player's consent, before the game scene loads.

#include <array>
#include <string_view>

#include "framework/event_pool.h"
#include "framework/procedure.h"
#include "framework/user_data.h"

namespace game {

class PreloadProcedure : public framework::Procedure {
 public:
  static constexpr std::array<std::string_view, 12> kDataTableNames = {
      "UITable",   "LevelTable",        "ColorTable",         "CameraViewTable",
      "CarTable",  "CharacterTable",    "EmployeesShopTable", "UpgradeShopTable",
      "BuffTable", "ShopCategoryTable", "ShopItemTable",      "PetTable"};
  static constexpr std::array<std::string_view, 1> kConfigNames = {"GameConfig"};

  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnUpdate(framework::ProcedureManager& fsm, float elapsed, float realElapsed) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  int totalProgress() const { return totalProgress_; }
  int loadedProgress() const { return loadedProgress_; }
  bool isInit() const { return isInit_; }

 private:
  void CountLoad(const framework::UserData& userData);

  int totalProgress_ = 0;
  int loadedProgress_ = 0;
  bool isInit_ = false;
  framework::EventSubscription tableLoaded_, configLoaded_, dictionaryLoaded_;
};

}  // namespace game
