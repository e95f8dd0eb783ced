/*
 * Presents the helper offer and lets each opening have one answer at most. OnOpen reads the
 * parameters, creates a fresh answered_ flag and shows the panel for the reason given. The ad, gem
 * and refusal paths end in Hire or Refuse, and both pass through Answer, which lets only the first
 * one through. OnOpen must run before any button is handled, because answered_ is null until then.
 */
#include "game/ui/top_guard_hire_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/log.h"
#include "game/ads/hud_ads.h"
#include "game/ui/gem_payment.h"
#include "game/ui/reward_button_ids.h"
#include "game/ui/ui_extension.h"
#include "game/util/enum_names.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr const char* kPositiveText = "Positive/Text";

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  // Pads single digits only: 5 becomes "05", while 100 stays "100".
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return digits;
}
}  // namespace

std::string TopGuardHireDialog::KeepTimeText(float seconds) {
  // Fractions are dropped and negatives count as 0: 65.9 becomes 65, shown as "+01:05s".
  const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
  return engine::Format("+{0}:{1}s", TwoDigits(whole / kSecondsPerMinute), TwoDigits(whole % kSecondsPerMinute));
}

void TopGuardHireDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // A new flag object, not a reset of the old one: an ad callback from an earlier opening still
  // holds the old pointer, and the comparison in WatchAdForHelper tells the two apart.
  answered_ = std::make_shared<bool>(false);
  using Params = TopGuardPlatform::DialogParams;
  platform_ = UIParms().Get(Params::Platform, nullptr);
  if (!platform_) {
    engine::Log::Error("TopGuardHireDialog opened without \"{0}\"; only \"NO\" answers it.", Params::Platform.name());
  }
  // The field is its own default, so leaving the parameter out keeps its present value.
  keepTime = UIParms().Get(Params::KeepTime, keepTime);
  const int index = UIParms().Get(Params::From, 0);
  // The range is checked before the cast because ShowPanel uses the enum as an index: with three
  // panels, 0 to 2 pass and 3 falls back to StartHire.
  if (index < 0 || index >= static_cast<int>(kPanels)) {
    engine::Log::Warning("TopGuardHireDialog opened with \"{0}\" {1}; it shows the first offer.", Params::From.name(),
                         index);
    from = TopGuardHireFrom::StartHire;
  } else {
    from = static_cast<TopGuardHireFrom>(index);
  }
  ShowPanel();
  SendVideosEvent(ADOfferStep::Pop);
  for (engine::ui::Text* label : DiamondTexts()) {
    if (label) label->SetText(std::to_string(diamondNeed));
  }
  for (engine::ui::Button* button : DiamondButtons()) {
    if (button) button->interactable = true;
  }
}

void TopGuardHireDialog::ShowPanel() {
  const std::size_t shown = static_cast<std::size_t>(from);
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    if (engine::GameObject* panel = dialogs[i].get()) panel->SetActive(i == shown);
  }
  // The list comes from the layout and may hold fewer than kPanels entries, so the index is
  // checked against its real size.
  engine::GameObject* panel = shown < dialogs.size() ? dialogs[shown].get() : nullptr;
  if (!panel) {
    engine::Log::Warning("TopGuardHireDialog has no panel {0}.", shown);
    return;
  }
  engine::GameObject* positive = panel->Find(kPositiveText);
  auto* label = positive ? positive->GetComponent<engine::ui::Text>() : nullptr;
  if (label) label->SetText(KeepTimeText(keepTime));
}

std::array<engine::ui::Button*, TopGuardHireDialog::kPanels> TopGuardHireDialog::DiamondButtons() const {
  return {diamondBtn1.get(), diamondBtn2.get(), diamondBtn3.get()};
}

std::array<engine::ui::Text*, TopGuardHireDialog::kPanels> TopGuardHireDialog::DiamondTexts() const {
  return {diamondText1.get(), diamondText2.get(), diamondText3.get()};
}

void TopGuardHireDialog::SendVideosEvent(ADOfferStep step) const {
  HudAds::SendEvent("Ads", {{"Videos", std::string(engine::EnumName(MakeADEventPoint(ADOffer::Helper, step)))}});
}

void TopGuardHireDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == RewardButtonIds::kAd) {
    WatchAdForHelper();
  } else if (btId == RewardButtonIds::kDiamond) {
    // TryPay stands last so that no gems are spent when the platform is missing or the offer is
    // already answered.
    if (platform_ && !*answered_ && GemPayment::TryPay(diamondNeed)) Hire();
  } else if (btId == RewardButtonIds::kNo) {
    Refuse();
  }
}

void TopGuardHireDialog::OnClickClose() {
  // ClickUIButton plays the sound for on-screen buttons; the back key does not pass through it, so
  // the sound is played here.
  SoundExtension::PlayEffect(kClickSound);
  Refuse();
}

void TopGuardHireDialog::WatchAdForHelper() {
  // Without the platform an ad would be watched for nothing.
  if (!platform_ || *answered_) return;
  HudAds::ShowRewardedAd(ADTriggerPoint::UseHelper, [self = engine::Ref<TopGuardHireDialog>(this), offer = answered_] {
    // The reward counts only if the dialog still exists, is in the same opening and is unanswered.
    if (!self || self->answered_ != offer || *offer) return;
    self->Hire();
    self->SendVideosEvent(ADOfferStep::Success);
  });
  SendVideosEvent(ADOfferStep::Tap);
}

bool TopGuardHireDialog::Answer() {
  if (*answered_) return false;
  *answered_ = true;
  return true;
}

void TopGuardHireDialog::Hire() {
  if (!Answer()) return;
  // If the platform has gone by the time a reward arrives, nobody is hired but the dialog still
  // closes.
  if (TopGuardPlatform* target = platform_.get()) target->UseTopGuard(keepTime);
  UIExtension::HideUIForm(serialId());
}

void TopGuardHireDialog::Refuse() {
  if (!Answer()) return;
  UIExtension::HideUIForm(serialId());
}

void TopGuardHireDialog::Reflect(engine::FieldVisitor& v) {
  // The fields from and platform_ are not listed, as OnOpen sets both on each opening.
  UIFormBase::Reflect(v);
  v.Field("dialogs", dialogs);
  v.Field("diamondBtn1", diamondBtn1);
  v.Field("diamondBtn2", diamondBtn2);
  v.Field("diamondBtn3", diamondBtn3);
  v.Field("diamondText1", diamondText1);
  v.Field("diamondText2", diamondText2);
  v.Field("diamondText3", diamondText3);
  v.Field("keepTime", keepTime);
  v.Field("diamondNeed", diamondNeed);
}

}  // namespace game
