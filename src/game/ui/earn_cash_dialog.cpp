/*
 * Offers a cash top-up sized from the level's blocks and the piggy bank buff when the dialog
 * opens. The block payouts pass through a rounded percentage into moneyAdd, which feeds the label
 * and both ways of paying. The ad pays later from a callback, while gems pay within the tap.
 */
#include "game/ui/earn_cash_dialog.h"

#include <algorithm>
#include <climits>

#include "engine/format.h"
#include "engine/log.h"
#include "framework/data_table_manager.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/buff_table.h"
#include "game/data/enums.h"
#include "game/progress/user_data_component.h"
#include "game/ui/gem_payment.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

constexpr std::string_view kMoneyFormat = "+{0} <size=80><sprite name=CashStack_{1}></size>";

// Percent of a payout, rounded up, in whole numbers: 7 % of 100 must be 7, where 7 × 0.01 × 100
// in floats rounds up to 8.
long long PercentRoundedUp(long long percent, long long payout) {
  // Adding 99 lifts a remainder to the next whole unit: 7 % of 101 is 707, and 806 / 100 gives 8.
  // A negative product needs no such step, since integer division cuts toward zero, which is
  // already up.
  long long scaled = percent * payout;
  return scaled >= 0 ? (scaled + 99) / 100 : scaled / 100;
}

void AddMoney(int amount) { GF::UserData->AddMONEY(amount); }

}  // namespace

int EarnCashDialog::MoneyAddFor(const std::vector<GameBlock*>& blocks, int amountPercent) {
  long long sum = 0;
  for (const GameBlock* block : blocks) {
    // Rounding is per block: two blocks paying 101 at 7 % add 8 + 8 = 16, where their total of 202
    // would give 15. Null entries are skipped.
    if (block) sum += PercentRoundedUp(amountPercent, block->GetGameRoomsMaxBonus());
  }
  // The sum stays in 64 bits until it is clamped, so a huge total ends at INT_MAX instead of
  // wrapping in the cast.
  return static_cast<int>(std::clamp<long long>(sum, kMinMoneyAdd, INT_MAX));
}

int EarnCashDialog::PiggyBankPercent() {
  const auto* buffs = GF::DataTable->GetDataTable<BuffTable>();
  const BuffTable* row = buffs ? buffs->GetDataRow(kPiggyBankBuffId) : nullptr;
  if (!row) {
    engine::Log::Warning("EarnCashDialog: BuffTable has no row {0}; the top-up pays {1}.", kPiggyBankBuffId,
                         kMinMoneyAdd);
    return 0;
  }
  return row->Amount;
}

std::vector<GameBlock*> EarnCashDialog::LevelBlocks() {
  GameBlocksManager* manager = LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr;
  // Without a level or a manager the list is empty, and MoneyAddFor then returns its minimum of
  // 50.
  return manager ? manager->gameBlocks : std::vector<GameBlock*>{};
}

void EarnCashDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  moneyAdd = MoneyAddFor(LevelBlocks(), PiggyBankPercent());
  ShowTexts();
}

void EarnCashDialog::ShowTexts() {
  if (engine::ui::Text* label = moneyText.get()) {
    label->SetText(engine::Format(kMoneyFormat, moneyAdd, GF::UserData->GetMoneyStyleId()));
  }
  if (engine::ui::Text* label = diamondText.get()) label->SetText(std::to_string(diamondNeed));
}

void EarnCashDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kAd) {
    // The amount of the tap: a reward that arrives later pays what the player was offered.
    HudAds::ShowRewardedAd(ADTriggerPoint::EarnCash, [amount = moneyAdd] { AddMoney(amount); });
  } else if (btId == RewardButtonIds::kDiamond) {
    // The money is added only when the gem payment reports success.
    if (GemPayment::TryPay(diamondNeed)) AddMoney(moneyAdd);
  } else if (btId == RewardButtonIds::kNo) {
    UIExtension::HideUIForm(serialId());
  }
}

void EarnCashDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("moneyText", moneyText);
  v.Field("diamondText", diamondText);
  v.Field("moneyAdd", moneyAdd);
  v.Field("diamondNeed", diamondNeed);
}

}  // namespace game
