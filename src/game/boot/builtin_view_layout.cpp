#include "game/boot/builtin_view_layout.h"

#include <string>

#include "engine/ui/canvas.h"
#include "game/ui/code_built_ui.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::ui::Image;

using CodeBuiltUi::Band;
using CodeBuiltUi::Box;
using CodeBuiltUi::Label;
using CodeBuiltUi::Paint;

// The scaler is returned through the reference because the owner adjusts its match factor whenever
// the screen's shape changes. Both canvases share one reference resolution, so the sizes below are
// in the same design units.
GameObject* RootCanvas(GameObject& parent, std::string name, int order, engine::ui::CanvasScaler*& scaler) {
  GameObject* go = parent.CreateChild(std::move(name), true);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = order;
  scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = BuiltinViewLayout::kDesignSize;
  return go;
}

// The sky reaches a little past the screen's edges, where its stretched sprite would blend into
// the atlas's empty gutter.
constexpr engine::Vector2 kSkyOverhang{48, 24};

Image* Sliced(Image* image) {
  image->type = Image::Type::Sliced;
  return image;
}

// A splash sky: one smooth gradient from a deep evening blue at the top to a warm glow at the
// horizon, over a dark ground.
void BuildBackdrop(GameObject& backdrop) {
  GameObject* sky = Band(backdrop, "Sky", {0, 0}, {1, 1});
  sky->rectTransform()->SetSizeDelta(kSkyOverhang);
  Paint(*sky, "SplashSky", Color::White());
  Paint(*Band(backdrop, "Ground", {0, 0}, {1, 0.12f}), "", Color{0.16f, 0.12f, 0.20f});
  GameObject* title = Box(backdrop, "Title", {0.5f, 0.66f}, {700, 160});
  Label(*title, "<b>ARENA IDLE</b>", 88, Color::White());
  GameObject* subtitle = Box(backdrop, "Subtitle", {0.5f, 0.66f}, {700, 60}, {0, -90});
  Label(*subtitle, "Run the games. Build the city.", 30, Color{1, 0.92f, 0.80f});
}

void BuildLoadingBar(GameObject& overlay, BuiltinViewLayout& layout) {
  GameObject* node = Box(overlay, "loadingProgressNode", {0.5f, 0.16f}, {560, 44});
  layout.loadingProgressNode = node;
  GameObject* icons = Band(*node, "loadingIcons", {0, 0}, {1, 1});
  GameObject* glow = Box(*icons, "Icon1", {0.5f, 0.5f}, {620, 100});
  Sliced(Paint(*glow, "LoadingGlow", Color{1, 0.85f, 0.45f, 0.5f}));
  GameObject* track = Band(*icons, "Icon2", {0, 0}, {1, 1});
  Sliced(Paint(*track, "LoadingTrack", Color::White()));
  layout.loadingIcons[0] = glow;
  layout.loadingIcons[1] = track;

  GameObject* bar = Box(*node, "progressImg", {0.5f, 0.5f}, {548, 32});
  Image* fill = Paint(*bar, "LoadingBar", Color{1.0f, 0.80f, 0.22f});
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  layout.progressImg = fill;

  GameObject* text = Box(*node, "progressText", {0.5f, 1}, {300, 50}, {0, 36});
  layout.progressText = Label(*text, "0%", 34, Color::White());
}

void BuildAdLoadingMask(GameObject& overlay, BuiltinViewLayout& layout) {
  GameObject* mask = Band(overlay, "adLoadingMask", {0, 0}, {1, 1});
  // The last argument makes the mask catch taps over the whole canvas, as the splash does, so
  // nothing beneath it is pressed during the wait.
  Paint(*mask, "", Color{0, 0, 0, 0.6f}, true);
  Label(*Box(*mask, "Label", {0.5f, 0.5f}, {500, 80}), "Loading...", 44, Color::White());
  layout.adLoadingMask = mask;
}

void BuildAdBreak(GameObject& overlay, BuiltinViewLayout& layout) {
  GameObject* card = Box(overlay, "adBreakObj", {0.5f, 0.5f}, {460, 180});
  Sliced(Paint(*card, "AdBreakCard", Color{0.12f, 0.10f, 0.22f, 0.94f}, true));
  Label(*Box(*card, "Label", {0.5f, 0.5f}, {420, 80}), "<b>Ad break</b>", 52, Color::White());
  layout.adBreakObj = card;
}

void BuildJoystick(GameObject& canvas, BuiltinViewLayout& layout) {
  // The lower part of the screen, where a thumb rests.
  GameObject* area = Band(canvas, "mJoystick", {0, 0}, {1, 0.5f});
  layout.joystickGroup = area->AddComponent<engine::ui::CanvasGroup>();
  // The stick's images never catch the pointer: the stick takes presses from the area itself,
  // and must not hide the level from taps when it is transparent.
  layout.joystickGroup->blocksRaycasts = false;
  GameObject* ring = Box(*area, "Ring", {0.5f, 0.5f}, {240, 240});
  Paint(*ring, "JoystickRing", Color{1, 1, 1, 0.35f});
  // A child of the ring, so it moves along when the ring is moved.
  GameObject* knob = Box(*ring, "Knob", {0.5f, 0.5f}, {110, 110});
  Paint(*knob, "JoystickKnob", Color{1, 1, 1, 0.85f});
  auto* joystick = area->AddComponent<engine::ui::VirtualJoystick>();
  joystick->ring = engine::Ref<RectTransform>(ring->rectTransform());
  joystick->knob = engine::Ref<RectTransform>(knob->rectTransform());
  // Half the ring's width of 240; resize the two together.
  joystick->radius = 120;
  layout.mJoystick = joystick;
}

}  // namespace

// Each call creates a new set of objects, so call it once per parent. A canvas has to exist before
// the helpers that add to it, since they dereference the pointer stored in the layout.
BuiltinViewLayout BuiltinViewLayout::Build(GameObject& parent) {
  BuiltinViewLayout layout;
  layout.joystickCanvas = RootCanvas(parent, "JoystickCanvas", kJoystickSortingOrder, layout.joystickScaler);
  BuildJoystick(*layout.joystickCanvas, layout);
  layout.overlayCanvas = RootCanvas(parent, "BuiltinViewCanvas", kOverlaySortingOrder, layout.overlayScaler);
  GameObject* backdrop = Band(*layout.overlayCanvas, "bootBackdrop", {0, 0}, {1, 1});
  // The splash takes every tap while the game boots.
  Paint(*backdrop, "", Color{0.10f, 0.16f, 0.38f}, true);
  // The backdrop fills the canvas, so it is built before the bar, mask and card that must appear
  // over it.
  BuildBackdrop(*backdrop);
  layout.bootBackdrop = backdrop;
  BuildLoadingBar(*layout.overlayCanvas, layout);
  BuildAdLoadingMask(*layout.overlayCanvas, layout);
  BuildAdBreak(*layout.overlayCanvas, layout);
  return layout;
}

}  // namespace game
