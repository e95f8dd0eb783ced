#pragma once
// LevelHud: the one door through which the level (its facilities, the player and the guide)
// reaches the heads-up display: experience dots flying into its bar, the points of its panels
// they fly from, the dialogs a facility or a buff pickup opens, the buff slots, the guide's hint
// and the offers the guide's end brings. The HUD registers itself while it is open; before it
// opens and after it closes there is none, and nothing flies or opens.
//
// It decides nothing and keeps nothing of the level: the facilities decide what to award and
// offer, the HUD shows it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/data/enums.h"
#include "game/data/param_map.h"

namespace game {

struct BuffData;

class LevelHud {
 public:
  // The HUD panels whose rows experience flies from.
  enum class Panel { Upgrade, Hire };

  // The open HUD; null while none is open.
  static LevelHud* Open();
  // The HUD calls this with itself when it opens and with null when it closes.
  static void SetOpen(LevelHud* hud);

  // The world position as a point of the HUD's canvas, centred on the screen's middle.
  virtual engine::Vector3 WorldToHud(const engine::Vector3& worldPos) = 0;
  // Where row `index` of the panel stands on the canvas (the panel's list itself when it has
  // fewer rows); nothing without the list.
  virtual std::optional<engine::Vector3> RowPoint(Panel panel, std::size_t index) = 0;
  // `showCount` dots worth `realCount` experience from `hudPos`: a hop of `firstMoveDelay`
  // seconds, `delayOnPos` seconds' pause, then a flight of about `secondMoveDelay` seconds.
  virtual void FlyExpDots(int showCount, int realCount, const engine::Vector3& hudPos, float delayOnPos,
                          float firstMoveDelay, float secondMoveDelay) = 0;
  // `count` dots of the experience of one follower put in, from a point of the level.
  virtual void AddOneExp(const engine::Vector3& worldPos, int count) = 0;
  // Whether the dialog of `viewId` is part of this build.
  virtual bool HasDialog(UIViews viewId) const = 0;
  // Opens the dialog of `viewId` with `parms`; its form id, or -1 when it can not open.
  virtual int ShowDialog(UIViews viewId, ParamMap parms) = 0;
  // Whether a dialog of `viewId` was asked for and has not arrived yet.
  virtual bool IsDialogLoading(UIViews viewId) const = 0;

  // One slot per active buff, in the list's order; none for an empty list.
  virtual void RefreshBuffItems(const std::vector<BuffData>& buffs) = 0;
  // The time left on the slots shown, as the buffs count down.
  virtual void RefreshBuffItemsData(const std::vector<BuffData>& buffs) = 0;

  // The guide's hint on the HUD, with its backing.
  virtual void ShowGuideText(const std::string& text) = 0;
  virtual void HideGuideText() = 0;
  // Offers the one-time starter bonus; nothing once it was offered.
  virtual void ShowStarterBonus() = 0;
  // Shows the subway button once the first guide is done, hides it before.
  virtual void ShowSubwayBtn() = 0;
  // The subway entrance opened early (its ad pad): the countdown stops and reads "READY".
  virtual void StopSubwayTimer() = 0;
  // What runs when the player comes back from the subway's mini-game; the entrance hands it
  // over as the player goes in.
  virtual void SetSubwayReturnAction(std::function<void()> action) = 0;
  // The player is back from the subway's mini-game: the entrance closes, the countdown starts
  // over and the timers the mini-game held go on.
  virtual void ReturnBackFromSubway() = 0;
  // Whether the facility upgrade panel is on screen.
  virtual bool IsUpgradePanelShown() const = 0;
  // Closes the hire panel and the upgrade panel where they are open, before a dialog of the
  // level's own comes up over them.
  virtual void CloseFacilityPanels() = 0;

 protected:
  ~LevelHud() = default;
};

}  // namespace game
