/*
 * Checks the player's gem balance and deducts the price in one call, so a caller should hand over
 * the goods only on true.
 */
#include "game/ui/gem_payment.h"

#include "engine/log.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"

namespace game::GemPayment {

bool TryPay(int price) {
  if (price < 0) {
    engine::Log::Error("A gem price of {0} is below 0; nothing is paid.", price);
    return false;
  }
  const int gems = GF::UserData->DIAMOND();
  if (gems < price) return false;
  GF::UserData->SetDIAMOND(gems - price);
  return true;
}

}  // namespace game::GemPayment
