/*
 * Runs one guard offer from its opening to a single answer. Ad reward, gem payment, refusal and
 * withdrawal all pass through Answer, which lets the first one through and stops the rest. The ad
 * and gem paths check that a guard is left before they start, and both end in Hire, which gives
 * the guard and hides the form. OnOpen has to come before any button press, because it creates the
 * flag that Answer and the ad callback read.
 */
#include "game/ui/guard_hire_dialog.h"

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/log.h"
#include "framework/settings_store.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/data/show_params.h"
#include "game/progress/user_data_component.h"
#include "game/ui/gem_payment.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/sound_extension.h"

namespace game {

bool GuardHireDialog::GuardAvailable() {
  const GameBlocksManager* blocks = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  return blocks && blocks->GetShopItemAmount(GameBlocksManager::kGuardShopItem) > 0;
}

void GuardHireDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // A new flag object instead of a reset of the old one: an ad callback from an earlier opening
  // still holds the old pointer and can be told apart by it.
  answered_ = std::make_shared<bool>(false);
  bornPos = UIParms().Get(ShowParams::Position, engine::Vector3(0));
  SendVideosEvent(ADOfferStep::Pop);
  if (engine::ui::Text* label = diamondText.get()) label->SetText(std::to_string(diamondNeed));
  if (engine::ui::Button* button = diamondBtn.get()) button->interactable = true;
}

void GuardHireDialog::OnUIShowComplete() {
  UIFormBase::OnUIShowComplete();
  if (!GuardAvailable()) Withdraw();
}

void GuardHireDialog::SendVideosEvent(ADOfferStep step) const {
  HudAds::SendEvent("Ads", {{"Videos", std::string(engine::EnumName(MakeADEventPoint(ADOffer::Guard, step)))}});
}

void GuardHireDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kAd) {
    WatchAdForGuard();
  } else if (btId == RewardButtonIds::kDiamond) {
    PayGemsForGuard();
  } else if (btId == RewardButtonIds::kNo) {
    Refuse();
  }
}

void GuardHireDialog::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  Refuse();
}

void GuardHireDialog::WatchAdForGuard() {
  if (*answered_) return;
  // An ad watched for a guard the level cannot give would be watched for nothing.
  if (!GuardAvailable()) {
    Withdraw();
    return;
  }
  HudAds::ShowRewardedAd(ADTriggerPoint::UseAdsGuard, [self = engine::Ref<GuardHireDialog>(this), offer = answered_] {
    // The ad may end after the form is gone, refused or opened anew. Comparing the pointers, not
    // just the values, drops a reward that belongs to an earlier opening.
    if (!self || self->answered_ != offer || *offer) return;
    self->Hire();
    self->SendVideosEvent(ADOfferStep::Success);
  });
  SendVideosEvent(ADOfferStep::Tap);
}

void GuardHireDialog::PayGemsForGuard() {
  if (*answered_) return;
  // Gems are not taken for a guard the level cannot give.
  if (!GuardAvailable()) {
    Withdraw();
    return;
  }
  // Payment comes after both checks, so gems are deducted only when Hire follows at once.
  if (GemPayment::TryPay(diamondNeed)) Hire();
}

bool GuardHireDialog::Answer() {
  if (*answered_) return false;
  *answered_ = true;
  return true;
}

void GuardHireDialog::Hire() {
  if (!Answer()) return;
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  // Asked again because the last guard may have been taken while the ad ran. The form closes in
  // either case.
  if (player && GuardAvailable()) {
    player->BuyFollowerFreeByAds(GameBlocksManager::kGuardShopItem, bornPos, engine::Vector3(0));
  } else {
    engine::Log::Warning("GuardHireDialog: no guard is left to give; nobody joins the player.");
  }
  UIExtension::HideUIForm(serialId());
}

void GuardHireDialog::Refuse() {
  if (!Answer()) return;
  const std::string key = GameBlocksManager::CloseAdsGuardKey();
  // A key not stored yet counts as 0, so the first refusal writes 1.
  GF::Setting->SetInt(key, GF::Setting->GetInt(key, 0) + 1);
  UIExtension::HideUIForm(serialId());
}

// Unlike Refuse, this leaves the refusal count alone, since the player did not decline.
void GuardHireDialog::Withdraw() {
  if (!Answer()) return;
  engine::Log::Info("GuardHireDialog: no guard is left to give; the offer is withdrawn.");
  UIExtension::HideUIForm(serialId());
}

void GuardHireDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("diamondBtn", diamondBtn);
  v.Field("diamondText", diamondText);
  v.Field("bornPos", bornPos);
  v.Field("diamondNeed", diamondNeed);
}

}  // namespace game
