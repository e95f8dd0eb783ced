#pragma once
// AssetRegistry: loads an asset path once and caches it.

namespace engine {

class AssetRegistry {
 public:
  AssetRegistry() = default;
};

}  // namespace engine
