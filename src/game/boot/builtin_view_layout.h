#pragma once
// BuiltinViewLayout: the objects of the built-in view, built in code because the view has to be
// on screen on the very first frame, before the asset system can load any prefab. Two canvases
// of their own: an overlay above every form (the boot backdrop, the loading bar, the ad waiting
// mask and the ad-break card) and the joystick's canvas below the forms, so a dialog covers the
// stick and takes the finger first. The layout only builds; the view decides what is shown.

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"

namespace game {

struct BuiltinViewLayout {
  // Above every form group's depth.
  static constexpr int kOverlaySortingOrder = 1000;
  // Below the forms' root canvas (order 0).
  static constexpr int kJoystickSortingOrder = -1;
  // The same portrait design the forms are laid out for, in canvas units.
  static constexpr engine::Vector2 kDesignSize{750, 1334};

  // Every pointer stays valid as long as the parent the layout was built under: the objects
  // are its children.
  engine::GameObject* overlayCanvas = nullptr;
  engine::GameObject* joystickCanvas = nullptr;
  engine::ui::CanvasScaler* overlayScaler = nullptr;
  engine::ui::CanvasScaler* joystickScaler = nullptr;
  engine::GameObject* bootBackdrop = nullptr;
  engine::GameObject* loadingProgressNode = nullptr;
  engine::ui::Image* progressImg = nullptr;
  engine::ui::Text* progressText = nullptr;
  engine::GameObject* loadingIcons[2] = {nullptr, nullptr};
  engine::GameObject* adLoadingMask = nullptr;
  engine::ui::VirtualJoystick* mJoystick = nullptr;
  engine::ui::CanvasGroup* joystickGroup = nullptr;
  engine::GameObject* adBreakObj = nullptr;

  static BuiltinViewLayout Build(engine::GameObject& parent);
};

}  // namespace game
