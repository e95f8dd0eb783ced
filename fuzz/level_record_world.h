#pragma once
// The first level shown the way the menu shows it, over the game's services without the game's
// flow: the shipped tables and config loaded, the settings store in memory, the level built once
// from its prefab and then shown again for each record it is handed, as a level coming back from
// the entity pool is. A showing reads the record into the level's objects (the blocks manager,
// every facility, the guide, the player and its followers); one frame runs on what was read and
// the level writes its record back, so what was read is also written. No procedure runs, the
// level never starts and nothing is drawn.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/entity.h"
#include "framework/entity_manager.h"
#include "framework/framework.h"
#include "framework/settings_store.h"
#include "fuzz/content_root.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/preload_procedure.h"
#include "game/data/data_table_extension.h"
#include "game/data/level_table.h"
#include "game/data/show_params.h"
#include "game/util/asset_path.h"
#include "game/world/entity_extension.h"
#include "game/world/level_entity.h"

namespace arena_fuzz {

class LevelRecordWorld {
 public:
  static constexpr int kLevelId = 1;

  // `saveFolder` takes the analytics log; the settings stay in memory.
  explicit LevelRecordWorld(const std::filesystem::path& saveFolder) {
    engine::World::SetCurrent(&world_);
    world_.assets().SetRoot(ContentRoot());
    engine::RegisterEngineComponents(registry_);
    game::RegisterGameComponents(registry_);
    framework_ = std::make_unique<framework::Framework>(world_, registry_);
    // Disabled, the root fills the service slots without starting the game's flow.
    game::GF* root = framework_->root()->AddComponent<game::GF>(*framework_, game::GF::Options{saveFolder, {}});
    root->SetEnabled(false);
    root->FillSlots();
    for (std::string_view config : game::PreloadProcedure::kConfigNames) {
      game::GF::Config->ReadData(game::AssetPath::GetConfigPath(config));
    }
    for (std::string_view table : game::PreloadProcedure::kDataTableNames) {
      game::DataTableExtension::LoadDataTable(*game::GF::DataTable, table, {});
    }
    Frame();
  }
  ~LevelRecordWorld() {
    framework_->Shutdown();
    if (framework_->root()) world_.Destroy(framework_->root());
    world_.EndFrame();
    framework_.reset();
  }
  LevelRecordWorld(const LevelRecordWorld&) = delete;
  LevelRecordWorld& operator=(const LevelRecordWorld&) = delete;

  // Stores `record` as the level's saved record, shows the level and the characters it spawns,
  // lets every object run one frame on what it read, and lets the level write its record again.
  // False when the level never got ready: the loading view would stay up and the player could
  // not play.
  bool Show(std::string_view record) {
    game::GF::Setting->SetString(game::LevelEntity::RecordKey(kLevelId), std::string(record));
    if (game::LevelEntity* level = game::LevelEntity::Instance) {
      ShowAgain(*level);
    } else {
      ShowFirst();
    }
    for (int i = 0; i < kMostUpdatesToShow && !Ready(); ++i) framework_->Update(kFrameSeconds, kFrameSeconds);
    // The followers the player brings back are shown a frame after it.
    Frame();
    if (!Ready()) return false;
    game::LevelEntity::Instance->RecordLevelData();
    return true;
  }

  // The level's saved record as it stands.
  std::string Record() const { return game::GF::Setting->GetString(game::LevelEntity::RecordKey(kLevelId)); }
  game::LevelEntity* level() const { return game::LevelEntity::Instance; }

 private:
  static constexpr int kMostUpdatesToShow = 30;
  static constexpr float kFrameSeconds = 1.0f / 60;

  static bool Ready() { return game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady; }

  static game::ParamMap LevelParams() {
    const game::LevelTable* row = game::GF::DataTable->GetDataTable<game::LevelTable>()->GetDataRow(kLevelId);
    return {game::ShowParams::Position(engine::Vector3(0)), game::ShowParams::Rotation(engine::Vector3(0)),
            game::ShowParams::LocalScale(engine::Vector3(1)), game::LevelEntity::Params::LevelData(row)};
  }

  // Built from its prefab, numbered and started, as the menu shows a level the first time.
  void ShowFirst() {
    const game::LevelTable* row = game::GF::DataTable->GetDataTable<game::LevelTable>()->GetDataRow(kLevelId);
    game::EntityExtension::ShowEntity<game::LevelEntity>(row->LvPfbName, game::Const::EntityGroup::Level,
                                                         LevelParams());
    for (int i = 0; i < kMostUpdatesToShow && !Ready(); ++i) Frame();
  }

  // What a showing from the pool does to the level's logic, without switching its whole tree
  // off and on again (which would be most of the time an input takes): the characters go back
  // to their pool, and the level hears its hide and its show.
  void ShowAgain(game::LevelEntity& level) {
    game::GF::Entity->HideAllLoadingEntities();
    for (framework::Entity* entity : game::GF::Entity->GetAllLoadedEntities()) {
      if (entity->logic() != &level) game::GF::Entity->HideEntity(entity);
    }
    level.OnHide(false, {});
    level.OnShow(framework::UserData(LevelParams()));
  }

  // One frame in the order the program runs it.
  void Frame() {
    world_.BeginFrame(kFrameSeconds);
    framework_->Update(world_.time().deltaTime, world_.time().unscaledDeltaTime);
    world_.RunUpdate();
    world_.RunFixedSteps();
    world_.RunTweens();
    world_.RunLateUpdate();
    world_.EndFrame();
    world_.input().NewFrame();
  }

  engine::World world_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<framework::Framework> framework_;
};

}  // namespace arena_fuzz
