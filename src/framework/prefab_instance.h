#pragma once
// BuildPrefabInstance: the part of building a new entity or form that both managers do alike:
// a fresh object tree from the named prefab asset, or null with the reason in the words their
// failure lines use (the asset does not exist; the prefab could not be built, with the first
// load error). The tree is returned detached: adding components, attaching, pooling and
// logging are the caller's.

#include <memory>
#include <string>

namespace engine {
class GameObject;
class PrefabInstantiator;
class World;
}  // namespace engine

namespace framework {

std::unique_ptr<engine::GameObject> BuildPrefabInstance(engine::World& world, engine::PrefabInstantiator& instantiator,
                                                        const std::string& assetName, std::string& error);

}  // namespace framework
