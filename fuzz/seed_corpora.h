#pragma once
// The seeds of every fuzz target, made from the shipped content when asked for (nothing of the
// content is copied into the repository): the tables and config as text and, converted row by
// row, in the binary form; every prefab, form and scene; the dictionary; the sound recipes; the
// store-screenshot scripts; and level records the first level writes for itself, fresh and with
// everything bought.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binary_row_writer.h"
#include "framework/table_text.h"
#include "fuzz/content_root.h"
#include "fuzz/game_row_types.h"
#include "fuzz/level_record_entry.h"
#include "fuzz/seed.h"
#include "fuzz/text_to_binary_row.h"
#include "game/world/unlockable_item.h"

namespace arena_fuzz {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `folder` whose extension is `extension` (any file for an empty one), in name
// order, named by its path below `folder`.
inline std::vector<Seed> FileSeeds(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<Seed> seeds;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      seeds.push_back({entry.path().lexically_relative(folder).string(), ReadWholeFile(entry.path())});
    }
  }
  std::sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
  return seeds;
}

inline std::vector<Seed> TableTextSeeds() {
  std::vector<Seed> seeds = FileSeeds(ContentRoot() / "DataTable", ".txt");
  for (Seed& config : FileSeeds(ContentRoot() / "Config", ".txt")) seeds.push_back(std::move(config));
  return seeds;
}

// Each shipped table converted with the row type that reads every one of its rows.
inline std::vector<Seed> TableBinarySeeds() {
  std::vector<Seed> seeds;
  for (const Seed& text : FileSeeds(ContentRoot() / "DataTable", ".txt")) {
    GameRowTypes::ForEach([&]<class Row>() {
      std::string table;
      bool whole = framework::ForEachRowLine(text.bytes, [&table](std::string_view line) {
        std::optional<std::string> row = TextToBinaryRow::Convert<Row>(line);
        if (row) framework::BinaryRowWriter::AppendRecord(table, *row);
        return row.has_value();
      });
      if (whole && !table.empty()) seeds.push_back({text.name + ".bytes", std::move(table)});
    });
  }
  return seeds;
}

inline std::vector<Seed> PrefabSeeds() {
  std::vector<Seed> seeds;
  for (std::string_view folder : {"Entity", "UI", "Scene"}) {
    for (Seed& prefab : FileSeeds(ContentRoot() / folder, ".json")) {
      seeds.push_back({std::string(folder) + "/" + prefab.name, std::move(prefab.bytes)});
    }
  }
  return seeds;
}

inline std::vector<Seed> DictionarySeeds() { return FileSeeds(ContentRoot() / "Language", ".json"); }

inline std::vector<Seed> SoundRecipeSeeds() { return FileSeeds(ContentRoot() / "Sound", ".json"); }

inline std::vector<Seed> InputScriptSeeds() { return FileSeeds(SourceRoot() / "docs", ".jsonl"); }

inline std::vector<Seed> LevelRecordSeeds() {
  LevelRecordWorld& world = SharedLevelRecordWorld();
  std::vector<Seed> seeds;
  world.Show("");
  seeds.push_back({"fresh.json", world.Record()});
  for (game::UnlockableItem* item : world.level()->gameObject().GetComponentsInChildren<game::UnlockableItem>(true)) {
    item->SetUnlockRemainCount(0, true, false, false);
  }
  world.level()->RecordLevelData();
  seeds.push_back({"everything_bought.json", world.Record()});
  return seeds;
}

}  // namespace arena_fuzz
