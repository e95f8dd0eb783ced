#pragma once
// Small builders for interface made in code rather than loaded from a layout: the views that
// must show before any asset can load (the loading view, the ad overlay). Each makes one child
// rectangle or gives an object one graphic; they decide no look of their own.

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::CodeBuiltUi {

// A child rectangle anchored at one point of its parent, centred there.
inline engine::GameObject* Box(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 offset = {0, 0}) {
  engine::GameObject* go = parent.CreateChild(std::move(name), true);
  engine::RectTransform& rt = *go->rectTransform();
  rt.SetAnchorMin(anchor);
  rt.SetAnchorMax(anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(offset);
  return go;
}

// A child rectangle spanning a band of its parent.
inline engine::GameObject* Band(engine::GameObject& parent, std::string name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax) {
  engine::GameObject* go = parent.CreateChild(std::move(name), true);
  engine::RectTransform& rt = *go->rectTransform();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetSizeDelta({0, 0});
  return go;
}

// An image of `sprite` (a plain rectangle without one) in `color`.
inline engine::ui::Image* Paint(engine::GameObject& go, std::string sprite, engine::Color color,
                                bool catchesPointer = false) {
  engine::ui::Image* image = go.AddComponent<engine::ui::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

// A centred single-line label that lets the pointer through.
inline engine::ui::Text* Label(engine::GameObject& go, std::string text, float size, engine::Color color) {
  engine::ui::Text* label = go.AddComponent<engine::ui::Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->wrap = false;
  label->raycastTarget = false;
  return label;
}

}  // namespace game::CodeBuiltUi
