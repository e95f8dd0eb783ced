/*
 * Gathers what the tree walk visits and orders it for painting by sorting order alone.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

namespace engine::ui {

std::vector<UiDrawItem> CollectUiDrawList(World& world) {
  std::vector<UiDrawItem> items;
  WalkUi(world, [&](const UiVisit& at, Graphic& graphic) {
    if (at.alpha > 0) items.push_back({&graphic, at});
  });
  // Stable, so graphics with equal sorting orders keep the order of the walk.
  std::stable_sort(items.begin(), items.end(),
                   [](const UiDrawItem& a, const UiDrawItem& b) { return a.at.sortingOrder < b.at.sortingOrder; });
  return items;
}

}  // namespace engine::ui
