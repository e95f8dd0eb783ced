#pragma once
// AdHelperRegistry: makes ad helpers by type name, which is how the ad component turns its
// configured m_ADHelperTypeName into a helper. MediationSdkHelper is known from the start;
// other helpers (a test's, another SDK's) are registered by their owners before the component
// starts. The registry does not configure or keep the helpers it makes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/ad_sdk_helper.h"

namespace game::AdHelperRegistry {

using Factory = std::function<std::unique_ptr<AdSdkHelper>()>;

// Replaces an earlier factory of the same name; an empty factory removes the name.
void Register(std::string typeName, Factory factory);
bool Has(std::string_view typeName);
// A new helper, or null for a name nobody registered.
std::unique_ptr<AdSdkHelper> Create(std::string_view typeName);

}  // namespace game::AdHelperRegistry
