#pragma once
// GuardHireDialog: what the ads guard offers when he has caught up with the player — a guard
// who joins the player's queue for free, for a rewarded ad ("AD") or gems ("DIAMOND"). "NO"
// and the back key refuse: each refusal counts towards the level's "CLOSE_ADS_GUARD_LEVEL_{0}"
// (GameBlocksManager::CloseAdsGuardKey), and refused often enough the ads guard stops coming. The hired guard appears
// where the ads guard stood.
//
// A guard is offered only while the level has one to give (the blocks manager's guard offer
// has an amount left); otherwise the dialog closes without taking an ad or gems. When the ads
// guard comes and leaves is his and the blocks manager's business.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/ad_event_point.h"
#include "game/ui/ui_form_base.h"

namespace game {

class GuardHireDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "GuardHireDialog";

  // --- layout ---
  engine::Ref<engine::ui::Button> diamondBtn;
  engine::Ref<engine::ui::Text> diamondText;

  // --- state ---
  engine::Vector3 bornPos{0};
  int diamondNeed = 50;

  // Whether the level has a guard to give now.
  static bool GuardAvailable();

  void OnOpen(const framework::UserData& userData) override;
  // Opened when there is no guard to give, it closes again.
  void OnUIShowComplete() override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void SendVideosEvent(ADOfferStep step) const;
  void WatchAdForGuard();
  void PayGemsForGuard();
  // The offer taken: one guard joins the player, and the dialog closes.
  void Hire();
  void Refuse();
  // Closes without an answer: there is no guard to give.
  void Withdraw();
  // Marks this opening answered; false when it already was.
  bool Answer();

  // One per opening, shared with the ad's callback: a reward for an offer already answered
  // hires nobody.
  std::shared_ptr<bool> answered_;
};

}  // namespace game
