#pragma once
// UiKind: which of the UI roles the layout pass and the hit test care about a component plays.
// They ask for every component of every element every frame, and a failing dynamic_cast is
// slow, so the answer is worked out once per concrete class and remembered by its type_info.
// It classifies; it does not find or own components.

namespace engine {
class Component;
}

namespace engine::ui {

enum class UiKind { None, Graphic, LayoutGroup, LayoutElement, ContentSizeFitter, Canvas, CanvasGroup, RectMask };

UiKind KindOf(const Component& component);

}  // namespace engine::ui
