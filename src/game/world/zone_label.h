#pragma once
// ZoneLabel: the text label of a level zone — the 3D label on the zone's child "Text" (the price
// of an unlock zone, the follower counter of a floor zone). Zones without such a child simply
// show no text. It does not lay out or draw anything; the label component does.

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game::ZoneLabel {

engine::TextMesh* Find(const engine::GameObject& zone);
void SetText(const engine::GameObject& zone, std::string text);
void SetColor(const engine::GameObject& zone, const engine::Color& color);
// The label's font size, 0 without a label.
int FontSize(const engine::GameObject& zone);

}  // namespace game::ZoneLabel
