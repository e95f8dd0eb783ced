#pragma once
// StarRatingDialog: "Enjoying the game?" with five stars to tap; it opens on five. Rating
// remembers that the player rated ("RATED_FIVE"), so the dialog is not offered again, and only
// a five-star rating goes on to the store page. Who offers it and when is the user data's
// business.

#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class StarRatingDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "StarRatingDialog";
  static constexpr std::string_view kRatedKey = "RATED_FIVE";
  static constexpr std::string_view kProductName = "Arena Idle";
  static constexpr std::string_view kStarButtonPrefix = "STAR_";
  static constexpr int kMaxStars = 5;

  // Five stars, each with a child "Checkmark" shown while the rating reaches it.
  std::vector<engine::Ref<engine::ui::Button>> star_bts;
  engine::Ref<engine::ui::Text> tipText;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;

  int Star() const { return mStar_; }
  // 1 to 5; lights the stars up to it.
  void SetStar(int star);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  int mStar_ = kMaxStars;
};

}  // namespace game
