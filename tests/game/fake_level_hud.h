#pragma once
// Stands in for the HUD in world tests: notes what the level hands it (experience dots and the
// rows they fly from, dialogs asked for, the guide's hint, the offers of the guide's end) and
// answers with what the test set up. Register it with LevelHud::SetOpen for the test's length.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/world/buff_data.h"
#include "game/world/level_hud.h"

namespace game_test {

class FakeLevelHud : public game::LevelHud {
 public:
  struct Dots {
    int showCount;
    int realCount;
    engine::Vector3 from;
  };
  struct Dialog {
    game::UIViews view;
    game::ParamMap parms;
  };

  std::vector<Dots> dots;
  std::vector<std::size_t> rowsAsked;
  std::vector<Panel> panelsAsked;
  // The dialogs this HUD may open; ShowDialog answers -1 for the others.
  std::set<game::UIViews> dialogs;
  std::vector<Dialog> shownDialogs;
  std::optional<std::string> guideText;
  int starterBonusShows = 0;
  int subwayButtonShows = 0;
  bool upgradePanelShown = false;
  int panelCloses = 0;
  // The dialogs asked for that are still on their way.
  std::set<game::UIViews> loadingDialogs;
  // The buff list as the slots last showed it, and how often the slots were laid out.
  std::vector<game::BuffData> buffSlots;
  int buffSlotLayouts = 0;
  int subwayTimerStops = 0;
  int subwayReturns = 0;
  // What the subway entrance handed over to run when the player comes back.
  std::function<void()> subwayReturnAction;

  engine::Vector3 WorldToHud(const engine::Vector3& worldPos) override { return worldPos; }
  std::optional<engine::Vector3> RowPoint(Panel panel, std::size_t index) override {
    panelsAsked.push_back(panel);
    rowsAsked.push_back(index);
    return engine::Vector3(100.0f * static_cast<float>(index), 7, 0);
  }
  void FlyExpDots(int showCount, int realCount, const engine::Vector3& hudPos, float, float, float) override {
    dots.push_back({showCount, realCount, hudPos});
  }
  void AddOneExp(const engine::Vector3&, int) override {}
  bool HasDialog(game::UIViews viewId) const override { return dialogs.contains(viewId); }
  int ShowDialog(game::UIViews viewId, game::ParamMap parms) override {
    if (!HasDialog(viewId)) return -1;
    shownDialogs.push_back({viewId, std::move(parms)});
    return static_cast<int>(shownDialogs.size());
  }
  bool IsDialogLoading(game::UIViews viewId) const override { return loadingDialogs.contains(viewId); }
  void RefreshBuffItems(const std::vector<game::BuffData>& buffs) override {
    buffSlots = buffs;
    ++buffSlotLayouts;
  }
  void RefreshBuffItemsData(const std::vector<game::BuffData>& buffs) override { buffSlots = buffs; }
  void ShowGuideText(const std::string& text) override { guideText = text; }
  void HideGuideText() override { guideText.reset(); }
  void ShowStarterBonus() override { ++starterBonusShows; }
  void ShowSubwayBtn() override { ++subwayButtonShows; }
  void StopSubwayTimer() override { ++subwayTimerStops; }
  void SetSubwayReturnAction(std::function<void()> action) override { subwayReturnAction = std::move(action); }
  void ReturnBackFromSubway() override {
    ++subwayReturns;
    if (subwayReturnAction) subwayReturnAction();
  }
  bool IsUpgradePanelShown() const override { return upgradePanelShown; }
  void CloseFacilityPanels() override {
    ++panelCloses;
    upgradePanelShown = false;
  }
};

}  // namespace game_test
