#pragma once
// SettingExtension: the player's sound and language choices, kept in the settings store. Each
// sound group (Const::SoundGroup) has a mute flag under the group's name ("Music") and a volume
// under "{0}.Volume" ("Music.Volume"). A change applies to the sound manager's group and is
// stored only when the manager has that group, so a setting can never name a group that does
// not exist. Nothing is saved here: the store saves at pause and quit.

#include <string>
#include <string_view>

#include "game/data/const.h"

namespace framework {
class LocalizationManager;
class SettingsStore;
class SoundGroup;
class SoundManager;
}  // namespace framework

namespace game {

class SettingExtension {
 public:
  // The dictionary languages the game ships; every other language is shown in English.
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kChineseSimplified = "ChineseSimplified";
  static constexpr float kDefaultVolume = 1.0f;

  SettingExtension(framework::SettingsStore& settings, framework::SoundManager& sound,
                   framework::LocalizationManager& localization);

  // Stored flag, false when none.
  bool GetMediaMute(Const::SoundGroup group) const;
  void SetMediaMute(Const::SoundGroup group, bool mute);
  // Stored volume, 1 when none; a stored value outside 0 … 1 is clamped (1 when it is not finite)
  // and warned.
  float GetMediaVolume(Const::SoundGroup group) const;
  // Stores the group's volume after the group clamped it to 0 … 1.
  void SetMediaVolume(Const::SoundGroup group, float volume);

  // Shows Simplified Chinese when asked for it and English for every other language; with
  // `save`, remembers the language asked for under Const::Setting::Language.
  void SetLanguage(std::string_view language, bool save);

  static std::string VolumeKey(Const::SoundGroup group);

 private:
  // Warns when the manager lacks the group.
  framework::SoundGroup* FindGroup(Const::SoundGroup group) const;

  framework::SettingsStore& settings_;
  framework::SoundManager& sound_;
  framework::LocalizationManager& localization_;
};

}  // namespace game
