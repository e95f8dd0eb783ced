#pragma once
// LinkOpener: sits on a rich-text label and opens the address of the <link="…"> span a click
// lands on, through UrlOpener. A click beside every link does nothing. It neither styles the
// links nor checks the addresses; the text's author does.

#include <string_view>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace game {

class LinkOpener : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "LinkOpener";

  void OnPointerClick(engine::ui::PointerEventData& event) override;
};

}  // namespace game
