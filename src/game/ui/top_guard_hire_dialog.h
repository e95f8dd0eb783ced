#pragma once
// TopGuardHireDialog: the top guard platform's offer of its helper, who works on his own for
// `keepTime` seconds, for a rewarded ad ("AD") or gems ("DIAMOND"); "NO" and the back key
// close it. It has one panel per reason it opens (TopGuardHireFrom): the first offer, the helper
// back from work while the level has work for him, and back while it has none. The panel shown
// tells how long he works ("+02:30s").
//
// What the helper does and when the platform offers him are the platform's; the dialog only
// answers, once per opening.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/ad_event_point.h"
#include "game/ui/ui_form_base.h"
#include "game/world/top_guard_platform.h"

namespace game {

class TopGuardHireDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "TopGuardHireDialog";
  static constexpr std::size_t kPanels = 3;

  // --- layout ---
  // One panel per TopGuardHireFrom, each with its text "Positive/Text".
  std::vector<engine::Ref<engine::GameObject>> dialogs;
  engine::Ref<engine::ui::Button> diamondBtn1, diamondBtn2, diamondBtn3;
  engine::Ref<engine::ui::Text> diamondText1, diamondText2, diamondText3;

  // --- state ---
  float keepTime = 150;
  int diamondNeed = 50;
  TopGuardHireFrom from = TopGuardHireFrom::StartHire;

  // "+{minutes}:{seconds}s", each two digits: 150 s reads "+02:30s".
  static std::string KeepTimeText(float seconds);

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnClickClose() override;
  TopGuardPlatform* platform() const { return platform_.get(); }
  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::array<engine::ui::Button*, kPanels> DiamondButtons() const;
  std::array<engine::ui::Text*, kPanels> DiamondTexts() const;
  void ShowPanel();
  void SendVideosEvent(ADOfferStep step) const;
  void WatchAdForHelper();
  // The offer taken: the helper starts work, and the dialog closes.
  void Hire();
  void Refuse();
  // Marks this opening answered; false when it already was.
  bool Answer();

  engine::Ref<TopGuardPlatform> platform_;
  // One per opening, shared with the ad's callback: a reward for an offer already answered
  // starts nobody.
  std::shared_ptr<bool> answered_;
};

}  // namespace game
