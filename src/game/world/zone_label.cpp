/*
 * Looks up the child "Text" and its text component afresh on each call and keeps no pointer, so
 * with either one absent the setters do nothing and the font size reads 0.
 */
#include "game/world/zone_label.h"

#include "engine/game_object.h"
#include "engine/text_mesh.h"

namespace game::ZoneLabel {

engine::TextMesh* Find(const engine::GameObject& zone) {
  engine::GameObject* label = zone.Find("Text");
  return label ? label->GetComponent<engine::TextMesh>() : nullptr;
}

void SetText(const engine::GameObject& zone, std::string text) {
  if (engine::TextMesh* label = Find(zone)) label->SetText(std::move(text));
}

void SetColor(const engine::GameObject& zone, const engine::Color& color) {
  if (engine::TextMesh* label = Find(zone)) label->color = color;
}

int FontSize(const engine::GameObject& zone) {
  engine::TextMesh* label = Find(zone);
  return label ? static_cast<int>(label->fontSize) : 0;
}

}  // namespace game::ZoneLabel
