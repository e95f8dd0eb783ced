#pragma once
// CustomUIGroupHelper: the canvas of one UI group's root. Groups are drawn, and hit, in the
// order of their depth: the group's canvas sorts at depth × 100, which leaves every group a
// hundred orders for its own forms (the UI table's sort orders live inside those bands). It
// stretches the group over the UI canvas. It orders nothing inside the group; the forms do.

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"

namespace game {

class CustomUIGroupHelper : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CustomUIGroupHelper";
  static constexpr int kDepthFactor = 100;

  void Awake() override;
  void Start() override;
  void SetDepth(int depth);
  int depth() const { return m_Depth; }
  engine::ui::Canvas* canvas() const { return m_CachedCanvas.get(); }

 private:
  void ApplyDepth();

  int m_Depth = 0;
  engine::Ref<engine::ui::Canvas> m_CachedCanvas;
};

}  // namespace game
