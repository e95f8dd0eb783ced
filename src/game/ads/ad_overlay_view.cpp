/*
 * Drives the ad overlay's scene objects from a snapshot of the ad network's state. Awake builds
 * the layout and binds the buttons. After that LateUpdate takes one LocalAdScreen a frame and
 * passes it through Apply and ApplyAd, which compare it with shown_ and write only the
 * differences. A press changes nothing here: it goes to the network, and its effect comes back in
 * a later snapshot. A new visible property therefore needs both a field in shown_ and a
 * comparison.
 */
#include "game/ads/ad_overlay_view.h"

#include <cmath>

#include "engine/format.h"
#include "engine/world.h"
#include "game/boot/screen_size_fitter.h"

namespace game {

namespace {

constexpr float kCountdownSize = 190;
constexpr float kCheerSize = 96;

}  // namespace

void AdOverlayView::Awake() {
  layout_ = AdOverlayLayout::Build(gameObject());
  layout_.closeButton->onClick.AddListener([this] { Press(&LocalAdNetwork::PressClose); });
  layout_.card->onClick.AddListener([this] { Press(&LocalAdNetwork::PressAd); });
  layout_.banner->onClick.AddListener([this] { Press(&LocalAdNetwork::PressBanner); });
  // Shown starts with the ad and the banner marked as visible, so this empty screen counts as a
  // change and switches both objects off before the first frame.
  Apply({});
}

template <class Action>
void AdOverlayView::Press(Action action) {
  // Locking keeps the network alive for the whole call; a press that comes after it is gone does
  // nothing.
  if (std::shared_ptr<LocalAdNetwork> network = network_.lock()) ((*network).*action)();
}

// Late, so the ad shows the network's state after this frame's clock step.
void AdOverlayView::LateUpdate() {
  std::shared_ptr<LocalAdNetwork> network = network_.lock();
  LocalAdScreen screen = network ? network->Screen() : LocalAdScreen{};
  // The back key is the close button of an ad on screen (which ignores it until the ad may be
  // closed); the forms under the ad leave it alone.
  if (screen.adShown() && world().input().backPressed) network->PressClose();
  Apply(screen);
}

void AdOverlayView::Apply(const LocalAdScreen& screen) {
  FitCanvas();
  if (shown_.banner != screen.bannerShown) {
    shown_.banner = screen.bannerShown;
    layout_.banner->gameObject().SetActive(screen.bannerShown);
  }
  if (shown_.adShown != screen.adShown()) {
    shown_.adShown = screen.adShown();
    layout_.adScreen->SetActive(screen.adShown());
  }
  // With no ad on screen the ad fields of shown_ keep the last ad's values, and the next ad is
  // compared with those.
  if (screen.adShown()) ApplyAd(screen);
}

void AdOverlayView::ApplyAd(const LocalAdScreen& screen) {
  bool rewarded = screen.kind == LocalAdKind::Rewarded;
  if (shown_.kind != screen.kind) {
    shown_.kind = screen.kind;
    layout_.kindText->SetText(rewarded ? "<b>Rewarded video</b>" : "<b>Interstitial</b>");
  }
  // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when no time remains.
  int seconds = static_cast<int>(std::ceil(screen.remaining));
  std::string caption = screen.finished ? "Ad complete" : seconds == 1 ? "second left" : "seconds left";
  if (layout_.countdownCaption->text != caption) layout_.countdownCaption->SetText(caption);
  // With 2.5 of 10 seconds remaining the bar is 0.75 full. A countdown of zero counts as full,
  // which avoids dividing by it.
  float fill = screen.countdown > 0 ? 1 - screen.remaining / screen.countdown : 1;
  if (shown_.fill != fill) {
    shown_.fill = fill;
    layout_.progressFill->fillAmount = fill;
  }
  if (shown_.finished != screen.finished) {
    shown_.finished = screen.finished;
    const char* hint = rewarded ? (screen.finished ? "Reward earned!" : "Watch to the end for your reward")
                                : (screen.finished ? "Thanks for watching" : "The game goes on in a moment");
    layout_.hintText->SetText(hint);
    layout_.cast->SetActive(!screen.finished);
    // The finished card cheers where the countdown ran.
    layout_.countdownText->fontSize = screen.finished ? kCheerSize : kCountdownSize;
    // No rounded remaining time is -1, so the big text is rewritten below even if the number of
    // seconds is the same as before.
    shown_.seconds = -1;
  }
  if (shown_.seconds != seconds) {
    shown_.seconds = seconds;
    layout_.countdownText->SetText(!screen.finished ? engine::Format("<b>{0}</b>", seconds)
                                   : rewarded       ? "<b>Reward!</b>"
                                                    : "<b>Thanks!</b>");
  }
  if (shown_.closable != screen.closable()) {
    shown_.closable = screen.closable();
    layout_.closeButton->gameObject().SetActive(screen.closable());
  }
  int placement = screen.finished ? 1 : 0;
  // Placed only while the button can be seen: a rewarded ad that may be closed early gets it in
  // the corner first, and it moves under the card once the ad finishes.
  if (screen.closable() && shown_.closePlacement != placement) {
    shown_.closePlacement = placement;
    layout_.PlaceCloseButton(screen.finished);
  }
}

// The overlay matches the screen the way the forms' canvas does.
void AdOverlayView::FitCanvas() {
  engine::Vector2 size = world().input().screenSize;
  if (size.y <= 0) return;
  float aspect = size.x / size.y;
  // Only the shape matters: going from 1000x500 to 2000x1000 keeps the aspect at 2 and leaves the
  // scaler alone.
  if (aspect == shown_.screenAspect) return;
  shown_.screenAspect = aspect;
  bool wide = aspect > AdOverlayLayout::kDesignSize.x / AdOverlayLayout::kDesignSize.y;
  layout_.scaler->matchWidthOrHeight =
      ScreenSizeFitter::MatchFactor(wide ? ScreenFitMode::Height : ScreenFitMode::Width);
}

}  // namespace game
