#pragma once
// GemPayment: the gem price of a reward dialog's offer. The player pays only with gems they
// have: with too few nothing is taken, and the dialog's gem button does nothing. What the gems
// buy is the dialog's.

namespace game::GemPayment {

// Takes `price` gems when the player has at least that many; false, with nothing taken,
// otherwise. A price below 0 is a data fault: logged, and nothing is taken or given.
bool TryPay(int price);

}  // namespace game::GemPayment
