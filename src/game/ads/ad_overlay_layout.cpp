/*
 * Builds the tree of objects behind the ad overlay in one pass: canvas, banner strip, full-screen
 * ad screen, then the card and the close button on that screen. Each builder writes the pointers
 * needed later into the AdOverlayLayout it is given, and Build returns that struct by value while
 * the objects stay with the parent. PlaceCloseButton then switches the finished close button
 * between its two places, so it needs a layout that came from Build.
 */
#include "game/ads/ad_overlay_layout.h"

#include <algorithm>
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
using engine::ui::TextAnchor;

using CodeBuiltUi::Band;
using CodeBuiltUi::Box;
using CodeBuiltUi::Label;

// Plain rectangles: the backdrop and the banner's strip.
Image* Paint(GameObject& go, Color color, bool catchesPointer) {
  return CodeBuiltUi::Paint(go, "", color, catchesPointer);
}

// At 0.93 alpha a trace of the game still shows through behind the card.
const Color kBackdrop{0.03f, 0.04f, 0.10f, 0.93f};
const Color kCardWhite{1, 1, 1};
const Color kHero{0.17f, 0.22f, 0.52f};
const Color kBadge{1.0f, 0.78f, 0.16f};
const Color kInk{0.13f, 0.14f, 0.22f};
const Color kMuted{0.45f, 0.47f, 0.56f};
const Color kTrack{0.88f, 0.89f, 0.93f};
const Color kFill{1.0f, 0.60f, 0.16f};
const Color kGo{0.20f, 0.72f, 0.38f};
const Color kCornerCross{0.0f, 0.0f, 0.0f, 0.55f};

// Centre of the card, as a fraction of the screen.
constexpr Vector2 kCardAnchor{0.5f, 0.53f};
// BuildCard measures its rows down from the top edge and the cast up from the bottom, so a lower
// card pushes them together: the hint ends 715 below the top and the full close button starts at
// 726, which leaves 11 units.
constexpr Vector2 kCardSize{600, 860};
constexpr Vector2 kCloseFullSize{380, 104};
constexpr Vector2 kCloseSmallSize{76, 76};

// Every rounded panel is the one painted card, its corners scaled to the radius asked for.
constexpr const char* kRoundedCard = "RoundedCard";
constexpr float kCardCornerTexels = 42;

// The sprite's corner is 42 texels, and a larger multiplier draws it smaller: radius 14 gives 42 /
// 14 = 3, radius 40 gives 1.05. The floor of 1 keeps a zero radius from dividing by zero.
Image* RoundedImage(GameObject& go, float radius, Color color, bool catchesPointer) {
  Image* image = CodeBuiltUi::Paint(go, kRoundedCard, color, catchesPointer);
  image->type = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = kCardCornerTexels / std::max(radius, 1.0f);
  return image;
}

GameObject* RoundedPanel(GameObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 offset,
                         float radius, Color color, bool catchesPointer) {
  GameObject* panel = Box(parent, std::move(name), anchor, size, offset);
  RoundedImage(*panel, radius, color, catchesPointer);
  return panel;
}

// The scaler's reference resolution is what makes the fixed sizes and offsets in this code design
// units rather than screen pixels.
GameObject* RootCanvas(GameObject& parent, AdOverlayLayout& layout) {
  GameObject* go = parent.CreateChild("AdOverlayCanvas", true);
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = AdOverlayLayout::kSortingOrder;
  layout.scaler = go->AddComponent<engine::ui::CanvasScaler>();
  layout.scaler->referenceResolution = AdOverlayLayout::kDesignSize;
  return go;
}

