#pragma once
// OfflineBonusDialog: greets a returning player with what the arena earned while they were
// away. "NO" takes the plain bonus; "AD" watches a rewarded ad for the bonus times the ad
// multiplier. Either pays once, with coins flying from the ad button, and closes the dialog; an
// ad that pays nothing leaves it open. The back key takes the plain bonus, as "NO" does: the
// offer comes once per launch, so closing it empty-handed would lose the earnings.
//
// It does not work the bonus out: the menu opens it with both amounts, from
// UserDataComponent::GetOfflineBonus.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class OfflineBonusDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "OfflineBonusDialog";
  struct Params {
    // x: the plain bonus, y: the bonus for watching an ad.
    static constexpr ParamKey<engine::Vector2Int> OfflineBonus{"OfflineBonus"};
  };

  // --- layout ---
  engine::Ref<engine::ui::Text> bonusText;
  // On the ad button: the bonus with the ad. The claimed coins fly from here.
  engine::Ref<engine::ui::Text> multiBtText;
  engine::Ref<engine::ui::Text> multiNumText;

  // --- state ---
  std::string bonusTxtFormat = "+{0}<sprite name=CashStack_{1}>";
  engine::Vector2Int bonusData{0};

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void ShowTexts();
  void WatchAdForBonus();
  // Pays `amount` unless this opening has paid already, then closes.
  void Claim(int amount);
  // Claims `amount` with coins flying from `from`, unless `claimed`; true when it paid.
  static bool PayOnce(bool& claimed, int amount, const engine::Vector3& from);
  // Where the claimed coins fly from: the ad button's amount.
  engine::Vector3 CoinsFrom() const;

  // One per opening, shared with the ad's callback: a reward that arrives after the plain
  // bonus was taken pays nothing.
  std::shared_ptr<bool> claimed_ = std::make_shared<bool>(false);
};

}  // namespace game
