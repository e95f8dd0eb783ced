#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

LayoutSizes ElementSizes(const GameObject& object, int axis) {
  LayoutSizes sizes;
  LayoutGroup* group = object.GetComponent<LayoutGroup>();
  if (group && group->enabled()) {
    sizes = group->Sizes(axis);
  } else {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (graphic->enabled()) sizes.preferred = std::max(sizes.preferred, graphic->PreferredSize(axis));
    }
  }
  if (LayoutElement* element = object.GetComponent<LayoutElement>(); element && element->enabled()) {
    float min = axis == 0 ? element->minWidth : element->minHeight;
    float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
  }
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
  Vector2 sizeDelta = child.sizeDelta(), anchored = child.anchoredPosition();
  float anchor = axis == 0 ? 0.0f : 1.0f;
  anchorMin[axis] = anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  const float pivot = child.pivot()[axis];
  anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
  if (anchorMin != child.anchorMin()) child.SetAnchorMin(anchorMin);
  if (anchorMax != child.anchorMax()) child.SetAnchorMax(anchorMax);
  if (sizeDelta != child.sizeDelta()) child.SetSizeDelta(sizeDelta);
  if (anchored != child.anchoredPosition()) child.SetAnchoredPosition(anchored);
}

void SetSizeAlongAxis(RectTransform& element, int axis, float size) {
  float spread = (element.anchorMax()[axis] - element.anchorMin()[axis]) * element.parentRect().size()[axis];
  Vector2 sizeDelta = element.sizeDelta();
  sizeDelta[axis] = size - spread;
  if (sizeDelta != element.sizeDelta()) element.SetSizeDelta(sizeDelta);
}

void RebuildLayout(GameObject& root) {
  if (!root.activeSelf()) return;  // the walk comes from above, so only its own flag is left to check
  if (ContentSizeFitter* fitter = root.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    fitter->Fit();
  }
  if (LayoutGroup* group = root.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
  for (auto& child : root.children()) {
    if (!child->pendingDestroy()) RebuildLayout(*child);
  }
}

}  // namespace engine::ui
