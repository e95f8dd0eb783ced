#pragma once
// One input to the readers of table text: read as every balance table the game loads and as the
// config file, then every config value read back as each type the game asks for. Whatever the
// bytes, the readers must keep what parses, refuse the rest and never read outside the text.

#include <string_view>

#include "engine/asset_registry.h"
#include "framework/config_manager.h"
#include "framework/data_table.h"
#include "framework/event_pool.h"
#include "framework/table_text.h"
#include "framework/text_row_reader.h"
#include "fuzz/game_row_types.h"
#include "fuzz/quiet_log.h"

namespace arena_fuzz {

inline void ReadConfigText(std::string_view text) {
  static engine::AssetRegistry assets;
  static framework::EventPool events;
  framework::ConfigManager config(assets, events);
  config.ParseText(text, "fuzz");
  framework::ForEachRowLine(text, [&config](std::string_view line) {
    framework::TextRowReader cells(line);
    std::string name;
    if (!cells.Skip() || !cells.Read(name)) return true;
    config.GetInt(name);
    config.GetFloat(name);
    config.GetBool(name);
    config.GetString(name);
    config.GetVector2(name);
    config.GetVector2Int(name);
    return true;
  });
}

inline void ReadTableText(std::string_view text) {
  QuietLog();
  GameRowTypes::ForEach([text]<class Row>() {
    framework::DataTable<Row> table("Fuzz", "");
    table.ParseText(text);
  });
  ReadConfigText(text);
}

}  // namespace arena_fuzz
