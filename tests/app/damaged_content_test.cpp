// Content files holding numbers out of range, values of the wrong type and truncated JSON: each
// kind the game reads fails with a line naming the file and never takes the program down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/asset_registry.h"
#include "engine/audio/sound_library.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/event_pool.h"
#include "framework/localization_manager.h"
#include "framework/log_capture.h"
#include "framework/temp_folder.h"

namespace {

using engine::LogLevel;

// Each value needs a case in both PlaceOf and Read: the first picks where the text is written, the
// second which reader is run on it.
enum class Kind { Prefab, Form, Dictionary, Config, SoundRecipe, Script };

struct DamagedFile {
  // Becomes the case's name in the test list, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Kind kind;
  const char* text;
  // The least level of the line naming the file: a sound field or a config value that does not
  // read keeps its default and warns; a file that cannot be read at all is an error.
  LogLevel level = LogLevel::Error;
};

// Where each kind lives below the content folder, and the address the game asks for.
struct Place {
  // Relative to the temporary content folder. Its stem is the word the error line must contain.
  const char* file;
  const char* address;
};

Place PlaceOf(Kind kind) {
  switch (kind) {
    // Prefabs and forms are asked for without an extension, while dictionary and config addresses
    // carry theirs.
    case Kind::Prefab:
      return {"Entity/Props/Crate.json", "Assets/MainGame/Entity/Props/Crate"};
    case Kind::Form:
      return {"UI/UIForms/ShopPanel.json", "Assets/MainGame/UI/UIForms/ShopPanel"};
    case Kind::Dictionary:
      return {"Language/English.json", "Assets/MainGame/Language/English.json"};
    case Kind::Config:
      return {"Config/GameConfig.txt", "Assets/MainGame/Config/GameConfig.txt"};
    // The address names a .wav in another folder than the recipe; only the stem "coin" is common
    // to both, which is why the test searches for the stem.
    case Kind::SoundRecipe:
      return {"Sound/coin.json", "Assets/MainGame/Audio/coin.wav"};
    case Kind::Script:
      // The script reader takes a plain path instead of an asset address, so there is none to
      // give.
      return {"walk.jsonl", ""};
  }
  // The switch covers every Kind, so only a value outside the enum gets here, and it receives two
  // null pointers.
  return {};
}

class DamagedContentTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  // Runs before the test body writes the damaged file, so the root is still an empty folder at
  // this point.
  DamagedContentTest() { world.assets().SetRoot(content.path()); }

  // Reads the file the way the game does; returns the script reader's own error text, if any.
  std::string Read(Kind kind, const Place& place) {
    engine::AssetRegistry& assets = world.assets();
    switch (kind) {
      case Kind::Prefab:
      case Kind::Form: {
        // Filled before the instantiator uses it, so the engine's component types are known and a
        // case can fail on its values.
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        engine::PrefabInstantiator instantiator(world, registry);
        // One bad number refuses the whole object: a size of [1e39, 1, 1] gives null, not a crate
        // with a default collider.
        EXPECT_EQ(instantiator.Build(place.address), nullptr);
        return {};
      }
      case Kind::Dictionary: {
        framework::LocalizationManager dictionary(assets, events);
        dictionary.ReadDictionary(place.address);
        dictionary.Update();
        // A missing key comes back as itself. With {"PLAY": "Play", "COUNT": 5} the PLAY entry is
        // sound, yet the answer must be "PLAY" and not "Play", because the bad COUNT rejects the
        // file as a whole.
        EXPECT_EQ(dictionary.GetString("PLAY"), "PLAY") << "nothing of a broken dictionary is taken";
        return {};
      }
      case Kind::Config: {
        framework::ConfigManager config(assets, events);
        config.ReadData(place.address);
        config.Update();
        // 7 and 2.5 are the fallbacks passed in, so getting them back shows that no value was
        // stored. 3000000000 is above the int maximum of 2147483647 and must not arrive wrapped or
        // clamped. Both keys are asked for in each config case, though a case damages only one.
        EXPECT_EQ(config.GetInt("Bundles", 7), 7);
        EXPECT_EQ(config.GetFloat("Speed", 2.5f), 2.5f);
        return {};
      }
      case Kind::SoundRecipe: {
        engine::audio::SoundLibrary sounds(assets);
        // Nothing is asserted on the sounds themselves; this kind is judged by its log line alone.
        sounds.Load(place.address);
        return {};
      }
      case Kind::Script: {
        // The error comes back in the result, so it is handed to the test, which checks it in
        // place of the log.
        app::InputScriptParse parsed = app::LoadInputScript((content.path() / place.file).string());
        EXPECT_FALSE(parsed.steps);
        return parsed.error;
      }
    }
    return {};
  }

  // Declared before the world, so it is destroyed after it and the folder outlives the registry
  // that points into it.
  TempFolder content;
  engine::World world;
  framework::EventPool events;
};

