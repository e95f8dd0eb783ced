/*
 * Keeps a star rating in step with the player's taps and acts on it when the dialog is answered.
 * Each opening resets the rating to five; a star tap goes through StarIndex to SetStar, which
 * stores the value and redraws the check marks. The rate button reads that stored value to decide
 * whether to open the store, and both it and the close button hide the form.
 */
#include "game/ui/star_rating_dialog.h"

#include <algorithm>
#include <charconv>

#include "engine/format.h"
#include "engine/game_object.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/ui/dialog_button_ids.h"
#include "game/ui/ui_extension.h"

namespace game {

namespace {

using DialogButtonIds::kClose;
using DialogButtonIds::kRate;

// The star a "STAR_<i>" button stands for (0-based); -1 for any other id.
int StarIndex(std::string_view btId) {
  if (!btId.starts_with(StarRatingDialog::kStarButtonPrefix)) return -1;
  std::string_view digits = btId.substr(StarRatingDialog::kStarButtonPrefix.size());
  int index = -1;
  // The whole suffix must be a number: "STAR_4" gives 4, while "STAR_4x" stops early and "STAR_"
  // has no digits, so both give -1.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return error == std::errc() && end == digits.data() + digits.size() ? index : -1;
}

}  // namespace

void StarRatingDialog::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  if (engine::ui::Text* label = tipText.get()) {
    label->SetText(engine::Format("Enjoying {0}?\n<size=30>Tap a star to rate it.</size>", kProductName));
  }
}

void StarRatingDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  SetStar(kMaxStars);
}

void StarRatingDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (int index = StarIndex(btId); index >= 0 && index < kMaxStars) {
    SetStar(index + 1);
  } else if (btId == kRate) {
    // The flag is saved whatever the rating, so three stars also counts as rated.
    GF::Setting->SetBool(kRatedKey, true);
    if (mStar_ == kMaxStars) GF::AD->OpenAppstore();
    UIExtension::HideUIForm(serialId());
  } else if (btId == kClose) {
    UIExtension::HideUIForm(serialId());
  }
}

void StarRatingDialog::SetStar(int star) {
  mStar_ = std::clamp(star, 1, kMaxStars);
  for (std::size_t i = 0; i < star_bts.size(); ++i) {
    engine::ui::Button* button = star_bts[i].get();
    engine::GameObject* check = button ? button->gameObject().Find("Checkmark") : nullptr;
    // Button i stands for i + 1 stars, so a rating of 3 lights indexes 0 to 2 and clears 3 and 4.
    if (check) check->SetActive(mStar_ >= static_cast<int>(i) + 1);
  }
}

void StarRatingDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("star_bts", star_bts);
  v.Field("tipText", tipText);
}

}  // namespace game
