#pragma once
// HudKeepOutTracker: measures where the HUD's blocks (the bars, pills, buttons and panels its
// layout lists, and the ad banner along the bottom while it shows) sit on the screen and
// publishes them as HudKeepOut, for the world's labels to keep clear of. It re-measures only when the layout changed
// (the screen's size, or a block shown, hidden, moved or resized); while the HUD is away it publishes nothing. It moves
// and styles nothing. The menu carries one too: while two are shown (one form fading out as the
// other comes in) the one shown last publishes, and the other takes over when it goes.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace game {

class HudKeepOutTracker final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HudKeepOutTracker";

  // The HUD's blocks that world labels must not cover.
  std::vector<engine::Ref<engine::RectTransform>> blocks;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Where a block lies on the screen, in pixels from the bottom-left corner; empty without a canvas.
  static engine::Rect ScreenRect(const engine::RectTransform& block);

 private:
  // What a block's place on screen depends on, to tell a changed layout from a still one.
  struct Stamp {
    bool shown = false;
    engine::Vector3 position{0};
    engine::Vector2 size{0};
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  // The layout's blocks, then the ad banner.
  std::size_t WatchedCount() const { return blocks.size() + 1; }
  const engine::RectTransform* Watched(std::size_t i) const {
    return i < blocks.size() ? blocks[i].get() : adBanner_.get();
  }
  bool LayoutChanged();
  void Publish();

  // The trackers shown, the latest last: only that one publishes.
  static inline std::vector<HudKeepOutTracker*> shown_;

  engine::Vector2 screenSize_{0};
  engine::Ref<engine::RectTransform> adBanner_;
  std::vector<Stamp> stamps_;
  std::vector<engine::Rect> rects_;
};

}  // namespace game
