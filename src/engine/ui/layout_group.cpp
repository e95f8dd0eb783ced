/*
 * Picks the children a layout group works on and gives subclasses the group's rectangle and
 * alignment fractions. Inactive children, those about to be destroyed and those without a
 * RectTransform are left out.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_kind.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (auto& child : gameObject().children()) {
    if (child->pendingDestroy() || !child->activeSelf()) continue;
    RectTransform* rt = child->rectTransform();
    if (!rt) continue;
    bool ignored = false;
    for (auto& component : child->components()) {
      // The kind check makes the cast below valid. The first enabled LayoutElement decides and
      // later ones are not looked at.
      if (KindOf(*component) != UiKind::LayoutElement || !component->enabled()) continue;
      ignored = static_cast<LayoutElement&>(*component).ignoreLayout;
      break;
    }
    if (!ignored) children.push_back(rt);
  }
  return children;
}

Rect LayoutGroup::OwnRect() const {
  RectTransform* rt = gameObject().rectTransform();
  return rt ? rt->rect() : Rect{};
}

float LayoutGroup::AlignmentAlong(int axis) const {
  Vector2 fractions = AnchorFractions(childAlignment);
  // Layout positions grow downwards from the top while the y fraction grows upwards, hence the
  // flip.
  return axis == 0 ? fractions.x : 1 - fractions.y;
}

void LayoutGroup::Reflect(FieldVisitor& v) {
  v.Field("padding", padding);
  v.Field("childAlignment", childAlignment);
}

}  // namespace engine::ui
