/*
 * Checks that the prefab file exists, then has the instantiator build it, turning either failure
 * into a short reason for the caller.
 */
#include "framework/prefab_instance.h"

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/world.h"

namespace framework {

std::unique_ptr<engine::GameObject> BuildPrefabInstance(engine::World& world, engine::PrefabInstantiator& instantiator,
                                                        const std::string& assetName, std::string& error) {
  // Testing first gives a missing asset its own reason and skips the build. On success the error
  // text is left as the caller passed it.
  if (!world.assets().Exists(engine::AssetRegistry::PrefabFileAddress(assetName))) {
    error = "the asset does not exist";
    return nullptr;
  }
  std::unique_ptr<engine::GameObject> tree = instantiator.Build(assetName);
  if (!tree) {
    const auto& lines = instantiator.lastErrors().lines();
    error = lines.empty() ? std::string("the prefab could not be built")
                          : engine::Format("the prefab could not be built ({0})", lines.front());
  }
  return tree;
}

}  // namespace framework
