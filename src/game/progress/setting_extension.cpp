/*
 * Applies each sound choice to the live group in the sound manager first and then to the settings
 * store, under a key built from the group's enum name. Both setters look the group up before
 * anything else and change neither place when it is absent. The getters read the store alone, so
 * they answer even for a group the manager lacks. The language path picks one of two dictionaries
 * and stores the request only when told to.
 */
#include "game/progress/setting_extension.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "framework/localization_manager.h"
#include "framework/settings_store.h"
#include "framework/sound_manager.h"
#include "game/util/enum_names.h"

namespace game {

SettingExtension::SettingExtension(framework::SettingsStore& settings, framework::SoundManager& sound,
                                   framework::LocalizationManager& localization)
    : settings_(settings), sound_(sound), localization_(localization) {}

std::string SettingExtension::VolumeKey(Const::SoundGroup group) {
  return engine::Format("{0}.Volume", engine::EnumName(group));
}

bool SettingExtension::GetMediaMute(Const::SoundGroup group) const {
  return settings_.GetBool(engine::EnumName(group), false);
}

framework::SoundGroup* SettingExtension::FindGroup(Const::SoundGroup group) const {
  framework::SoundGroup* soundGroup = sound_.GetSoundGroup(engine::EnumName(group));
  if (!soundGroup) {
    engine::Log::Warning("There is no sound group '{0}' ({1}); its setting is not changed.", engine::EnumName(group),
                         static_cast<int>(group));
  }
  return soundGroup;
}

void SettingExtension::SetMediaMute(Const::SoundGroup group, bool mute) {
  framework::SoundGroup* soundGroup = FindGroup(group);
  if (!soundGroup) return;
  soundGroup->SetMute(mute);
  settings_.SetBool(engine::EnumName(group), mute);
}

float SettingExtension::GetMediaVolume(Const::SoundGroup group) const {
  const std::string key = VolumeKey(group);
  const float volume = settings_.GetFloat(key, kDefaultVolume);
  if (volume >= 0.0f && volume <= 1.0f) return volume;
  // Clamping is kept for finite values because NaN would pass through std::clamp unchanged. So 1.7
  // reads as 1 and -0.2 as 0, while NaN and infinity give the default.
  const float read = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : kDefaultVolume;
  engine::Log::Warning("Setting '{0}' holds the volume '{1}', outside 0 to 1; it is read as {2}.", key,
                       settings_.GetString(key), read);
  return read;
}

void SettingExtension::SetMediaVolume(Const::SoundGroup group, float volume) {
  framework::SoundGroup* soundGroup = FindGroup(group);
  if (!soundGroup) return;
  soundGroup->SetVolume(volume);
  settings_.SetFloat(VolumeKey(group), soundGroup->volume());
}

void SettingExtension::SetLanguage(std::string_view language, bool save) {
  localization_.SetLanguage(std::string(language == kChineseSimplified ? kChineseSimplified : kEnglish));
  // Stores the language asked for, not the dictionary chosen above: a request for "French" shows
  // English but is remembered as "French".
  if (save) settings_.SetString(Const::Setting::Language, language);
}

}  // namespace game
