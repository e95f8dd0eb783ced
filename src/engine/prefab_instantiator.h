#pragma once
// PrefabInstantiator: builds object trees from prefab assets. An instance is built asleep
// (World::CreateDetached): objects and components are created, every component's fields are
// bound from its data and then from the overrides of the prefabs that place it, and every
// "@path" reference is resolved on the finished tree. Only then is the tree attached, so Awake
// sees a fully configured tree. Any data error fails the whole instance: each problem is logged
// with its asset and JSON location, and nothing is attached anywhere. Building twice gives two
// independent trees. It neither pools nor tracks the instances it builds (the entity manager
// does); it keeps scratch buffers between builds, so use one per thread.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/json_field_reader.h"
#include "engine/load_errors.h"

namespace engine {

class AssetRegistry;
class Component;
class ComponentRegistry;
class GameObject;
class Prefab;
struct PrefabNode;
struct PrefabObjectProperties;
class Scene;
class World;

class PrefabInstantiator {
 public:
  PrefabInstantiator(World& world, const ComponentRegistry& registry);

  // A complete instance, still asleep, for callers that attach it themselves (pools); null on
  // failure.
  std::unique_ptr<GameObject> Build(std::string_view address);
  // Builds an instance and attaches it as the last child of `parent`; null on failure.
  GameObject* Instantiate(std::string_view address, GameObject& parent);
  // Builds an instance and makes it a root object of `scene`; null on failure.
  GameObject* Instantiate(std::string_view address, Scene& scene);

  // Every error line of the last build; empty after a success.
  const LoadErrors& lastErrors() const { return errors_; }

 private:
  struct BoundComponent {
    Component* component;
    GameObject* object;
    DataSource data;
    std::vector<DataSource> overrides;  // in the order they apply: innermost prefab first
  };

  std::unique_ptr<GameObject> BuildFile(const Prefab& prefab);
  std::unique_ptr<GameObject> BuildNode(const PrefabNode& node, const Prefab& prefab, GameObject* fileRoot);
  std::unique_ptr<GameObject> BuildNested(const PrefabNode& node, const Prefab& prefab);
  void ApplyOverrides(const PrefabNode& node, const Prefab& prefab, GameObject& instance, GameObject* fileRoot,
                      std::size_t firstComponent);
  void ApplyProperties(GameObject& object, const PrefabObjectProperties& properties, const Prefab& prefab,
                       std::string_view pointer);
  void AddComponents(const PrefabNode& node, const Prefab& prefab, GameObject& object, GameObject* fileRoot);
  void BindFields();
  void ResolveReferences();
  void Error(std::string_view asset, std::string_view pointer, std::string_view message);

  World& world_;
  AssetRegistry& assets_;
  const ComponentRegistry& registry_;
  LoadErrors errors_;
  std::vector<BoundComponent> components_;
  std::vector<PendingReference> references_;
  std::vector<DataSource> sources_;
  std::vector<std::string_view> building_;                // addresses on the way down, for cycles
  std::vector<std::shared_ptr<const Prefab>> keepAlive_;  // documents the bound data points into
};

}  // namespace engine
