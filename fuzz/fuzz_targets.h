#pragma once
// Every fuzz target by name: the reader's entry that one input is fed to and the seeds it starts
// from. The fuzzers, the seed writer and the regression test all go through this list, so a
// reader's fuzzing logic exists once.

#include <array>
#include <string_view>
#include <vector>

#include "fuzz/dictionary_entry.h"
#include "fuzz/input_script_entry.h"
#include "fuzz/level_record_entry.h"
#include "fuzz/prefab_entry.h"
#include "fuzz/seed.h"
#include "fuzz/seed_corpora.h"
#include "fuzz/sound_recipe_entry.h"
#include "fuzz/table_binary_entry.h"
#include "fuzz/table_text_entry.h"

namespace arena_fuzz {

struct FuzzTarget {
  std::string_view name;  // the fuzzer is <name>_fuzzer; its findings go to regressions/<name>/
  void (*read)(std::string_view input);
  std::vector<Seed> (*seeds)();
};

inline constexpr std::array<FuzzTarget, 7> kFuzzTargets = {{
    {"table_text", ReadTableText, TableTextSeeds},
    {"table_binary", ReadTableBinary, TableBinarySeeds},
    {"prefab", ReadPrefab, PrefabSeeds},
    {"dictionary", ReadDictionary, DictionarySeeds},
    {"sound_recipe", ReadSoundRecipe, SoundRecipeSeeds},
    {"input_script", ReadInputScript, InputScriptSeeds},
    {"level_record", ReadLevelRecord, LevelRecordSeeds},
}};

}  // namespace arena_fuzz
