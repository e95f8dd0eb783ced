/*
 * Turns stored settings into a working resource setup. Apply fills Const and configures the
 * resource manager, while CheckTimeout stands apart and reads its setting anew on each call. An
 * unknown mode and an unusable time-out are replaced by defaults.
 */
#include "game/boot/resource_settings.h"

#include <cmath>
#include <memory>

#include "engine/log.h"
#include "framework/resource_manager.h"
#include "framework/settings_store.h"
#include "game/boot/game_load_resource_agent_helper.h"
#include "game/boot/gf.h"
#include "game/data/const.h"

namespace game::ResourceSettings {

using engine::Log;

void Apply() {
  framework::SettingsStore& settings = *GF::Setting;
  std::string modeName =
      settings.GetString(Const::Resource::Mode, framework::ResourceModeName(framework::ResourceMode::Package));
  std::optional<framework::ResourceMode> mode = framework::ResourceModeFromName(modeName);
  // An unknown name gives an empty optional; filling it here keeps the dereference below valid.
  if (!mode) {
    Log::Error("The setting \"{0}\" holds '{1}', which is no resource mode; playing with the packaged resources.",
               Const::Resource::Mode, modeName);
    mode = framework::ResourceMode::Package;
  }
  GF::Resource->SetResourceMode(*mode);
  Const::HotfixUrl = settings.GetString(Const::Resource::HotfixUrl, Const::SHIPPED_HOTFIX_URL);
  Const::RES_KEY = settings.GetString(Const::Resource::Key, Const::SHIPPED_RES_KEY);
  Const::IsEncrypt = settings.GetBool(Const::Resource::Encrypt, false);
  if (Const::IsEncrypt && Const::RES_KEY.empty()) {
    Log::Error("The setting \"{0}\" is empty, so coded resource packages can not be read.", Const::Resource::Key);
  }
  GF::Resource->SetCacheFolder(GF::Instance->saveFolder() / kCacheFolder);
  GF::Resource->SetLoadResourceAgentHelper(std::make_unique<GameLoadResourceAgentHelper>());
}

std::chrono::milliseconds CheckTimeout() {
  float seconds = GF::Setting->GetFloat(Const::Resource::Timeout, kDefaultTimeoutSeconds);
  // The finite test is needed beside the comparison: NaN is not <= 0, and neither NaN nor infinity
  // can be converted to an integer.
  if (!std::isfinite(seconds) || seconds <= 0) {
    Log::Error("The setting \"{0}\" holds {1}, which is no time-out; the check waits {2} seconds.",
               Const::Resource::Timeout, seconds, kDefaultTimeoutSeconds);
    seconds = kDefaultTimeoutSeconds;
  }
  // Multiplying before the cast keeps fractions: 2.5 gives 2500 ms, where casting first would give
  // 2000.
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace game::ResourceSettings
