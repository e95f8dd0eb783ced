#include "game/ui/custom_ui_group_helper.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace game {

void CustomUIGroupHelper::Awake() {
  auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
  // The engine hit-tests every canvas, so the group needs no raycaster beside its canvas.
  m_CachedCanvas = canvas ? canvas : gameObject().AddComponent<engine::ui::Canvas>();
}

void CustomUIGroupHelper::Start() {
  ApplyDepth();
  if (engine::RectTransform* rect = gameObject().rectTransform()) rect->StretchToParent();
}

void CustomUIGroupHelper::SetDepth(int depth) {
  m_Depth = depth;
  ApplyDepth();
}

void CustomUIGroupHelper::ApplyDepth() {
  engine::ui::Canvas* canvas = m_CachedCanvas.get();
  if (!canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = m_Depth * kDepthFactor;
}

}  // namespace game
