#pragma once
// AdOverlayView: draws what the local ad network has on screen (AdOverlayLayout's objects) and
// hands the viewer's presses back to it: the close button (or the back key), a tap on the card,
// a tap on the banner. Once a frame, late, it copies the network's screen into the objects,
// touching only what changed. It decides nothing about ads; without a network (or once it is
// gone) it shows nothing.

#include <memory>
#include <string>

#include "engine/component.h"
#include "game/ads/ad_overlay_layout.h"
#include "game/ads/local_mediation/local_ad_network.h"

namespace game {

class AdOverlayView : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  void Show(std::weak_ptr<LocalAdNetwork> network) { network_ = std::move(network); }
  const AdOverlayLayout& layout() const { return layout_; }

 private:
  // What the objects show, to write only what changed.
  struct Shown {
    bool adShown = true;
    LocalAdKind kind = LocalAdKind::None;
    int seconds = -1;
    bool finished = true;
    bool closable = true;
    // -1 not placed yet, 0 the corner, 1 under the card.
    int closePlacement = -1;
    float fill = -1;
    bool banner = true;
    float screenAspect = -1;
  };

  void Apply(const LocalAdScreen& screen);
  void ApplyAd(const LocalAdScreen& screen);
  void FitCanvas();
  template <class Action>
  void Press(Action action);

  std::weak_ptr<LocalAdNetwork> network_;
  AdOverlayLayout layout_;
  Shown shown_;
};

}  // namespace game
