#pragma once
// EarnCashDialog: the cash top-up behind the "+" beside the money, on the menu and the HUD. A
// rewarded ad or a few gems add one top-up of money each time; the dialog stays open for more
// until "NO". The top-up grows with the level: the piggy bank's share of the best room payout
// of every block, never below kMinMoneyAdd.
//
// It reads the level only when it opens; the player's money and gems change through the user
// data store, whose change events the bars show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class GameBlock;

class EarnCashDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "EarnCashDialog";
  static constexpr int kMinMoneyAdd = 50;
  // The piggy bank's buff row: its Amount is the percentage of a room payout a top-up pays.
  static constexpr int kPiggyBankBuffId = 1;

  // --- layout ---
  engine::Ref<engine::ui::Text> moneyText;
  engine::Ref<engine::ui::Text> diamondText;

  // --- state ---
  int moneyAdd = 500;
  int diamondNeed = 50;

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  // One top-up over these blocks: for each, `amountPercent` percent of its best room payout
  // rounded up, summed and raised to kMinMoneyAdd.
  static int MoneyAddFor(const std::vector<GameBlock*>& blocks, int amountPercent);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  // The piggy bank's Amount; 0, logged, without its row.
  static int PiggyBankPercent();
  static std::vector<GameBlock*> LevelBlocks();
  void ShowTexts();
};

}  // namespace game
