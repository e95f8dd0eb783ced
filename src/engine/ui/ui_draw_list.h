#pragma once
// The UI graphics of a world in the order they are drawn, back to front, with what the renderer
// needs beyond the components themselves: the root canvas (for its scale), the combined
// canvas-group alpha and the mask clip. Fully transparent groups are left out. It builds no
// geometry.

#include <vector>

#include "engine/ui/ui_tree_walk.h"

namespace engine::ui {

struct UiDrawItem {
  Graphic* graphic = nullptr;
  UiVisit at;
};

std::vector<UiDrawItem> CollectUiDrawList(World& world);

}  // namespace engine::ui
