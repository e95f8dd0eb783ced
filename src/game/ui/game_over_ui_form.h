#pragma once
// GameOverUIForm: the end of a level: a won or a lost panel, the player's money, and a reward
// of money to claim, which flies to the money icon and then moves on to the menu. Retrying moves
// on at once. While the reward flies every button is ignored, and a reward is claimed once per
// opening. The game-over procedure opens it and decides the level number.

#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween_handle.h"
#include "engine/ui/text.h"
#include "game/data/param_map.h"
#include "game/ui/ui_form_base.h"

namespace engine {
class GameObject;
}

namespace game {

class GameOverUIForm : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "GameOverUIForm";
  static constexpr int kRewardNum = 10;
  static constexpr int kRewardCoins = 30;
  static constexpr int kLostPanel = 0;
  static constexpr int kWonPanel = 1;

  struct Params {
    static constexpr ParamKey<bool> IsWin{"IsWin"};
  };

  engine::Ref<engine::ui::Text> moneyText;
  // 0 shown when lost, 1 when won.
  std::vector<engine::Ref<engine::GameObject>> panels;
  engine::Ref<engine::ui::Text> rewardNumText;
  // Where the reward's coins fly to.
  engine::Ref<engine::Transform> diamondNode;

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  bool isClaimed() const { return isClaimed_; }
  bool animDoing() const { return animDoing_; }
  bool isWin() const { return isWin_; }
  int rewardNum() const { return rewardNum_; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Claim();
  void ShowMoney(int money);
  static void NextLevel();

  bool isClaimed_ = false;
  bool animDoing_ = false;
  bool isWin_ = false;
  int rewardNum_ = kRewardNum;
  engine::TweenHandle moneyCount_;
};

}  // namespace game
