#pragma once
// One input to the localisation dictionary reader, and every text it takes on the way a label
// shows it: looked up by key, filled in as a pattern with a count and an amount, parsed as
// rich-text markup and laid out in a wrapping label. A translator's text must never crash the
// game, whatever braces and tags it holds.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "framework/event_pool.h"
#include "framework/localization_manager.h"
#include "fuzz/quiet_log.h"

namespace arena_fuzz {

inline void ShowAsLabel(const std::string& text) {
  constexpr float kLabelSize = 36;
  const engine::Rect kLabelRect{-200, -60, 400, 120};
  std::string filled = engine::Format(text, 1234567, 0.25, "Dorm");
  std::vector<engine::ui::TextRun> runs = engine::ui::ParseRichText(filled, kLabelSize, engine::Color(1, 1, 1, 1));
  if (const engine::ui::Font* font = engine::ui::Font::Shared()) {
    engine::ui::LayoutText(runs, *font, kLabelRect, engine::ui::TextAnchor::MiddleCenter, true);
  }
}

inline void ReadDictionary(std::string_view text) {
  QuietLog();
  static engine::AssetRegistry assets;
  static framework::EventPool events;
  framework::LocalizationManager dictionary(assets, events);
  if (!dictionary.ParseDictionary(text, "fuzz")) return;
  const nlohmann::json document = nlohmann::json::parse(text);
  for (const auto& [key, value] : document.items()) ShowAsLabel(dictionary.GetString(key));
}

}  // namespace arena_fuzz