// Only the card's own panel catches the pointer; the panels inside it pass false, so that a tap on
// them still counts as a tap on the card's button.
void BuildCard(GameObject& screen, AdOverlayLayout& layout) {
  GameObject* card = RoundedPanel(screen, "AdCard", kCardAnchor, kCardSize, {0, 0}, 40, kCardWhite, true);
  layout.card = card->AddComponent<engine::ui::Button>();
  layout.card->id = AdOverlayLayout::kCardButtonId;

  // Offsets inside the card start at its centre, so the top edge is at +430 and a row's place
  // reads as a distance below it: the kind text at top - 150 sits at y 280.
  const float top = kCardSize.y / 2;
  Vector2 centre{0.5f, 0.5f};
  GameObject* badge =
      RoundedPanel(*card, "Badge", centre, {92, 52}, {-kCardSize.x / 2 + 86, top - 62}, 14, kBadge, false);
  Label(*Box(*badge, "Label", centre, {92, 52}), "<b>AD</b>", 32, kInk);
  Label(*Box(*card, "Sponsor", centre, {300, 40}, {kCardSize.x / 2 - 180, top - 62}), "Test ad", 28, kMuted)
      ->alignment = TextAnchor::MiddleRight;
  layout.kindText = Label(*Box(*card, "Kind", centre, {540, 70}, {0, top - 150}), "", 50, kInk);

  GameObject* hero = RoundedPanel(*card, "Hero", centre, {520, 400}, {0, top - 400}, 28, kHero, false);
  Label(*Box(*hero, "Title", centre, {480, 50}, {0, 150}), "<b>ARENA IDLE</b>", 36, Color{1, 0.85f, 0.45f});
  layout.countdownText = Label(*Box(*hero, "Countdown", centre, {480, 200}, {0, 0}), "", 190, Color::White());
  layout.countdownCaption =
      Label(*Box(*hero, "Caption", centre, {480, 44}, {0, -140}), "seconds left", 30, Color{0.80f, 0.84f, 1.0f});

  GameObject* track = RoundedPanel(*card, "ProgressTrack", centre, {500, 26}, {0, top - 630}, 13, kTrack, false);
  // Smaller than its track by 8 units at each end and 6 above and below, so the track shows as a
  // rim around the bar.
  GameObject* fill = Box(*track, "ProgressFill", centre, {484, 14});
  layout.progressFill = RoundedImage(*fill, 7, kFill, false);
  // RoundedImage has just set the type to Sliced, so this has to come after it; fillAmount has an
  // effect only on a Filled image.
  layout.progressFill->type = Image::Type::Filled;
  layout.progressFill->fillMethod = Image::FillMethod::Horizontal;
  layout.progressFill->fillAmount = 0;

  layout.hintText = Label(*Box(*card, "Hint", centre, {540, 50}, {0, top - 690}), "", 30, kMuted);
  // The game's cast fills the close button's place while the countdown runs.
  layout.cast = Box(*card, "Cast", centre, {540, 96}, {0, -kCardSize.y / 2 + 82});
  Label(*layout.cast,
        "<size=84><sprite name=HomelessCharacter><sprite name=Participant><sprite name=SquidGuard>"
        "<sprite name=Vip><sprite name=TopGuard></size>",
        84, Color::White());
}

// The button is a child of the screen, not of the card, because its small form sits in the
// screen's corner. Both looks are built at the card's centre and neither is switched off here, so
// PlaceCloseButton has to run before the button is first shown.
void BuildCloseButton(GameObject& screen, AdOverlayLayout& layout) {
  GameObject* button = Box(screen, "AdClose", kCardAnchor, kCloseFullSize);
  layout.closeButton = button->AddComponent<engine::ui::Button>();
  layout.closeButton->id = AdOverlayLayout::kCloseButtonId;
  Vector2 centre{0.5f, 0.5f};
  GameObject* full = RoundedPanel(*button, "Full", centre, kCloseFullSize, {0, 0}, 30, kGo, true);
  Label(*Box(*full, "Label", centre, kCloseFullSize), "<b>Close</b>", 46, Color::White());
  layout.closeFull = full;
  // Radius 38 is half of the 76-unit side, which makes the small look a circle.
  GameObject* small = RoundedPanel(*button, "Small", centre, kCloseSmallSize, {0, 0}, 38, kCornerCross, true);
  Label(*Box(*small, "Label", centre, kCloseSmallSize), "<b>X</b>", 40, Color::White());
  layout.closeSmall = small;
}

