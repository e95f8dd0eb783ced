/*
 * Drives the level's display from events: opening subscribes to user data and player events and
 * fills the bars once, and later changes arrive through the two event handlers. Player events also
 * record which shop or facility is meant and slide its panel in or out. The two panels share one
 * pair of slide routines, and the banner ad gives way while a panel is up and returns when its
 * slide out ends. The form registers itself as the open LevelHud and withdraws on close or
 * destruction.
 */
#include "game/ui/game_ui_form.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/resource_manager.h"
#include "framework/settings_store.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/data/events/player_event_args.h"
#include "game/data/events/user_data_changed_event_args.h"
#include "game/data/level_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/leave_game_prompt.h"
#include "game/ui/top_bar.h"
#include "game/ui/ui_extension.h"
#include "game/util/transform_extension.h"
#include "game/util/valuer.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

namespace {

constexpr float kDiamondBlinkScale = 1.05f;
// Extra distance below the panel's own height when it is folded away: a panel 400 high rests at y
// = -410.
constexpr float kHiddenPanelGap = 10;
// A follower pill whose kind the player has none of is shown faded: its icon still says what it
// counts, and the pills he has stand out.
constexpr float kEmptyPillAlpha = 0.45f;

// The pill a follower count is drawn on.
engine::ui::CanvasGroup* PillOf(engine::ui::Text& label) {
  // Null when the label has no parent or the parent has no canvas group; OnInit adds the missing
  // groups for the follower labels it collects.
  engine::GameObject* pill = label.gameObject().parent();
  return pill ? pill->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
  // Unchanged text is not set again, so callers can refresh as often as they like without touching
  // the label.
  if (engine::ui::Text* shown = label.get(); shown && shown->text != text) shown->SetText(std::move(text));
}

void Blink(engine::Transform* target, float inScale, float outScale, float inSeconds, float outSeconds) {
  // A target that is already being tweened is left alone, so a burst of changes does not stack
  // blinks on top of each other.
  if (!target || target->world().tweens().IsTweening(*target)) return;
  TransformExtension::DoBlinkScale(*target, engine::Vector3(inScale), engine::Vector3(outScale), inSeconds, outSeconds,
                                   {}, target);
}

}  // namespace

void GameUIForm::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  // The list is rebuilt from the layout, so running this again does not leave duplicate labels.
  followerAmountTextArr.clear();
  if (engine::RectTransform* panel = followerAmountPanel.get()) {
    for (engine::ui::Text* label : panel->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
      // Rich text marks the labels that carry a count, since the count is written with a sprite
      // tag. Their order in the layout matters: label i shows the kind at showFollowers[i].
      if (!label->richText) continue;
      followerAmountTextArr.emplace_back(label);
      engine::GameObject* pill = label->gameObject().parent();
      // RefreshFollowerAmount fades a pill through this component, so it must exist before the
      // first refresh.
      if (pill && !pill->GetComponent<engine::ui::CanvasGroup>()) pill->AddComponent<engine::ui::CanvasGroup>();
    }
  }
}

void GameUIForm::OnOpen(const framework::UserData& userData) {
  Instance = this;
  LevelHud::SetOpen(this);
  UIFormBase::OnOpen(userData);
  KeepWhileOpen(GF::Event->Subscribe<UserDataChangedEventArgs>(
      [this](const void*, const UserDataChangedEventArgs& e) { OnUserDataChanged(e); }));
  KeepWhileOpen(GF::Event->Subscribe<PlayerEventArgs>(
      [this](const void* sender, const PlayerEventArgs& e) { OnPlayerEvent(sender, e); }));
  SetLevelNumText(GF::UserData->GAME_LEVEL());
  RefreshMoneyText();
  RefreshDiamondText();
  HideBuffItems();
  // Folded without animation, which skips the banner call at the end of a slide; the banner is
  // therefore requested separately further down.
  HideShopPanel(false);
  HideUpgradePanel(false);
  HideGuideText();
  // The counts are read from the player here because the change event brings them only when they
  // next change.
  RefreshFollowerAmount(PlayerFollowerCounts());
  if (engine::GameObject* icon = moneyText ? moneyText->gameObject().parent()->Find("UsdIcon") : nullptr) {
    if (auto* label = icon->GetComponent<engine::ui::Text>()) {
      label->SetText(TopBar::CashIcon());
    }
  }
  HudAds::ShowBannerAd();
  subwayTimer_.Bind(world(), *this, subwayTimeText.get());
  ShowSubwayBtn();
  InitExpLevel();
  OpenBonusBanners();
}

