/*
 * Keeps one process-wide map from type name to factory, created on first use with one entry
 * already in it. Register, Has and Create hold the same mutex while they touch the map.
 */
#include "game/ads/ad_helper_registry.h"

#include <map>
#include <mutex>

#include "game/ads/mediation_sdk_helper.h"

namespace game::AdHelperRegistry {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, Factory, std::less<>> factories{
      {std::string(MediationSdkHelper::kTypeName), [] { return std::make_unique<MediationSdkHelper>(); }}};
};

Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

void Register(std::string typeName, Factory factory) {
  Registry& registry = Instance();
  std::lock_guard lock(registry.mutex);
  if (factory) {
    registry.factories[std::move(typeName)] = std::move(factory);
  } else {
    registry.factories.erase(typeName);
  }
}

bool Has(std::string_view typeName) {
  Registry& registry = Instance();
  std::lock_guard lock(registry.mutex);
  return registry.factories.find(typeName) != registry.factories.end();
}

std::unique_ptr<AdSdkHelper> Create(std::string_view typeName) {
  Factory factory;
  {
    Registry& registry = Instance();
    std::lock_guard lock(registry.mutex);
    auto it = registry.factories.find(typeName);
    if (it == registry.factories.end()) return nullptr;
    // Copied so that the factory runs after the lock is released: a factory that itself calls into
    // this registry would otherwise lock a non-recursive mutex twice, and a Register meanwhile
    // cannot destroy the one being run.
    factory = it->second;
  }
  return factory();
}

}  // namespace game::AdHelperRegistry
