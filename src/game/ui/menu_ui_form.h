#pragma once
// MenuUIForm: the bar over the level before play: money and gems, the level number and the
// map's name with the arrows that switch between the levels the player has reached (past the
// last map the maps come round again), and the settings and add-money buttons. The menu procedure waits for a
// tap on the level (not on this form's buttons) while this form is on top; the form itself
// only shows progress and reacts to its buttons. It also offers the offline bonus once per
// launch and counts the money up when a bonus is claimed.

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/tween_handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/event_pool.h"
#include "game/ui/ui_form_base.h"

namespace game {

class PlayerEventArgs;
class UserDataChangedEventArgs;

class MenuUIForm : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "MenuUIForm";
  static constexpr int kClaimCoins = 30;

  engine::Ref<engine::ui::Text> moneyText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> nextLevelText;
  engine::Ref<engine::ui::Text> diamondText;
  engine::Ref<engine::ui::Slider> levelProgress;
  engine::Ref<engine::ui::Text> curLvNumText;
  engine::Ref<engine::ui::Text> mapNameText;
  // Each arrow shows only while there is a reached level that way.
  engine::Ref<engine::GameObject> levelPrevButton, levelNextButton;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  // Moves the level number by `dir` within the levels reached (1 to ReachedLevel())
  // and, while the menu procedure runs, shows that level; a step past them does nothing.
  void SwitchLevel(int dir);
  // The name of the map that level `level` plays (levels past the maps come round again): the
  // text of "Map_{0}" with the map's level-table id.
  static std::string MapName(int level);
  // The largest level the arrows may reach.
  static int ReachedLevel();
  // Opens the privacy notice: the menu's link shows it whenever the player asks, accepted or not,
  // so the link never does nothing.
  void ShowPrivacy();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // Before play the back key asks whether to leave the game.
  bool OnBackKey() override;

 private:
  void ShowLevelTexts(int level);
  void ShowMoney(int money);
  void ShowGems(int gems);
  void CheckOfflineBonus();
  void OnUserDataChanged(const UserDataChangedEventArgs& e);
  void OnPlayerEvent(const PlayerEventArgs& e);

  engine::TweenHandle moneyCount_;
};

}  // namespace game
