/*
 * Offers the two amounts received at opening and pays at most one of them. The refusal button, the
 * close path and the ad's callback all go through PayOnce, which decides by the flag claimed_
 * points to. The dialog is hidden only by a call that has just paid.
 */
#include "game/ui/offline_bonus_dialog.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/config_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/enums.h"
#include "game/progress/user_data_component.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/top_bar.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

constexpr std::string_view kAdBonusMultiKey = "OfflineAdBonusMulti";
// The money icon beside the ad bonus, named in the layout; it follows the level's money style.
constexpr std::string_view kCashIconName = "CashIcon";

}  // namespace

void OfflineBonusDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // A new flag rather than a reset of the old one: an ad callback from an earlier opening still
  // holds the old flag, and resetting that would let it be paid again.
  claimed_ = std::make_shared<bool>(false);
  if (const engine::Vector2Int* bonus = UIParms().Find(Params::OfflineBonus)) {
    bonusData = *bonus;
  } else {
    auto [base, withAd] = GF::UserData->GetOfflineBonus();
    engine::Log::Warning("OfflineBonusDialog opened without \"{0}\"; it offers the stored bonus ({1}, {2}).",
                         Params::OfflineBonus.name(), base, withAd);
    bonusData = {base, withAd};
  }
  ShowTexts();
  HudAds::SendEvent("Ads", {{"Videos", engine::Format("Pop_{0}", engine::EnumName(ADTriggerPoint::OfflineBonus))}});
}

void OfflineBonusDialog::ShowTexts() {
  if (engine::ui::Text* label = bonusText.get()) {
    // With a bonus of 250 and style 2, the default format gives "+250<sprite name=CashStack_2>".
    label->SetText(engine::Format(bonusTxtFormat, bonusData.x, GF::UserData->GetMoneyStyleId()));
  }
  if (engine::ui::Text* label = multiBtText.get()) label->SetText(engine::Format("+{0}", bonusData.y));
  if (engine::ui::Text* label = multiNumText.get()) {
    label->SetText(engine::Format("x{0}", GF::Config->GetInt(kAdBonusMultiKey)));
  }
  // The icon has no field of its own, so it is picked out by object name among the texts under the
  // dialog.
  for (engine::ui::Text* label : gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
    if (label->gameObject().name() == kCashIconName) label->SetText(TopBar::CashIcon());
  }
}

void OfflineBonusDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kAd) {
    WatchAdForBonus();
  } else if (btId == RewardButtonIds::kNo) {
    Claim(bonusData.x);
  }
}

void OfflineBonusDialog::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  Claim(bonusData.x);
}

// The amount and the coins' starting point are copied into the callback when the ad is requested,
// because the dialog may be gone, and self null, by the time it runs.
void OfflineBonusDialog::WatchAdForBonus() {
  if (*claimed_) return;
  // A watched ad pays its offer even if the dialog went away meanwhile; it closes only the
  // opening it was watched in.
  HudAds::ShowRewardedAd(ADTriggerPoint::OfflineBonus, [self = engine::Ref<OfflineBonusDialog>(this), offer = claimed_,
                                                        amount = bonusData.y, from = CoinsFrom()] {
    if (!PayOnce(*offer, amount, from)) return;
    // Compares the pointers, not the flags' values: a dialog reopened in the meantime has another
    // flag and stays open.
    if (self && self->claimed_ == offer) UIExtension::HideUIForm(self->serialId());
  });
}

void OfflineBonusDialog::Claim(int amount) {
  if (PayOnce(*claimed_, amount, CoinsFrom())) UIExtension::HideUIForm(serialId());
}

bool OfflineBonusDialog::PayOnce(bool& claimed, int amount, const engine::Vector3& from) {
  if (claimed) return false;
  // Set before the payout, so anything that leads back here during ClaimMoney finds the offer
  // taken.
  claimed = true;
  GF::UserData->ClaimMoney(amount, true, from);
  return true;
}

engine::Vector3 OfflineBonusDialog::CoinsFrom() const {
  // A layout without the ad amount lets the coins start from the dialog's own position.
  return multiBtText ? multiBtText->transform().position() : transform().position();
}

void OfflineBonusDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("bonusText", bonusText);
  v.Field("multiBtText", multiBtText);
  v.Field("multiNumText", multiNumText);
  v.Field("bonusTxtFormat", bonusTxtFormat);
  v.Field("bonusData", bonusData);
}

}  // namespace game