void GameUIForm::OnClose(bool isShutdown, const framework::UserData& userData) {
  CloseBonusBanners();
  subwayTimer_.Halt();
  // Another HUD may have registered in the meantime, and its registration must survive this close.
  // Instance is left as it is.
  if (LevelHud::Open() == this) LevelHud::SetOpen(nullptr);
  UIFormBase::OnClose(isShutdown, userData);
}

void GameUIForm::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  // The top bar is asked first, then the bonus banners; the first to claim the id ends the
  // handling.
  if (TopBar::OnButtonClick(btId) || OnBonusButtonClick(btId)) return;
  if (btId == "DebugDialog") {
    if (Const::IsDebug) UIExtension::ShowDialog(UIViews::DebugDialog);
  } else if (btId == "DebugStar") {
    ClickDebugStar();
  }
}

// --- guide ---

void GameUIForm::ShowGuideText(const std::string& desText) {
  SetLabel(guideText, desText);
  if (engine::ui::Text* label = guideText.get()) label->gameObject().SetActive(true);
  if (engine::GameObject* panel = guidePanel.get()) panel->SetActive(true);
}

void GameUIForm::HideGuideText() {
  if (engine::ui::Text* label = guideText.get()) label->gameObject().SetActive(false);
  if (engine::GameObject* panel = guidePanel.get()) panel->SetActive(false);
}

// One press deals with one thing, the upgrade panel before the shop. A panel still sliding out
// counts as open, so a press during the slide starts the slide out again rather than asking to
// leave. The result is true on every path.
bool GameUIForm::OnBackKey() {
  if (IsUpgradePanelShown()) {
    HideUpgradePanel(true);
  } else if (engine::RectTransform* shop = shopPanel.get(); shop && shop->gameObject().activeSelf()) {
    HideShopPanel(true);
  } else {
    LeaveGamePrompt::Ask();
  }
  return true;
}

// Goes by the active flag, which is cleared at the end of a slide out, so the panel counts as
// shown until then.
bool GameUIForm::IsUpgradePanelShown() const {
  const engine::RectTransform* panel = upgradePanel.get();
  return panel && panel->gameObject().activeSelf();
}

// --- bars ---

void GameUIForm::SetLevelNumText(int id) {
  SetLabel(levelText, engine::Format("{0}", id));
  SetLabel(nextLevelText, engine::Format("{0}", TopBar::NextLevel(id)));
}

void GameUIForm::RefreshMoneyText() {
  SetLabel(moneyText, Valuer::ToCoins(GF::UserData->MONEY()));
  // Blinks even when the label's text did not change, for instance on opening.
  Blink(shakeScaleTarget.get(), startScale, endScale, startScaleDuration, endScaleDuration);
}

void GameUIForm::RefreshDiamondText() {
  SetLabel(diamondText, Valuer::ToCoins(GF::UserData->DIAMOND()));
  Blink(shakeScaleDiamondTarget.get(), kDiamondBlinkScale, endScale, startScaleDuration, endScaleDuration);
}

