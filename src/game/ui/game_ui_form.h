#pragma once
// GameUIForm: the heads-up display of the running level, open for the whole game procedure.
// It shows money and gems (blinking as they change), the map level and the next one, the
// followers the player leads by kind, the guide's hint, the active buffs, and the experience
// bar that dots fly into from where experience was earned; every full bar is an experience
// level and opens the level-up dialog with its reward. It slides in the upgrade panel of the
// facility whose pad the player stands on and the hire panel of the employee shop. At the left
// edge it offers the timed income bonuses for a rewarded ad: the starter bonus once per
// installation, then the income bonus again and again, one bonus at a time.
//
// It is the level's LevelHud while it is open. It performs no purchase: rows fire player events
// and the facility or shop that sent the panel buys, upgrades, charges and makes its ad offers
// (the gem upgrade's 50 gems excepted). Rows, buff slots and follower labels are the ones its
// layout holds; a list longer than the layout's rows shows as many as there are and says so in
// the log.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/event_pool.h"
#include "game/data/enums.h"
#include "game/ui/bonus_banner.h"
#include "game/ui/seconds_countdown.h"
#include "game/ui/subway_timer.h"
#include "game/ui/ui_form_base.h"
#include "game/world/level_hud.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class PlayerEventArgs;
class UpgradableUnlockable;
class UserDataChangedEventArgs;

class GameUIForm : public UIFormBase, public LevelHud {
 public:
  static constexpr std::string_view kTypeName = "GameUIForm";
  // The HUD opened last, kept after it closes; the level reaches the open one through LevelHud.
  static inline GameUIForm* Instance = nullptr;
  static constexpr int kDiamondUpgradePrice = 50;
  static constexpr int kMaxExpDots = 30;
  // True once the starter offer was shown: it comes once per installation.
  static constexpr const char* kShowStarterBonusKey = "SHOW_STARTER_BONUS";

  // --- layout ---
  engine::Ref<engine::ui::Text> moneyText, diamondText, levelText, nextLevelText;
  engine::Ref<engine::RectTransform> shopPanel, shopContent, upgradePanel, upgradeContent, buffPanel;
  engine::Ref<engine::Transform> shakeScaleTarget, shakeScaleDiamondTarget;
  engine::Ref<engine::RectTransform> followerAmountPanel;
  engine::Ref<engine::ui::Text> guideText;
  // The backing of the guide's hint, shown and hidden with it.
  engine::Ref<engine::GameObject> guidePanel;
  engine::Ref<engine::GameObject> subwayBtnObject;
  engine::Ref<engine::ui::Text> subwayTimeText;
  engine::Ref<engine::ui::Text> expLevelText;
  engine::Ref<engine::ui::Image> expProgressImg, expShineImg;
  engine::Ref<engine::RectTransform> expDotTemplate, diamondTemplate;
  engine::Ref<engine::GameObject> starterBonusBanner, incomeBonusBanner;
  engine::Ref<engine::RectTransform> starterBonusTrans, incomeBonusTrans;

  // --- panels and blink ---
  engine::Ease showPanelEase = engine::Ease::InCubic;
  engine::Ease hidePanelEase = engine::Ease::OutCubic;
  float showPanelSpeed = 1000;
  float hidePanelSpeed = 1000;
  float startScale = 1.1f;
  float endScale = 1;
  float startScaleDuration = 0.1f;
  float endScaleDuration = 0.1f;
  std::vector<ActType> showFollowers{ActType::HomelessCharacter, ActType::Participant, ActType::Recruiter,
                                     ActType::SquidGuard};
  std::vector<engine::Ref<engine::ui::Text>> followerAmountTextArr;

  // --- what the panels show ---
  // The employee shop whose hire panel is open (the sender of its panel event); a sender that is
  // no live shop shows the listed prices.
  const void* targetShop = nullptr;
  engine::Ref<UpgradableUnlockable> curUpgradableItem;
  // The ad-offer key of the upgrade row pressed last: the row a failed purchase offers for an ad.
  std::string lastUpgradeItemKey;
  int playerMoneyShowUpgradeView = 0;

