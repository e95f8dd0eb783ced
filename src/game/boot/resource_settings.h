#pragma once
// ResourceSettings: reads how this deployment gets its resources from the settings store
// ("ResourceMode", "HotfixUrl", "ResourceKey", "ResourceEncrypt", "HotfixTimeout") into Const
// and the resource manager, before the resource check. A value it can not use is logged and
// the shipped value plays; the key is never logged.

#include <chrono>

namespace game::ResourceSettings {

inline constexpr float kDefaultTimeoutSeconds = 10.0f;
// The resource manager's cache, inside the save folder.
inline constexpr const char* kCacheFolder = "ResourceCache";

void Apply();
// The seconds the whole version check may take, from "HotfixTimeout".
std::chrono::milliseconds CheckTimeout();

}  // namespace game::ResourceSettings
