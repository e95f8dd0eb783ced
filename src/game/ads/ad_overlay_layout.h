#pragma once
// AdOverlayLayout: the objects the local ad network's ads are drawn with, built in code on a
// canvas of their own above every form, the toasts and the built-in view: a dark full-screen
// backdrop that takes every tap, a white rounded card marked "AD" with the ad's kind, a big
// countdown, a progress bar and a row of the game's characters, the close button "AD_CLOSE"
// (full size under the card once the countdown ends, small at the top right while a rewarded
// ad may be left early), and the 100-unit banner strip at the bottom of the screen. The layout
// only builds; AdOverlayView decides what shows.

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct AdOverlayLayout {
  // Above the built-in view's overlay (1000) and every form group.
  static constexpr int kSortingOrder = 2000;
  static constexpr engine::Vector2 kDesignSize{750, 1334};
  static constexpr float kBannerHeight = 100;
  static constexpr const char* kCloseButtonId = "AD_CLOSE";
  static constexpr const char* kCardButtonId = "AD_CARD";
  static constexpr const char* kBannerButtonId = "AD_BANNER";

  // Children of the parent the layout was built under; valid as long as it lives.
  engine::GameObject* canvas = nullptr;
  engine::ui::CanvasScaler* scaler = nullptr;
  engine::GameObject* adScreen = nullptr;
  engine::ui::Button* card = nullptr;
  engine::ui::Text* kindText = nullptr;
  engine::ui::Text* countdownText = nullptr;
  engine::ui::Text* countdownCaption = nullptr;
  engine::ui::Image* progressFill = nullptr;
  engine::ui::Text* hintText = nullptr;
  // Where the full close button comes once the countdown ends.
  engine::GameObject* cast = nullptr;
  engine::ui::Button* closeButton = nullptr;
  // The two looks of the close button: under the card, and the small corner cross.
  engine::GameObject* closeFull = nullptr;
  engine::GameObject* closeSmall = nullptr;
  engine::ui::Button* banner = nullptr;

  static AdOverlayLayout Build(engine::GameObject& parent);
  // Moves the close button to its full place under the card, or to the top right corner.
  void PlaceCloseButton(bool full) const;
};

}  // namespace game
