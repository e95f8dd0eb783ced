/*
 * Carries out the effect of a taken pickup. The two timed kinds copy their row's buff to the
 * blocks manager or to the owning block, and do nothing when that owner or the buff is missing.
 * The piggy bank works out its sum when shown and pays that sum when taken.
 */
#include "game/world/buff_entities.h"

#include <algorithm>
#include <climits>

#include "engine/transform.h"
#include "game/boot/gf.h"
#include "game/data/buff_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"

namespace game {

namespace {
// The burst of bills where the piggy bank bursts, and how long it plays.
constexpr std::string_view kPiggyBankFx = "CashBurst";
constexpr float kPiggyBankFxLifeTime = 2;
constexpr long long kPercent = 100;
}  // namespace

void GameBonusBuffEntity::ApplyBuff() {
  GameBlock* block = OwnerBlock.get();
  if (block && block->Manager && BuffData) block->Manager->AddGlobalBuff(*BuffData);
}

void BusStopBuffEntity::ApplyBuff() {
  if (GameBlock* block = OwnerBlock.get(); block && BuffData) block->AddBuff(*BuffData);
}

int PiggyBankBuffEntity::BonusFor(int amountPercent, int bestRoomPayout) {
  // In whole numbers: 7 % of 100 is 7, where 7 × 0.01 × 100 in floats rounds up to 8.
  const long long scaled = static_cast<long long>(amountPercent) * bestRoomPayout;
  // Adding 99 before the division rounds up: 7 percent of 150 is 1050 scaled, and 1149 / 100 gives
  // 11.
  const long long bonus = scaled > 0 ? (scaled + kPercent - 1) / kPercent : 0;
  return static_cast<int>(std::min<long long>(bonus, INT_MAX));
}

void PiggyBankBuffEntity::OnShow(const framework::UserData& userData) {
  BuffEntityBase::OnShow(userData);
  const GameBlock* block = OwnerBlock.get();
  // The base OnShow must run first, since it fills in the block and the row. The sum then stays
  // fixed until the next show, even if the best payout changes meanwhile.
  bonusNum = block && BuffData ? BonusFor(BuffData->Amount, block->GetGameRoomsMaxBonus()) : 0;
}

void PiggyBankBuffEntity::ApplyBuff() {
  if (bonusNum <= 0) return;
  const engine::Vector3 at = transform().position();
  EntityExtension::ShowParticle(kPiggyBankFx, at, kPiggyBankFxLifeTime);
  GF::UserData->ClaimMoney(bonusNum, true, at);
}

}  // namespace game