  // --- bonus banners: multipliers, and lengths in seconds ---
  float starterBonus_multiValue = 1.3f;
  int starterBonus_keepTime = 240;
  int starterBonus_showTime = 300;
  float incomeBonus_multiValue = 1.2f;
  int incomeBonus_keepTime = 240;
  int incomeBonus_intervalTime = 60;
  // Seconds left of the starter offer, the starter bonus and the income bonus; 0 when not running.
  int temp_StarterBonusKeeper_Time = 0;
  int temp_StarterBonues_Time = 0;
  int tempIncomeBonusTime = 0;
  // One bonus at a time: the starter and the income bonus both count in `starterCoro`.
  SecondsCountdown starterCoro, starterKeepCoro;

  // --- experience ---
  int growExp = 0;
  int curLevel = 1;
  int curLevelExp = 0;
  int curLevelMax = 500;
  std::vector<int> expLevelArray, expLevelTypes, expLevelMoney, expLevelDiamonds;
  int curMapId = 0;
  bool isAddingExp = false;
  bool isLevelUpDialogShown = false;
  // Canvas units per unit of the fly-in scatter: the scatter is written for a phone canvas a
  // few world units wide, ours is measured in design pixels.
  float flyScatterUnit = 100;
  engine::TweenHandle expGroTween, shineBarTween;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnClose(bool isShutdown, const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  // --- guide ---
  void ShowGuideText(const std::string& desText) override;
  void HideGuideText() override;
  bool IsUpgradePanelShown() const override;

  // --- bonus banners and timers ---
  void ShowStarterBonus() override;
  void ShowSubwayBtn() override;
  void StopSubwayTimer() override;
  void SetSubwayReturnAction(std::function<void()> action) override { subwayReturnAction = std::move(action); }
  void ReturnBackFromSubway() override;
  const SubwayTimer& subwayTimer() const { return subwayTimer_; }
  // Set by the subway entrance as the player goes in; run once when he comes back.
  std::function<void()> subwayReturnAction;
  void BeginStarterBonusTimer();
  void ShowIncomeBonus();
  void BeginIncomeBonusTimer();
  const BonusBanner& starterBanner() const { return starterBanner_; }
  const BonusBanner& incomeBanner() const { return incomeBanner_; }

  // --- bars ---
  void SetLevelNumText(int id);
  void RefreshMoneyText();
  void RefreshDiamondText();
  void RefreshFollowerAmount(const std::map<ActType, int>& counts);
  // What the player leads now, by the kinds the pills count; nothing without a player.
  std::map<ActType, int> PlayerFollowerCounts() const;
  // Buff slots arrive with the buffs; until then every slot stays hidden.
  void HideBuffItems();
  // --- buff slots (game_ui_form_buffs.cpp) ---
  // Slot i shows buff i: its icon, "X" and its Amount, the share of time left and the seconds.
  void RefreshBuffItems(const std::vector<BuffData>& buffs) override;
  void RefreshBuffItemsData(const std::vector<BuffData>& buffs) override;
  bool IsDialogLoading(UIViews viewId) const override;

  // --- panels ---
  void ShowShopPanel();
  void HideShopPanel(bool anim);
  void ShowUpgradePanel();
  void HideUpgradePanel(bool anim);
  void RefreshShopView();
  // Fills the upgrade rows of `curUpgradableItem`; true when a row offers a free upgrade for an ad.
  // Right after a level bought for an ad the offer shows without waiting for the next ad.
  bool RefreshUpgradeView(bool afterAdUpgrade = false);
  void OnClickShopItem(int id);
  void OnClickUpgradeShopItem(int id);
  void UpgradeByDiamond(int id);

  // --- experience and fly-ins ---
  void InitExpLevel();
  engine::Vector3 WorldToHud(const engine::Vector3& worldPos) override;
  void AddOneExp(const engine::Vector3& worldPos, int count) override;
  engine::SequenceHandle AddExpDot(int showCount, int realCount, const engine::Vector3& pos, float delayOnPos,
                                   engine::Transform* parent, float firstMoveDelay, float secondMoveDelay,
                                   bool setEase);
  void AddExp(int add);
  engine::SequenceHandle AddDiamond(int showCount, int realCount, const engine::Vector3& pos, float delayOnPos,
                                    engine::Transform* parent, float firstMoveDelay, float secondMoveDelay,
                                    bool setEase);
  void AddDiamonds(int count);
  void ClickDebugStar();
  // Experience that fills level `level`.
  int LevelMax(int level) const;
  // The reward kind index of the `mapLevel`-th level gained on a map.
  static int RewardKindIndex(int mapLevel, int kinds);

  // --- LevelHud ---
  std::optional<engine::Vector3> RowPoint(Panel panel, std::size_t index) override;
  void FlyExpDots(int showCount, int realCount, const engine::Vector3& hudPos, float delayOnPos, float firstMoveDelay,
                  float secondMoveDelay) override;
  bool HasDialog(UIViews viewId) const override;
  int ShowDialog(UIViews viewId, ParamMap parms) override;
  void CloseFacilityPanels() override;

  void Reflect(engine::FieldVisitor& v) override;
  ~GameUIForm() override;

 protected:
  // In play the back key folds away an open panel first; with none open it asks whether to
  // leave the game.
  bool OnBackKey() override;

 private:
  // What differs between the experience dots and the gems that fly in: what flies, how far it
  // scatters around the start (in scatter units, from a point of the unit circle), how long its
  // hop lasts, when it leaves for the counter, and what each arrival adds.
  struct Flight {
    engine::RectTransform* flyTemplate;
    engine::Vector2 (*scatter)(engine::Vector2 unitCirclePoint);
    float hop;
    float leave;
    std::function<void(int count)> arrive;
  };

  // --- bonus banners ---
  // On open: the banners start hidden, then a bonus cut short by the HUD's last close goes on,
  // or the income offer comes once the first guide is done.
  void OpenBonusBanners();
  // On close: no countdown runs on, and the level keeps no bonus nobody counts down.
  void CloseBonusBanners();
  // True when the button was one of the banners'.
  bool OnBonusButtonClick(const std::string& btId);
  void BeginStarterOfferTimer();
  void StartBonusCountdown(BonusBanner& banner, float multi, int& seconds, int fullLength,
                           std::function<void()> afterEnd);
  void OnIncomeBonusEnded();
  // After the subway's mini-game: the bonus countdowns it held go on, and the income offer
  // comes back a while later when nothing of the starter offer is pending.
  void BeginOtherTimer();

  void OnUserDataChanged(const UserDataChangedEventArgs& e);
  void OnPlayerEvent(const void* sender, const PlayerEventArgs& e);
  void SlideIn(engine::RectTransform& panel);
  void SlideOut(engine::RectTransform& panel, bool anim, std::function<void()> onHidden);
  // After a level bought with money, the row pressed last offers its next level for an ad when
  // the facility allows it; the panel's shown rows only.
  void OfferAdOnPressedRow();
  void FillUpgradeRow(engine::GameObject& row, int index, bool afterAdUpgrade, bool& hasAdBt);
  engine::SequenceHandle FlyIn(const Flight& flight, int showCount, int realCount, const engine::Vector3& pos,
                               engine::Transform* parent, float secondMoveDelay, bool setEase);
  void StartExpGrow();
  void ApplyGrow();
  void ShowFill();
  void ShowLevelUpDialog();
  void ResumeAfterLevelUp();
  engine::RectTransform* HudRoot();
  engine::RectTransform* CopyOf(const engine::RectTransform& flyTemplate, engine::Transform& parent);

  int lastGrow_ = 0;
  BonusBanner starterBanner_, incomeBanner_;
  SubwayTimer subwayTimer_;
  engine::DelayedCallHandle incomeOfferCall_;
  // The upgrade line icon each row last asked for, by the row's instance id.
  std::map<int, std::string> rowIcons_;
  // The whole seconds each buff slot shows, so a slot's label changes once a second.
  std::vector<int> buffSlotSeconds_;
  int shownBuffSlots_ = 0;
  void FillBuffSlotTime(engine::Transform& slot, std::size_t index, const BuffData& buff);
};

}  // namespace game
