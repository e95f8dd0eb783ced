/*
 * Compares a stamp of each watched block with the previous one every frame and, on a difference,
 * turns the visible blocks into screen rectangles and publishes them. The trackers share the
 * static list shown_, which OnEnable adds to and OnDisable removes from, and its last entry is the
 * one that publishes. Clearing stamps_ forces a new measurement, since its size then differs from
 * the watched count, which is at least 1.
 */
#include "game/ui/hud_keep_out_tracker.h"

#include <algorithm>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/ads/ad_overlay_view.h"
#include "game/boot/gf.h"
#include "game/world/hud_keep_out.h"

namespace game {

void HudKeepOutTracker::Reflect(engine::FieldVisitor& v) { v.Field("blocks", blocks); }

engine::Rect HudKeepOutTracker::ScreenRect(const engine::RectTransform& block) {
  auto* canvas = block.gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) return {};
  engine::ui::Canvas& root = canvas->rootCanvas();
  const engine::RectTransform* canvasRect = root.gameObject().rectTransform();
  if (!canvasRect) return {};
  const engine::Rect area = canvasRect->rect();
  const engine::Rect own = block.rect();
  engine::Vector2 low(0), high(0);
  // Bit 1 of the corner number picks the right edge and bit 2 the top one. Taking the lowest and
  // highest of all four corners keeps the rectangle correct for a rotated block.
  for (int corner = 0; corner < 4; ++corner) {
    const engine::Vector3 local(own.x + (corner & 1 ? own.width : 0), own.y + (corner & 2 ? own.height : 0), 0);
    const engine::Vector3 inCanvas = root.transform().InverseTransformPoint(block.TransformPoint(local));
    // Measured from the canvas's lower corner, then scaled to pixels: with area.x at -960 and a
    // scale of 0.5, an x of -900 becomes 30.
    const engine::Vector2 p((inCanvas.x - area.x) * root.scaleFactor(), (inCanvas.y - area.y) * root.scaleFactor());
    low = corner == 0 ? p : glm::min(low, p);
    high = corner == 0 ? p : glm::max(high, p);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The banner is the ad overlay's, drawn above every form: found once the HUD shows.
void HudKeepOutTracker::OnEnable() {
  const AdOverlayView* overlay = GF::Instance ? GF::Instance->gameObject().GetComponent<AdOverlayView>() : nullptr;
  adBanner_ = overlay && overlay->layout().banner ? overlay->layout().banner->gameObject().rectTransform() : nullptr;
  stamps_.clear();
  shown_.push_back(this);
}

bool HudKeepOutTracker::LayoutChanged() {
  // The count must be compared before the resize below evens it out, or cleared stamps would go
  // unnoticed.
  bool changed = stamps_.size() != WatchedCount() || screenSize_ != world().input().screenSize;
  screenSize_ = world().input().screenSize;
  stamps_.resize(WatchedCount());
  for (std::size_t i = 0; i < WatchedCount(); ++i) {
    Stamp now;
    if (const engine::RectTransform* block = Watched(i)) {
      now = {block->gameObject().activeInHierarchy(), block->position(), block->rect().size()};
    }
    // The loop runs on after the first difference, because each stamp has to be stored for the
    // next frame.
    changed = changed || now != stamps_[i];
    stamps_[i] = now;
  }
  return changed;
}

void HudKeepOutTracker::Publish() {
  rects_.clear();
  for (std::size_t i = 0; i < WatchedCount(); ++i) {
    const engine::RectTransform* block = Watched(i);
    // Relies on LayoutChanged having just filled one stamp per watched block.
    if (!stamps_[i].shown || !block) continue;
    const engine::Rect rect = ScreenRect(*block);
    if (rect.width > 0 && rect.height > 0) rects_.push_back(rect);
  }
  HudKeepOut::Set(rects_);
}

void HudKeepOutTracker::LateUpdate() {
  if (shown_.back() == this && LayoutChanged()) Publish();
}

void HudKeepOutTracker::OnDisable() {
  // Read before the erase, which would lose the answer. A tracker that was not the last leaves the
  // published rectangles as they are.
  const bool publishing = !shown_.empty() && shown_.back() == this;
  std::erase(shown_, this);
  stamps_.clear();
  if (!publishing) return;
  HudKeepOut::Clear();
  // The form still shown measures its blocks again on its next frame.
  if (!shown_.empty()) shown_.back()->stamps_.clear();
}

}  // namespace game
