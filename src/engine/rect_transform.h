#pragma once
// RectTransform: the layout of a UI element inside its parent's rectangle. Anchors are
// fractions of the parent rectangle; the pivot is a fraction of this rectangle; the anchored
// position places the pivot relative to the anchor reference point; the size delta is what the
// rectangle adds to the anchors' spread. Units are canvas units; y grows upwards.

#include "engine/transform.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  // Stretches over the parent: anchors (0,0)-(1,1), no offsets.
  void StretchToParent();

  // This element's rectangle in its own space (relative to its pivot).
  Rect rect() const;
  // This element's rectangle in the parent's rectangle space (relative to the parent's pivot).
  Rect rectInParent() const;
  // The parent's rectangle, or an empty one at the origin for a root without a size.
  Rect parentRect() const;
  // Root canvas size; a RectTransform without a RectTransform parent is sized by this.
  void SetRootSize(const Vector2& size);
  // Recomputes the local position from the anchors after the parent's rectangle changed.
  void Relayout();

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{0, 0};
  Vector2 rootSize_{0, 0};
  bool hasRootSize_ = false;
};

}  // namespace engine
