/*
 * RebuildLayout starts a pass, and Run walks the tree once per axis. At each object Apply lets the
 * fitter resize it, then lets its group place the children, and only then descends, so a child is
 * visited after its parent has sized it. Groups ask back through Sizes, which measures from the
 * children upwards and caches the answer in the object's Parts. Those Parts are found through a
 * hash table that Forget empties by changing the stamp, so nothing cached outlives one axis.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_kind.h"

namespace engine::ui {

// Linear probing: returns the object's slot, or the first slot not in use where it may be entered.
// The table must be non-empty and have a free slot, or the probe would never end; PartsOf sees to
// that by growing first.
LayoutPass::Slot& LayoutPass::SlotOf(const GameObject& object) {
  std::size_t mask = slots_.size() - 1;
  auto bits = reinterpret_cast<std::uintptr_t>(&object);
  std::size_t i = static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
  while (slots_[i].stamp == stamp_ && slots_[i].object != &object) i = (i + 1) & mask;
  return slots_[i];
}

// Only slots with the current stamp move over, so entries left from earlier runs vanish here. They
// carry indices into parts_, which itself stays put. The first table has 64 slots and the 33rd
// object doubles it.
void LayoutPass::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.stamp == stamp_) SlotOf(*slot.object) = slot;
  }
}

// Raising the stamp puts every slot out of use without touching the table. Stamp 0 marks a fresh
// slot, so it must not become the current one.
void LayoutPass::Forget() {
  used_ = 0;
  if (++stamp_ == 0) {
    // After four billion runs the stamps come round again: clear them for real.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    stamp_ = 1;
  }
}

LayoutPass::Parts& LayoutPass::PartsOf(const GameObject& object) {
  // Growing has to come before the lookup, since it would leave the slot reference dangling.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = SlotOf(object);
  if (slot.stamp == stamp_) return parts_[slot.parts];
  slot = {&object, stamp_, used_};
  if (used_ == parts_.size()) parts_.emplace_back();
  Parts& parts = parts_[used_++];
  // The entry may be left over from an earlier run, so every field is reset; clear() keeps the
  // vector's capacity for reuse.
  parts.group = nullptr;
  parts.fitter = nullptr;
  parts.element = nullptr;
  parts.graphics.clear();
  parts.known[0] = parts.known[1] = false;
  for (auto& component : object.components()) {
    Component* c = component.get();
    // An object awaiting destruction gets empty parts and so measures as zero.
    if (c == &object.transform() || object.pendingDestroy() || !c->enabled()) continue;
    switch (KindOf(*c)) {
      case UiKind::Graphic:
        parts.graphics.push_back(static_cast<Graphic*>(c));
        break;
      case UiKind::LayoutGroup:
        // The first enabled group, element or fitter counts and later ones are ignored, while
        // graphics are all collected.
        if (!parts.group) parts.group = static_cast<LayoutGroup*>(c);
        break;
      case UiKind::LayoutElement:
        if (!parts.element) parts.element = static_cast<LayoutElement*>(c);
        break;
      case UiKind::ContentSizeFitter:
        if (!parts.fitter) parts.fitter = static_cast<ContentSizeFitter*>(c);
        break;
      default:
        break;
    }
  }
  return parts;
}

LayoutSizes LayoutPass::Sizes(const GameObject& object, int axis) {
  Parts& parts = PartsOf(object);
  if (!parts.known[axis]) {
    // Measuring a group comes back into Sizes for its children and may add Parts meanwhile; the
    // reference held here survives that.
    parts.sizes[axis] = Measure(parts, axis);
    parts.known[axis] = true;
  }
  return parts.sizes[axis];
}

// A group's answer replaces that of any graphics on the same object; without one, the largest
// preferred graphic counts. The LayoutElement then overrides value by value, and zero is a real
// override.
LayoutSizes LayoutPass::Measure(const Parts& parts, int axis) {
  LayoutSizes sizes;
  if (parts.group) {
    sizes = parts.group->Sizes(*this, axis);
  } else {
    for (Graphic* graphic : parts.graphics) sizes.preferred = std::max(sizes.preferred, graphic->PreferredSize(axis));
  }
  if (LayoutElement* element = parts.element) {
    float min = axis == 0 ? element->minWidth : element->minHeight;
    float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
  }
  // Keeps preferred at or above min, which callers rely on when shrinking between the two: min 50
  // with preferred 30 gives preferred 50.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

void LayoutPass::Run(GameObject& root) {
  for (int axis = 0; axis < 2; ++axis) {
    Forget();  // heights are measured at the widths just set
    Apply(root, axis);
  }
}

void LayoutPass::Apply(GameObject& object, int axis) {
  if (!object.activeSelf()) return;  // the walk comes from above, so only its own flag is left to check
  Parts& parts = PartsOf(object);
  // The fitter goes first so that the group divides up the size just set.
  if (parts.fitter) parts.fitter->Fit(*this, axis);
  if (parts.group) parts.group->Arrange(*this, axis);
  for (auto& child : object.children()) {
    if (!child->pendingDestroy()) Apply(*child, axis);
  }
}

LayoutSizes ElementSizes(const GameObject& object, int axis) { return LayoutPass().Sizes(object, axis); }

void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
  Vector2 sizeDelta = child.sizeDelta(), anchored = child.anchoredPosition();
  float anchor = axis == 0 ? 0.0f : 1.0f;
  anchorMin[axis] = anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  const float pivot = child.pivot()[axis];
  // With both anchors on one edge, the anchored position is the pivot's distance from it. The y
  // axis points up from the top edge, hence the minus signs: position 10, size 20 and pivot 0.5
  // give 20 on x and -20 on y.
  anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
  if (anchorMin != child.anchorMin()) child.SetAnchorMin(anchorMin);
  if (anchorMax != child.anchorMax()) child.SetAnchorMax(anchorMax);
  if (sizeDelta != child.sizeDelta()) child.SetSizeDelta(sizeDelta);
  if (anchored != child.anchoredPosition()) child.SetAnchoredPosition(anchored);
}

void SetSizeAlongAxis(RectTransform& element, int axis, float size) {
  // sizeDelta is what the size adds to the stretch between the anchors. Anchors 0 and 1 in a
  // parent 200 wide spread 200, so a size of 150 needs -50.
  float spread = (element.anchorMax()[axis] - element.anchorMin()[axis]) * element.parentRect().size()[axis];
  Vector2 sizeDelta = element.sizeDelta();
  sizeDelta[axis] = size - spread;
  if (sizeDelta != element.sizeDelta()) element.SetSizeDelta(sizeDelta);
}

void RebuildLayout(GameObject& root) {
  // One pass serves every rebuild, so its table is not allocated anew each time; a rebuild
  // started from inside another (a hook reacting to a resize) gets a pass of its own.
  static LayoutPass shared;
  static bool running = false;
  if (running) {
    LayoutPass().Run(root);
    return;
  }
  // Set before the run, because a nested rebuild on the shared pass would forget the table while
  // the outer walk still uses its Parts.
  running = true;
  shared.Run(root);
  running = false;
}

}  // namespace engine::ui
