#pragma once
// LevelUpDialog: celebrates an experience level on the current map and hands out its reward
// of money or gems. A star grows with the old level number, flips to the new one and moves up;
// then a pointer swings over a ×2…×5 scale: the player takes the plain reward, or stops the
// pointer and watches a rewarded ad for the reward times the multiplier under it.
//
// It only adds the reward it was opened with ("addType", "addCount"); choosing the reward and
// resuming the experience bar is the HUD's, through "OnHide".

#include <array>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class LevelUpDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "LevelUpDialog";
  static constexpr float kRollAngle = 35;
  static constexpr float kRollSeconds = 2;
  struct Params {
    // "money" or "diamond".
    static constexpr ParamKey<std::string> AddType{"addType"};
    static constexpr ParamKey<int> AddCount{"addCount"};
  };

  // --- layout ---
  engine::Ref<engine::ui::Text> levelStarText, levelTipText;
  engine::Ref<engine::Transform> rollPoint;
  engine::Ref<engine::ui::Button> adsBtn, skipBtn;
  engine::Ref<engine::ui::Text> adsText, skipText;
  engine::Ref<engine::GameObject> moneyImg, diamondImg;
  engine::Ref<engine::ui::Image> maskBg;
  engine::Ref<engine::RectTransform> levelStarImgTrans, levelTipTextTrans;
  std::vector<engine::Ref<engine::RectTransform>> starImgPoints, startTextPoints;
  engine::Ref<engine::GameObject> bottomPanel;
  // Pieces of confetti (its children) that rain over the dialog as it opens.
  engine::Ref<engine::RectTransform> confettiTemplate;

  // --- state ---
  std::string addType = "money";
  int addCount = 1;
  int multi = 1;
  engine::TweenHandle rollTween;
  engine::SequenceHandle starAnimCoro;

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  // The multiplier under a pointer at `angle` degrees.
  static int MultiplierAt(float angle);
  void StartRoll();
  void PauseRoll();
  float rollAngle() const { return rollAngle_; }
  // Puts the pointer at `angle` as the swing would, multiplier and caption included.
  void SetRollAngle(float angle);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The back key takes the plain reward, as the skip button does: nothing earned is lost.
  bool OnBackKey() override;

 private:
  std::string RewardCaption(std::string_view format, int count) const;
  void RefreshAdsText();
  void StartStarAnim();
  void RainConfetti();
  void ShowButton(engine::ui::Button* button, float delay);
  void TakeReward(int count);

  float rollAngle_ = -kRollAngle;
  bool rewarded_ = false;
};

}  // namespace game