void GameUIForm::RefreshFollowerAmount(const std::map<ActType, int>& counts) {
  // The shorter list decides: with four kinds and three labels, the fourth kind is not shown.
  std::size_t shown = std::min(followerAmountTextArr.size(), showFollowers.size());
  for (std::size_t i = 0; i < shown; ++i) {
    auto it = counts.find(showFollowers[i]);
    // A kind missing from the map counts as none, so an empty map sets the shown labels to 0 and
    // fades their pills.
    int count = it == counts.end() ? 0 : it->second;
    SetLabel(followerAmountTextArr[i],
             engine::Format("<sprite name={0}> {1}", engine::EnumName(showFollowers[i]), count));
    engine::ui::Text* label = followerAmountTextArr[i].get();
    if (engine::ui::CanvasGroup* pill = label ? PillOf(*label) : nullptr)
      pill->alpha = count == 0 ? kEmptyPillAlpha : 1;
  }
}

std::map<ActType, int> GameUIForm::PlayerFollowerCounts() const {
  std::map<ActType, int> counts;
  const PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  if (!player) return counts;
  // Kinds with no followers are entered too, with the count the player reports.
  for (ActType kind : showFollowers) counts[kind] = player->GetFollowerCount(kind);
  return counts;
}

void GameUIForm::HideBuffItems() {
  engine::RectTransform* panel = buffPanel.get();
  // Reset before the null check, so the count is right even in a layout without a buff panel.
  shownBuffSlots_ = 0;
  if (!panel) return;
  for (int i = 0; i < panel->childCount(); ++i) panel->GetChild(i)->gameObject().SetActive(false);
}

// --- panels ---

void GameUIForm::SlideIn(engine::RectTransform& panel) {
  engine::GameObject& object = panel.gameObject();
  if (object.activeSelf()) return;
  object.SetActive(true);
  // An earlier tween on the panel would fight this one over its position.
  world().tweens().Kill(panel);
  float y = panel.anchoredPosition().y;
  // The open position is y = 0, so the distance is the current |y|: from -410 at speed 1000 the
  // slide takes 0.41 s.
  world().tweens().AnchorPosY(panel, 0, std::abs(y) / showPanelSpeed).SetEase(showPanelEase).SetTarget(panel);
}

void GameUIForm::SlideOut(engine::RectTransform& panel, bool anim, std::function<void()> onHidden) {
  engine::GameObject& object = panel.gameObject();
  if (!object.activeSelf()) return;
  // Folding may begin while the panel is still sliding in; that tween has to stop first, or both
  // would move the panel.
  world().tweens().Kill(panel);
  float height = panel.rect().height;
  float hiddenY = -kHiddenPanelGap - height;
  if (!anim) {
    panel.SetAnchoredPosition({panel.anchoredPosition().x, hiddenY});
    object.SetActive(false);
    // The instant path ends here: neither the banner call nor onHidden runs, unlike after an
    // animated slide.
    return;
  }
  // The panel may be destroyed before the slide ends, so the completion step holds a Ref and tests
  // it instead of keeping the bare reference.
  engine::Ref<engine::RectTransform> sliding(&panel);
  // Time follows the part still in view: a panel 400 high takes 0.4 s from y = 0 but 0.3 s from y
  // = -100 at speed 1000. The gap is not counted.
  float seconds = std::abs(height + panel.anchoredPosition().y) / hidePanelSpeed;
  world()
      .tweens()
      .AnchorPosY(panel, hiddenY, seconds)
      .SetEase(hidePanelEase)
      .SetTarget(panel)
      .OnComplete([sliding, onHidden = std::move(onHidden)] {
        if (!sliding) return;
        sliding->gameObject().SetActive(false);
        // Showing either panel hides the banner, so it comes back once the panel is out of view.
        HudAds::ShowBannerAd();
        if (onHidden) onHidden();
      });
}

void GameUIForm::ShowShopPanel() {
  if (engine::RectTransform* panel = shopPanel.get()) SlideIn(*panel);
  RefreshShopView();
  HudAds::HideBannerAd();
}