TEST_P(DamagedContentTest, FailsWithALineNamingTheFile) {
  const DamagedFile& damaged = GetParam();
  Place place = PlaceOf(damaged.kind);
  content.Write(place.file, damaged.text);
  // Must exist before Read, or the lines written while reading would not be captured.
  LogCapture log;
  std::string scriptError = Read(damaged.kind, place);

  // "Entity/Props/Crate.json" gives "Crate", which matches whether the line names the path or the
  // address.
  std::string fileName = std::filesystem::path(place.file).stem().string();
  // A script's error must name the file and fit on one line, hence the search for a line break.
  // The log is not consulted for this kind.
  if (damaged.kind == Kind::Script) {
    EXPECT_NE(scriptError.find(fileName), std::string::npos) << scriptError;
    EXPECT_EQ(scriptError.find('\n'), std::string::npos) << scriptError;
    return;
  }
  // Gathered only to show what was logged when the check below fails.
  std::string all;
  for (const auto& line : log.lines) all += line.second + "\n";
  // A case expecting a warning also passes on an error naming the file, but a case expecting an
  // error is not satisfied by a warning. The comparison relies on the levels being ordered by
  // severity.
  EXPECT_TRUE(log.HasContaining(damaged.level, {fileName}) ||
              (damaged.level < LogLevel::Error && log.HasContaining(LogLevel::Error, {fileName})))
      << all;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedContentTest,
    ::testing::Values(
        DamagedFile{"PrefabNumberBeyondDouble", Kind::Prefab,
                    R"({"components": [{"type": "BoxCollider", "size": [1e400, 1, 1]}]})"},
        DamagedFile{"PrefabFieldBeyondFloat", Kind::Prefab,
                    R"({"components": [{"type": "BoxCollider", "size": [1e39, 1, 1]}]})"},
        DamagedFile{"PrefabScaleBeyondFloat", Kind::Prefab, R"({"scale": 1e39})"},
        DamagedFile{"PrefabPositionBeyondFloat", Kind::Prefab, R"({"position": [0, -3e38, 1e300]})"},
        DamagedFile{"PrefabFieldOfTheWrongType", Kind::Prefab,
                    R"({"components": [{"type": "BoxCollider", "size": "large"}]})"},
        DamagedFile{"PrefabTruncated", Kind::Prefab, R"({"components": [{"type": "BoxCo)"},
        DamagedFile{"FormNumberBeyondDouble", Kind::Form, R"({"rect": {"sizeDelta": [1e400, 10]}})"},
        DamagedFile{"FormWholeNumberBeyondInt", Kind::Form,
                    R"({"rect": {}, "components": [{"type": "GridLayoutGroup", "constraintCount": 3e9}]})"},
        DamagedFile{"FormRectBeyondFloat", Kind::Form, R"({"rect": {"anchoredPosition": [1e39, 0]}})"},
        DamagedFile{"FormFieldOfTheWrongType", Kind::Form,
                    R"({"rect": {}, "components": [{"type": "GridLayoutGroup", "constraintCount": [3]}]})"},
        DamagedFile{"FormTruncated", Kind::Form, R"({"rect": {"sizeDelta": [10,)"},
        DamagedFile{"DictionaryNumberBeyondDouble", Kind::Dictionary, R"({"PLAY": "Play", "COUNT": 1e400})"},
        DamagedFile{"DictionaryValueOfTheWrongType", Kind::Dictionary, R"({"PLAY": "Play", "COUNT": 5})"},
        DamagedFile{"DictionaryTruncated", Kind::Dictionary, R"({"PLAY": "Pl)"},
        DamagedFile{"ConfigWholeNumberBeyondInt", Kind::Config, "\tBundles\tbundles per pile\t3000000000\n", LogLevel::Warning},
        DamagedFile{"ConfigNumberBeyondFloat", Kind::Config, "\tSpeed\twalking speed\t1e400\n", LogLevel::Warning},
        DamagedFile{"ConfigValueOfTheWrongType", Kind::Config, "\tBundles\tbundles per pile\tlots\n", LogLevel::Warning},
        DamagedFile{"ConfigTruncatedRow", Kind::Config, "\tBundles\n"},
        DamagedFile{"SoundNumberBeyondDouble", Kind::SoundRecipe, R"({"volume": 1e400})"},
        DamagedFile{"SoundNumberBeyondFloat", Kind::SoundRecipe,
                    R"({"voices": [{"duration": 1e39}]})", LogLevel::Warning},
        DamagedFile{"SoundPitchOfTheWrongType", Kind::SoundRecipe,
                    R"({"tracks": [{"notes": [{"beat": 0, "pitch": 60}]}]})", LogLevel::Warning},
        DamagedFile{"SoundTempoTooSlowForABeat", Kind::SoundRecipe,
                    R"({"tempo": 1e-40, "loop": true, "voices": [{"duration": 0.1}]})", LogLevel::Warning},
        DamagedFile{"SoundTruncated", Kind::SoundRecipe, R"({"voices": [{"wave": )"},
        DamagedFile{"ScriptTimeBeyondDouble", Kind::Script, "{\"at\": 1e400, \"key\": \"back\"}\n"},
        DamagedFile{"ScriptTapBeyondFloat", Kind::Script, "{\"at\": 0, \"tap\": [1e39, 0.5]}\n"},
        DamagedFile{"ScriptTapOffTheScreen", Kind::Script, "{\"at\": 0, \"tap\": [1.5, 0.5]}\n"},
        DamagedFile{"ScriptTimeOfTheWrongType", Kind::Script, "{\"at\": \"soon\", \"key\": \"back\"}\n"},
        DamagedFile{"ScriptTruncated", Kind::Script, "{\"at\": 0, \"click\": \"PL\n"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
