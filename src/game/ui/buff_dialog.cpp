/*
 * Offers one pickup's buff and passes the player's single answer to it: UseBuff after a free
 * claim, a watched ad or a gem payment, DoNotUseBuff after closing. OnOpen reads the pickup and
 * the free flag from the parameters and makes a new shared answered flag. The ways to take the
 * buff meet in Claim; Claim and OnClickClose both pass through Answer, which lets the first
 * through and stops the rest.
 */
#include "game/ui/buff_dialog.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui_shiny.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/buff_table.h"
#include "game/progress/user_data_component.h"
#include "game/ui/gem_payment.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"
#include "game/world/buff_dialog_params.h"
#include "game/world/buff_entities.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

constexpr std::string_view kUsdTag = "<USD>";
constexpr std::string_view kMoneyIconFormat = "<sprite name=CashStack_{0}>";

// The search resumes after the inserted text, so a replacement that itself holds the tag is not
// replaced again. The tag must not be empty, or the search would never run out.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string BuffDialog::ContentFor(const BuffTable& row, int moneyStyleId, int bonusNum) {
  std::string content = row.BuffDesc;
  ReplaceAll(content, kUsdTag, engine::Format(kMoneyIconFormat, moneyStyleId));
  // Only a Bonus row is used as a format string, so braces in another row's text stay as written.
  // The icon is already in place by now: style 2 has turned the tag into the sprite CashStack_2,
  // and here {0} becomes the amount.
  if (row.BuffOpt == engine::EnumName(BuffOpt::Bonus)) content = engine::Format(content, bonusNum);
  return content;
}

void BuffDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // A new flag rather than a reset one: an ad callback from an earlier opening still holds the old
  // pointer and is told apart by it.
  answered_ = std::make_shared<bool>(false);
  mIsFree = UIParms().Get(BuffDialogParams::IsFree);
  buffLogic_ = UIParms().Get(BuffDialogParams::BuffEntity);
  ShowPositiveFace();
  const BuffEntityBase* pickup = buffLogic_.get();
  // A pickup without a row is treated like no pickup: title and text are emptied and the icon is
  // left alone.
  const BuffTable* row = pickup ? pickup->BuffData : nullptr;
  if (!row)
    engine::Log::Error("BuffDialog opened without \"{0}\"; only closing answers it.",
                       BuffDialogParams::BuffEntity.name());
  if (engine::ui::Text* title = titleText.get()) title->SetText(row ? row->BuffTitle : std::string());
  if (engine::ui::Text* content = contentText.get()) {
    const auto* piggy = dynamic_cast<const PiggyBankBuffEntity*>(pickup);
    content->SetText(row ? ContentFor(*row, GF::UserData->GetMoneyStyleId(), piggy ? piggy->bonusNum : 0)
                         : std::string());
  }
  if (engine::ui::Image* icon = buffIcon.get(); icon && row) icon->sprite = row->BuffIcon;
  if (!mIsFree)
    HudAds::SendEvent("Ads", {{"Videos", engine::Format("Pop_{0}", engine::EnumName(ADTriggerPoint::BuffItem))}});
  if (engine::ui::Text* gems = diamondText.get()) gems->SetText(std::to_string(diamondNeed));
  if (engine::ui::Button* gemButton = diamondBtn.get()) gemButton->interactable = true;
}

void BuffDialog::ShowPositiveFace() {
  engine::ui::Button* button = positiveBt.get();
  if (!button) return;
  if (auto* face = button->gameObject().GetComponent<engine::ui::Image>()) {
    face->sprite = mIsFree ? freeClaimBtSprite : adClaimBtSprite;
    face->color = mIsFree ? freeClaimBtColor : adClaimBtColor;
  }
  if (engine::ui::Text* label = positiveBtText.get()) label->SetText(mIsFree ? freeBtText : adBtText);
  if (auto* shiny = button->gameObject().GetComponent<engine::ui::UIShiny>()) shiny->SetEnabled(!mIsFree);
}

void BuffDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kClaim) {
    if (mIsFree) {
      Claim();
    } else {
      WatchAdForBuff();
    }
  } else if (btId == RewardButtonIds::kDiamond) {
    // TryPay stands last, so no gems are asked for when the pickup is gone or the offer is already
    // answered.
    if (buffLogic_ && !*answered_ && GemPayment::TryPay(diamondNeed)) Claim();
  } else if (btId == kClose) {
    OnClickClose();
  }
}

void BuffDialog::WatchAdForBuff() {
  // Without the pickup an ad would be watched for nothing.
  if (!buffLogic_ || *answered_) return;
  HudAds::ShowRewardedAd(ADTriggerPoint::BuffItem, [self = engine::Ref<BuffDialog>(this), offer = answered_] {
    // The ad may end after the dialog was destroyed, opened again or answered another way; each
    // case has its own test, and self must be tested before its members are read.
    if (!self || self->answered_ != offer || *offer) return;
    self->Claim();
  });
}

bool BuffDialog::Answer() {
  if (*answered_) return false;
  *answered_ = true;
  return true;
}

// The answer is recorded before the pickup acts, so a second call made during UseBuff does
// nothing.
void BuffDialog::Claim() {
  if (!Answer()) return;
  if (BuffEntityBase* pickup = buffLogic_.get()) pickup->UseBuff();
  UIExtension::HideUIForm(serialId());
}

void BuffDialog::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  if (!Answer()) return;
  if (BuffEntityBase* pickup = buffLogic_.get()) pickup->DoNotUseBuff();
  UIExtension::HideUIForm(serialId());
}

// mIsFree, buffLogic_ and answered_ are left out because OnOpen sets them.
void BuffDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("titleText", titleText);
  v.Field("contentText", contentText);
  v.Field("positiveBt", positiveBt);
  v.Field("positiveBtText", positiveBtText);
  v.Field("buffIcon", buffIcon);
  v.Field("diamondBtn", diamondBtn);
  v.Field("diamondText", diamondText);
  v.Field("adClaimBtSprite", adClaimBtSprite);
  v.Field("freeClaimBtSprite", freeClaimBtSprite);
  v.Field("adClaimBtColor", adClaimBtColor);
  v.Field("freeClaimBtColor", freeClaimBtColor);
  v.Field("freeBtText", freeBtText);
  v.Field("adBtText", adBtText);
  v.Field("diamondNeed", diamondNeed);
}

}  // namespace game