void GameUIForm::HideShopPanel(bool anim) {
  if (engine::RectTransform* panel = shopPanel.get()) SlideOut(*panel, anim, {});
}

void GameUIForm::ShowUpgradePanel() {
  // During the first level's guide the panel waits for the guide's last step.
  const GuideManager* guide = LevelEntity::Instance ? LevelEntity::Instance->Guide() : nullptr;
  // Before the first guide is finished, the panel opens only when a guide is running its steps and
  // has reached the last one. A missing level or guide counts as not there yet.
  if (!LevelEntity::FirstGuideFinished() && !(guide && guide->IsDoingSteps() && guide->IsLastStep())) return;
  engine::RectTransform* panel = upgradePanel.get();
  // Leaving early for a panel already up keeps the balance remembered from its opening, which
  // HideUpgradePanel compares against, and avoids sending the ad event twice.
  if (!panel || panel->gameObject().activeSelf()) return;
  playerMoneyShowUpgradeView = GF::UserData->MONEY();
  SlideIn(*panel);
  // The refill reports whether a row offers an ad; the event below is sent for that, once per
  // opening and not on later refills.
  bool hasAdBt = RefreshUpgradeView();
  HudAds::HideBannerAd();
  if (hasAdBt) {
    HudAds::SendEvent("Ads", {{"Videos", engine::Format("Pop_{0}", engine::EnumName(ADTriggerPoint::Upgrade))}});
  }
}

void GameUIForm::HideUpgradePanel(bool anim) {
  engine::RectTransform* panel = upgradePanel.get();
  if (!panel) return;
  // Runs after the slide, and only for an animated one. Opened at 500 and closed at 300, the panel
  // tries an interstitial; closed at 500 again, it does not. A gain counts as a change too.
  SlideOut(*panel, anim, [this] {
    if (GF::UserData->MONEY() != playerMoneyShowUpgradeView) {
      HudAds::TryTriggerInterAd(ADTriggerPoint::CloseUpgradeView);
    }
  });
}

// --- events ---

void GameUIForm::OnUserDataChanged(const UserDataChangedEventArgs& e) {
  if (e.Is(UserDataType::MONEY)) {
    RefreshMoneyText();
    RefreshShopView();
    RefreshUpgradeView();
  } else if (e.Is(UserDataType::FOLLOWER_NUM_CHANGED)) {
    // The payload may not be a map of counts; the labels then keep what they show.
    if (const auto* counts = e.New<std::map<ActType, int>>()) RefreshFollowerAmount(*counts);
  } else if (e.Is(UserDataType::DIAMOND)) {
    RefreshDiamondText();
  }
}

void GameUIForm::OnPlayerEvent(const void* sender, const PlayerEventArgs& e) {
  // Null when the event carries no bool, and each branch below then ignores the event.
  const bool* on = e.Data<bool>();
  if (e.Is(PlayerEventType::TriggerShopPanel) && on) {
    if (*on) {
      // Set before the panel is shown, because showing it fills the rows for this shop.
      targetShop = sender;
      ShowShopPanel();
    } else {
      HideShopPanel(true);
      targetShop = nullptr;
    }
  } else if (e.Is(PlayerEventType::TriggerUpgradePanel) && on) {
    if (*on) {
      // Only upgradable facilities send this event, always about themselves.
      curUpgradableItem =
          engine::Ref<UpgradableUnlockable>(static_cast<UpgradableUnlockable*>(const_cast<void*>(sender)));
      // The item must be in place first, as the refill inside reads it. It stays set even when the
      // guide holds the panel back.
      ShowUpgradePanel();
    } else {
      HideUpgradePanel(true);
      curUpgradableItem = {};
    }
  } else if (e.Is(PlayerEventType::NotifyFreshUpgradeView) && on) {
    // Here the flag does not mean open or closed: it tells whether the upgrade was bought with an
    // ad.
    const bool byAd = *on;
    // The offer is made before the rows are refilled, so the refill below can take it into
    // account.
    if (!byAd) OfferAdOnPressedRow();
    RefreshUpgradeView(byAd);
  }
}

