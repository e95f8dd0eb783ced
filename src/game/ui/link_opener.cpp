/*
 * Resolves a click to a link by converting the screen point into the label's own space through the
 * root canvas and testing it against the laid-out text.
 */
#include "game/ui/link_opener.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "game/ui/url_opener.h"

namespace game {

void LinkOpener::OnPointerClick(engine::ui::PointerEventData& event) {
  engine::Log::Info("LinkOpener OnPointerClick()");
  auto* label = gameObject().GetComponent<engine::ui::Text>();
  auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
  // Clicks are ignored unless the object has a label with a rect and sits under a canvas.
  if (!label || !canvas || !rect) return;
  engine::Vector2 local = canvas->rootCanvas().ScreenToLocal(event.position, *rect);
  std::string link(engine::ui::LinkAt(label->layout(), label->runs(), local));
  if (!link.empty()) UrlOpener::Open(link);
}

}  // namespace game
