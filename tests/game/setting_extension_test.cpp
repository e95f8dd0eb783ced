/*
 * Checks the layer that keeps mute, volume and language in step between the settings store and the
 * live managers. A setter applies the value to its manager and stores it under a key made from the
 * group's name: the plain name for mute, and the name with ".Volume" for volume. The getters are
 * checked against damaged stored values and an unknown group, with the log capture showing what
 * was reported. The tests use real managers and need no running game.
 */
#include "game/progress/setting_extension.h"

#include <gtest/gtest.h>

#include "engine/asset_registry.h"
#include "framework/event_pool.h"
#include "framework/localization_manager.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "framework/sound_manager.h"

using engine::LogLevel;
using game::Const;

namespace {

class SettingExtensionTest : public ::testing::Test {
 protected:
  // The order of these members matters, since C++ constructs them from top to bottom: localization
  // takes assets and events, and the extension takes settings, sound and localization.
  LogCapture log;
  engine::AssetRegistry assets;
  framework::EventPool events;
  framework::SettingsStore settings;
  framework::SoundManager sound;
  framework::LocalizationManager localization{assets, events};
  game::SettingExtension extension{settings, sound, localization};
};

TEST_F(SettingExtensionTest, MuteIsAppliedAndStoredUnderTheGroupName) {
  EXPECT_FALSE(extension.GetMediaMute(Const::SoundGroup::Vibrate));
  extension.SetMediaMute(Const::SoundGroup::Vibrate, true);
  EXPECT_TRUE(sound.GetSoundGroup("Vibrate")->mute());
  EXPECT_TRUE(settings.GetBool("Vibrate"));
  EXPECT_TRUE(extension.GetMediaMute(Const::SoundGroup::Vibrate));
  EXPECT_FALSE(sound.GetSoundGroup("Music")->mute()) << "other groups keep theirs";
}

TEST_F(SettingExtensionTest, VolumeIsStoredAsTheGroupTakesIt) {
  // With nothing stored, the volume is full.
  EXPECT_FLOAT_EQ(extension.GetMediaVolume(Const::SoundGroup::Music), 1.0f);
  extension.SetMediaVolume(Const::SoundGroup::Music, 0.25f);
  EXPECT_FLOAT_EQ(settings.GetFloat("Music.Volume"), 0.25f);
  EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->volume(), 0.25f);
  // The group clamps 1.5 to 1, and reading back gives what the group took, not what was asked for.
  extension.SetMediaVolume(Const::SoundGroup::Music, 1.5f);
  EXPECT_FLOAT_EQ(extension.GetMediaVolume(Const::SoundGroup::Music), 1.0f) << "clamped by the group";
}

// The launch hands the stored volume to the group and stores what the group took: a value
// outside 0 … 1 reads as the group would clamp it, and one that is no volume at all ("nan",
// "inf") reads as the default, never as silence. Each is reported with its key.
TEST_F(SettingExtensionTest, AStoredVolumeOutOfRangeReadsWithinIt) {
  const struct {
    const char* stored;
    float expected;
  } cases[] = {{"7", 1.0f}, {"-0.5", 0.0f}, {"nan", 1.0f}, {"inf", 1.0f}, {"-inf", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Emptied for each case, so that the warning found below belongs to this stored value.
    log.lines.clear();
    // Written as text, because "nan" and "inf" have to reach the reader as a damaged store would
    // hold them.
    settings.SetString("Music.Volume", c.stored);
    EXPECT_EQ(extension.GetMediaVolume(Const::SoundGroup::Music), c.expected);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Music.Volume", c.stored}));
  }
  // A value within range must pass without any log line, so the warnings above come from the bad
  // values and not from reading as such.
  settings.SetString("Music.Volume", "0.5");
  log.lines.clear();
  EXPECT_FLOAT_EQ(extension.GetMediaVolume(Const::SoundGroup::Music), 0.5f);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingExtensionTest, AGroupTheSoundManagerLacksIsNeitherChangedNorStored) {
  // The number 9 matches no group of the sound manager. Both setters must then write nothing, and
  // each leaves one warning, which makes two.
  auto unknown = static_cast<Const::SoundGroup>(9);
  extension.SetMediaMute(unknown, true);
  extension.SetMediaVolume(unknown, 0.5f);
  EXPECT_EQ(settings.Count(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_FALSE(extension.GetMediaMute(unknown));
}

TEST_F(SettingExtensionTest, LanguageShowsChineseOrEnglishAndStoresWhatWasAsked) {
  const struct {
    const char* asked;
    bool save;
    const char* shown;
  } cases[] = {
      {"ChineseSimplified", true, "ChineseSimplified"}, {"French", true, "English"}, {"German", false, "English"}};
  for (const auto& c : cases) {
    // Clears what the previous case stored, so that "none" can only mean that this call saved
    // nothing.
    settings.RemoveAllSettings();
    extension.SetLanguage(c.asked, c.save);
    EXPECT_EQ(localization.language(), c.shown) << c.asked;
    // The requested language is stored even when another is shown: French displays English but is
    // saved as French. German with save off also displays English and leaves the key missing.
    EXPECT_EQ(settings.GetString(Const::Setting::Language, "none"), c.save ? c.asked : "none") << c.asked;
  }
}

}  // namespace