// --- LevelHud ---

bool GameUIForm::HasDialog(UIViews viewId) const {
  std::string dialog = UIExtension::GetUIFormAssetName(viewId);
  // A view without an asset name counts as missing, and the resource manager is not asked about
  // it.
  return !dialog.empty() && GF::Resource->HasAsset(dialog);
}

// A dialog missing from this build fails only as it loads, after its id was handed out; the
// caller must hear at once that it will never open, or what waits for its close waits for ever.
int GameUIForm::ShowDialog(UIViews viewId, ParamMap parms) {
  if (!HasDialog(viewId)) return -1;
  return UIExtension::ShowDialog(viewId, std::move(parms));
}

void GameUIForm::CloseFacilityPanels() {
  const engine::RectTransform* shop = shopPanel.get();
  // Tested separately from the upgrade panel, since both can be open; each slides out with
  // animation.
  if (shop && shop->gameObject().activeSelf()) HideShopPanel(true);
  if (IsUpgradePanelShown()) HideUpgradePanel(true);
}

GameUIForm::~GameUIForm() {
  if (LevelHud::Open() == this) LevelHud::SetOpen(nullptr);
  // OnClose leaves this pointer set, so it is cleared here before it can dangle. A newer HUD's
  // pointer is not touched.
  if (Instance == this) Instance = nullptr;
}

// Lists the layout and tuning values by name. The two panel eases and the running state are not
// among them, and neither is followerAmountTextArr, which OnInit rebuilds from
// followerAmountPanel.
void GameUIForm::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("moneyText", moneyText);
  v.Field("diamondText", diamondText);
  v.Field("levelText", levelText);
  v.Field("nextLevelText", nextLevelText);
  v.Field("shopPanel", shopPanel);
  v.Field("shopContent", shopContent);
  v.Field("upgradePanel", upgradePanel);
  v.Field("upgradeContent", upgradeContent);
  v.Field("buffPanel", buffPanel);
  v.Field("showPanelSpeed", showPanelSpeed);
  v.Field("hidePanelSpeed", hidePanelSpeed);
  v.Field("shakeScaleTarget", shakeScaleTarget);
  v.Field("shakeScaleDiamondTarget", shakeScaleDiamondTarget);
  v.Field("startScale", startScale);
  v.Field("endScale", endScale);
  v.Field("startScaleDuration", startScaleDuration);
  v.Field("endScaleDuration", endScaleDuration);
  v.Field("followerAmountPanel", followerAmountPanel);
  v.Field("showFollowers", showFollowers);
  v.Field("guideText", guideText);
  v.Field("guidePanel", guidePanel);
  v.Field("subwayBtnObject", subwayBtnObject);
  v.Field("subwayTimeText", subwayTimeText);
  v.Field("expLevelText", expLevelText);
  v.Field("expProgressImg", expProgressImg);
  v.Field("expShineImg", expShineImg);
  v.Field("expDotTemplate", expDotTemplate);
  v.Field("diamondTemplate", diamondTemplate);
  v.Field("flyScatterUnit", flyScatterUnit);
  v.Field("starterBonusBanner", starterBonusBanner);
  v.Field("starterBonusTrans", starterBonusTrans);
  v.Field("incomeBonusBanner", incomeBonusBanner);
  v.Field("incomeBonusTrans", incomeBonusTrans);
  v.Field("starterBonus_multiValue", starterBonus_multiValue);
  v.Field("starterBonus_keepTime", starterBonus_keepTime);
  v.Field("starterBonus_showTime", starterBonus_showTime);
  v.Field("incomeBonus_multiValue", incomeBonus_multiValue);
  v.Field("incomeBonus_keepTime", incomeBonus_keepTime);
  v.Field("incomeBonus_intervalTime", incomeBonus_intervalTime);
}

}  // namespace game
