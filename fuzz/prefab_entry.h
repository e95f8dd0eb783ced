#pragma once
// One input to the asset registry's JSON and prefab loading and to the prefab instantiator: the
// bytes are the file of a prefab in the level's entity folder, read, checked and built asleep
// with every component class the game registers, every field bound and every "@" reference
// resolved, then thrown away. Nested prefabs it names resolve to the shipped ones. Nothing it
// builds wakes: waking runs the game's logic, which is not a reader.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/world.h"
#include "fuzz/content_root.h"
#include "fuzz/quiet_log.h"
#include "fuzz/scratch_folder.h"
#include "game/boot/game_components.h"

namespace arena_fuzz {

// A content folder of its own whose folders lead to the shipped ones, with one file of its own
// among the entity prefabs: the input.
class PrefabScratch {
 public:
  static constexpr std::string_view kInputAddress = "Assets/MainGame/Entity/FuzzInput";

  explicit PrefabScratch(const std::filesystem::path& root) : root_(root) {
    const std::filesystem::path shipped = ContentRoot();
    std::filesystem::create_directories(root_ / "Entity");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      if (entry.path().filename() != "Entity")
        std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "Entity")) {
      std::filesystem::path link = root_ / "Entity" / entry.path().filename();
      if (entry.is_directory()) {
        std::filesystem::create_directory_symlink(entry.path(), link);
      } else {
        std::filesystem::create_symlink(entry.path(), link);
      }
    }
    engine::RegisterEngineComponents(registry_);
    game::RegisterGameComponents(registry_);
    world_.assets().SetRoot(root_);
  }
  PrefabScratch(const PrefabScratch&) = delete;
  PrefabScratch& operator=(const PrefabScratch&) = delete;

  void Build(std::string_view bytes) {
    std::ofstream(root_ / "Entity" / "FuzzInput.json", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A cached document would answer the next input instead of reading it.
    world_.assets().Clear();
    world_.assets().LoadJson("Assets/MainGame/Entity/FuzzInput.json");
    engine::PrefabInstantiator instantiator(world_, registry_);
    std::unique_ptr<engine::GameObject> instance = instantiator.Build(kInputAddress);
  }

 private:
  std::filesystem::path root_;
  engine::World world_;
  engine::ComponentRegistry registry_;
};

// Made at the first input and never torn down, for the reason SharedLevelRecordWorld gives.
inline void ReadPrefab(std::string_view bytes) {
  QuietLog();
  static ScratchFolder root("prefab");
  static PrefabScratch* scratch = new PrefabScratch(root.path());
  scratch->Build(bytes);
}

}  // namespace arena_fuzz
