/*
 * Derives an element's size and local position from its parent's rectangle. Sizes are computed on
 * demand by climbing through the parents, while the position is stored in the transform and
 * refreshed by Relayout, which each setter calls after its change and which then descends into the
 * children.
 */
#include "engine/rect_transform.h"

#include "engine/game_object.h"

namespace engine {

Rect RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  if (parent) {
    if (auto* p = parent->rectTransform()) return p->rect();
  }
  return {0, 0, 0, 0};
}

Rect RectTransform::rect() const {
  // A root size overrides anchors and size delta.
  if (hasRootSize_) return {-pivot_.x * rootSize_.x, -pivot_.y * rootSize_.y, rootSize_.x, rootSize_.y};
  Rect parent = parentRect();
  // A parent 200 wide with anchors 0 to 1 and a size delta of -20 gives a width of 180.
  Vector2 spread = (anchorMax_ - anchorMin_) * parent.size();
  Vector2 size = spread + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rectInParent() const {
  Rect own = rect();
  Vector2 pos(localPosition().x, localPosition().y);
  return {pos.x + own.x, pos.y + own.y, own.width, own.height};
}

void RectTransform::Relayout() {
  if (!hasRootSize_) {
    Rect parent = parentRect();
    Vector2 minCorner = parent.min() + anchorMin_ * parent.size();
    Vector2 maxCorner = parent.min() + anchorMax_ * parent.size();
    // The pivot fraction picks the reference point between the anchors, and the anchored position
    // shifts it.
    Vector2 pivotPoint = minCorner + (maxCorner - minCorner) * pivot_ + anchoredPosition_;
    Vector3 p = localPosition();
    // Writes only on a real change, and keeps z. The children are still visited, since the size
    // may have changed while the position did not.
    if (p.x != pivotPoint.x || p.y != pivotPoint.y) SetLocalPosition({pivotPoint.x, pivotPoint.y, p.z});
  }
  // Children hang on this rectangle: they move with it.
  for (auto& child : gameObject().children()) {
    if (auto* rt = child->rectTransform()) rt->Relayout();
  }
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Relayout();
}

void RectTransform::SetRootSize(const Vector2& size) {
  rootSize_ = size;
  hasRootSize_ = true;
  Relayout();
}

}  // namespace engine
