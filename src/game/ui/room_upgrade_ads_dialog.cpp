/*
 * Runs one offer from opening to a single answer: OnOpen reads the facility and the kind of room
 * from the form's parameters, and every tap then ends in Upgrade or Refuse. Both go through
 * Answer, which lets the first of them through and turns away whatever follows. The flag behind
 * it, answered_, is made afresh for each opening and also held by the ad's callback, so a late
 * reward can tell whether its own offer still stands. OnOpen has to run before a button is
 * handled, because answered_ is null until then.
 */
#include "game/ui/room_upgrade_ads_dialog.h"

#include <exception>

#include "engine/format.h"
#include "engine/log.h"
#include "game/ads/hud_ads.h"
#include "game/ui/gem_payment.h"
#include "game/ui/localization_extension.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

constexpr std::string_view kCarStopTitle = "Car Stop Full";
constexpr std::string_view kDormTitle = "Dorm Full";
constexpr std::string_view kGameRoomTitle = "Game Room Full";
constexpr std::string_view kCapacityDetail = "Upgrade the capacity:\n{0}->{1}";
constexpr std::string_view kGameRoomDetail = "Let more players play at the same time";

}  // namespace

void RoomUpgradeAdsDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // A new object, not a reset of the old one: a callback from an earlier opening still holds the
  // old pointer, and the two no longer compare equal.
  answered_ = std::make_shared<bool>(false);
  if (const std::string* from = UIParms().Find(Params::RoomFrom)) {
    roomFrom = *from;
  } else {
    engine::Log::Warning("RoomUpgradeAdsDialog opened without \"{0}\"; it shows the car stop's offer.",
                         Params::RoomFrom.name());
    roomFrom = std::string(kBusStop);
  }
  facility_ = UIParms().Get(Params::Facility, nullptr);
  if (!facility_) {
    engine::Log::Error("RoomUpgradeAdsDialog opened without \"{0}\"; only \"NO\" answers it.", Params::Facility.name());
  }
  ShowTexts();
  // Sent after roomFrom is settled, since the event's name depends on it.
  SendVideosEvent(ADOfferStep::Pop);
  if (engine::ui::Text* label = diamondText.get()) label->SetText(std::to_string(diamondNeed));
  // The button is live whatever the player holds; whether the gems suffice is settled at the tap
  // by TryPay.
  if (engine::ui::Button* button = diamondBtn.get()) button->interactable = true;
}

void RoomUpgradeAdsDialog::ShowTexts() {
  const bool showsCapacity = FromBusStop() || roomFrom == kDorm;
  // The second choice is reached only when the room is no bus stop, so showsCapacity can then mean
  // nothing but the dorm.
  std::string_view title = FromBusStop() ? kCarStopTitle : showsCapacity ? kDormTitle : kGameRoomTitle;
  if (engine::ui::Text* label = titleText.get()) label->SetText(LocalizationExtension::GetLocalString(title));
  if (engine::ui::Text* label = detailText.get()) {
    // The pattern is translated first and filled afterwards, so the lookup key stays the same for
    // all capacities. Going from 4 to 6 fills it as "4->6".
    label->SetText(showsCapacity ? engine::Format(LocalizationExtension::GetLocalString(kCapacityDetail),
                                                  UIParms().Get(Params::CurCapcity), UIParms().Get(Params::NextCapcity))
                                 : LocalizationExtension::GetLocalString(kGameRoomDetail));
  }
  const std::size_t icon = showsCapacity ? kStopAndDormIcon : kGameRoomIcon;
  // The sprites come from the layout and may be too few: with one entry, a game room's index 1 is
  // out of range, so the image keeps what it has.
  if (icon >= sprites.size()) {
    engine::Log::Warning("RoomUpgradeAdsDialog has no icon sprite {0}.", icon);
  } else if (engine::ui::Image* image = iconImage.get()) {
    image->sprite = sprites[icon];
  }
}

void RoomUpgradeAdsDialog::SendVideosEvent(ADOfferStep step) const {
  // Dorms and game rooms report under the same offer, SendFull.
  ADEventPoint point = MakeADEventPoint(FromBusStop() ? ADOffer::TakeFull : ADOffer::SendFull, step);
  HudAds::SendEvent("Ads", {{"Videos", std::string(engine::EnumName(point))}});
}

void RoomUpgradeAdsDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kAd) {
    WatchAdForCapacity();
  } else if (btId == RewardButtonIds::kDiamond) {
    // TryPay stands last on purpose: no payment is tried without a facility or after an answer.
    if (facility_ && !*answered_ && GemPayment::TryPay(diamondNeed)) Upgrade();
  } else if (btId == RewardButtonIds::kNo) {
    Refuse();
  }
}

void RoomUpgradeAdsDialog::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  Refuse();
}

void RoomUpgradeAdsDialog::WatchAdForCapacity() {
  // Without the facility an ad would be watched for nothing.
  if (!facility_ || *answered_) return;
  HudAds::ShowRewardedAd(FromBusStop() ? ADTriggerPoint::TakeFull : ADTriggerPoint::SendFull,
                         [self = engine::Ref<RoomUpgradeAdsDialog>(this), offer = answered_] {
                           // Three ways the reward can come too late: the dialog is gone, it was
                           // opened again with a new flag, or this same opening was answered while
                           // the ad ran.
                           if (!self || self->answered_ != offer || *offer) return;
                           self->Upgrade();
                           self->SendVideosEvent(ADOfferStep::Success);
                         });
  SendVideosEvent(ADOfferStep::Tap);
}

bool RoomUpgradeAdsDialog::Answer() {
  if (*answered_) return false;
  *answered_ = true;
  return true;
}

void RoomUpgradeAdsDialog::Upgrade() {
  if (!Answer()) return;
  // The facility may have vanished since the opening; the dialog still closes.
  if (UpgradableUnlockable* target = facility_.get()) {
    // A fault in the facility must not keep the dialog open over a paused game.
    try {
      target->UpgradeCapacityByAdsDialog();
    } catch (const std::exception& e) {
      engine::Log::Error("RoomUpgradeAdsDialog: the capacity upgrade failed: {0}", e.what());
    }
  }
  UIExtension::HideUIForm(serialId());
}

void RoomUpgradeAdsDialog::Refuse() {
  // The flag is set before the facility hears of the refusal, so a reward arriving afterwards
  // finds the offer answered.
  if (!Answer()) return;
  if (UpgradableUnlockable* target = facility_.get()) target->CaculateCloseTime_CapacityAdsDialog();
  UIExtension::HideUIForm(serialId());
}

// facility_ and answered_ are left out because each opening sets them.
void RoomUpgradeAdsDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("titleText", titleText);
  v.Field("detailText", detailText);
  v.Field("iconImage", iconImage);
  v.Field("sprites", sprites);
  v.Field("diamondBtn", diamondBtn);
  v.Field("diamondText", diamondText);
  v.Field("roomFrom", roomFrom);
  v.Field("diamondNeed", diamondNeed);
}

}  // namespace game