void BuildBanner(GameObject& canvas, AdOverlayLayout& layout) {
  GameObject* strip = canvas.CreateChild("AdBanner", true);
  RectTransform& rt = *strip->rectTransform();
  // Anchored to both bottom corners, the strip takes its width from the canvas, and a size delta
  // of 0 adds nothing to it. The pivot on the lower edge makes the height grow upwards from the
  // bottom of the screen.
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 0});
  rt.SetPivot({0.5f, 0});
  rt.SetSizeDelta({0, AdOverlayLayout::kBannerHeight});
  Paint(*strip, kCardWhite, true);
  // Both anchors lie on the strip's top edge, so the band has no height until the size delta gives
  // it 3 units.
  Paint(*Band(*strip, "TopLine", {0, 1}, {1, 1}), Color{0.80f, 0.82f, 0.88f}, false)
      ->rectTransform()
      ->SetSizeDelta({0, 3});
  layout.banner = strip->AddComponent<engine::ui::Button>();
  layout.banner->id = AdOverlayLayout::kBannerButtonId;
  Vector2 left{0, 0.5f};
  GameObject* badge = RoundedPanel(*strip, "Badge", left, {64, 38}, {56, 0}, 10, kBadge, false);
  Label(*Box(*badge, "Label", {0.5f, 0.5f}, {64, 38}), "<b>AD</b>", 24, kInk);
  // The local network's one banner advertises the game itself, as a house ad.
  Label(*Box(*strip, "Label", {0.5f, 0.5f}, {460, 72}, {-20, 0}),
        "<size=56><sprite name=Participant><sprite name=Vip></size> <b>Arena Idle</b>", 38, kInk);
  GameObject* play = RoundedPanel(*strip, "Play", {1, 0.5f}, {130, 56}, {-100, 0}, 18, kGo, false);
  Label(*Box(*play, "Label", {0.5f, 0.5f}, {130, 56}), "<b>PLAY</b>", 30, Color::White());
}

}  // namespace

AdOverlayLayout AdOverlayLayout::Build(GameObject& parent) {
  AdOverlayLayout layout;
  layout.canvas = RootCanvas(parent, layout);
  // The banner comes before the ad screen among the canvas's children, so a full-screen ad covers
  // it.
  BuildBanner(*layout.canvas, layout);
  GameObject* screen = Band(*layout.canvas, "AdScreen", {0, 0}, {1, 1});
  // The ad takes every tap: nothing of the game under it can be touched.
  Paint(*screen, kBackdrop, true);
  layout.adScreen = screen;
  BuildCard(*screen, layout);
  BuildCloseButton(*screen, layout);
  return layout;
}

// Both anchors are set to the same point, so the size delta is the button's whole size.
void AdOverlayLayout::PlaceCloseButton(bool full) const {
  RectTransform& rt = *closeButton->gameObject().rectTransform();
  Vector2 anchor = full ? kCardAnchor : Vector2{1, 1};
  rt.SetAnchorMin(anchor);
  rt.SetAnchorMax(anchor);
  rt.SetSizeDelta(full ? kCloseFullSize : kCloseSmallSize);
  // The full place repeats the cast row's offset, -430 + 82 = -348 from the card's centre, so the
  // button lands on the cast; change the two together. In the corner, -70 leaves the 76-unit cross
  // 32 units from the top and right edges.
  rt.SetAnchoredPosition(full ? Vector2{0, -kCardSize.y / 2 + 82} : Vector2{-70, -70});
  // One look is active at a time, and since the looks are what catch the pointer, the area that
  // can be tapped matches the one that is seen.
  closeFull->SetActive(full);
  closeSmall->SetActive(!full);
}

}  // namespace game
