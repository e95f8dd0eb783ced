#include "game/boot/game_components.h"

#include "engine/component_registry.h"
#include "game/boot/screen_size_fitter.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/menu_ui_form.h"
#include "game/world/character_spawn_point.h"
#include "game/world/common_unlock_item.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"

namespace game {

namespace {
template <class T>
void Register(engine::ComponentRegistry& registry) {
  registry.Register<T>(std::string(T::kTypeName));
}
}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  Register<LevelEntity>(registry);
  Register<CharacterSpawnPoint>(registry);
  Register<TriggerHelper>(registry);
  Register<UnlockableItem>(registry);
  Register<UpgradableUnlockable>(registry);
  Register<CommonUnlockItem>(registry);
  Register<GameBlock>(registry);
  Register<GameBlocksManager>(registry);
  Register<MenuUIForm>(registry);
  Register<GameUIForm>(registry);
  Register<ScreenSizeFitter>(registry);
}

}  // namespace game
