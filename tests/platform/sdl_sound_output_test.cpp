/*
 * Plays sounds through the real SDL output on a driver the test chooses: the dummy driver, the
 * disk driver that records to a file, or a name that does not exist. Open sets the driver
 * variable, builds the output and hands it to a SoundManager, keeping a plain pointer for looking
 * at device state and playing count. Mixing runs on SDL's audio thread, so a sound's natural end
 * is waited for, while a stop is checked at once.
 */
#include "platform/sdl/sdl_sound_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/asset_registry.h"
#include "framework/log_capture.h"
#include "framework/sound_manager.h"
#include "framework/temp_folder.h"

namespace {

// The shipped sounds, on the audio driver a test picks (SDL reads it when audio starts).
class SdlSoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    assets.SetRoot(std::string(source) + "/assets/MainGame");
    // Remembered so that TearDown can put it back; the environment belongs to the whole process
    // and would otherwise carry a test's driver into later tests.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) previousDriver = driver;
  }
  void TearDown() override {
    if (previousDriver.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    }
  }
  // The variable must be set before the output is built, because SDL reads it when audio starts.
  // The returned manager owns the output, so the fixture's pointer is valid only while that
  // manager lives.
  std::unique_ptr<framework::SoundManager> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto output = std::make_unique<platform::SdlSoundOutput>(assets);
    this->output = output.get();
    return std::make_unique<framework::SoundManager>(std::move(output));
  }
  // Waits, up to two seconds of real time, for the audio thread to bring the count down.
  bool WaitForPlaying(int count) {
    for (int i = 0; i < 200 && output->playingCount() != count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return output->playingCount() == count;
  }

  engine::AssetRegistry assets;
  platform::SdlSoundOutput* output = nullptr;
  std::string previousDriver;
};

TEST_F(SdlSoundOutputTest, TheDeviceMixesSoundsUntilTheyEndOrAreStopped) {
  // Capture starts before Open, since the line naming the driver is logged while the output is
  // built.
  LogCapture log;
  auto sound = Open("dummy");
  ASSERT_TRUE(output->hasDevice()) << "SDL's dummy driver is always there";
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, {"Audio through 'dummy'"}));
  int music = sound->PlaySound("Assets/MainGame/Audio/music_calm.wav", "Music", {.loop = true});
  sound->PlaySound("Assets/MainGame/Audio/ui_click.wav", "Sound");
  EXPECT_TRUE(WaitForPlaying(1)) << "the click ended on its own; the music goes on";
  // A little more time shows that the looping music stays in the count after the click has gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(output->playingCount(), 1);
  sound->StopSound(music);
  EXPECT_EQ(output->playingCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// SDL's disk driver writes what the device would have played to a file: the whole way from a
// play request to the speaker, group mute included.
TEST_F(SdlSoundOutputTest, WhatReachesTheDeviceIsTheSoundAtItsGroupsVolume) {
  TempFolder folder;
  auto loudest = [&](bool muted) {
    std::filesystem::path file = folder.path() / (muted ? "muted.raw" : "heard.raw");
    // SDL's disk driver reads both variables when the device opens, so they come before Open. The
    // delay is in milliseconds between writes; 1 keeps the run short.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
      // The inner scope destroys the manager and its output, closing the device before the file is
      // read.
      auto sound = Open("disk");
      EXPECT_TRUE(output->hasDevice());
      // Muting does not cut the sound short: the muted run must also write its length to the file,
      // as the size check below applies to both runs.
      sound->GetSoundGroup("Sound")->SetMute(muted);
      sound->PlaySound("Assets/MainGame/Audio/Collect_Gem_2.wav", "Sound");
      EXPECT_TRUE(WaitForPlaying(0));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 44100u * 2 / 10) << "the driver wrote the sound's length at least";
    int peak = 0;
    // Reads the file as 16-bit samples; the i + 1 bound leaves out an odd last byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      std::int16_t sample;
      std::copy_n(bytes.data() + i, 2, reinterpret_cast<char*>(&sample));
      // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  };
  int heard = loudest(false);
  // The peak must lie between about 5% and 50% of full scale, that is above 1638 and below 16383.
  EXPECT_GT(heard, 32767 / 20);
  EXPECT_LT(heard, 32767 / 2);
  EXPECT_EQ(loudest(true), 0) << "a muted group reaches the device as silence";
}

TEST_F(SdlSoundOutputTest, AnUnknownSoundIsOneWarningAndNothingPlays) {
  LogCapture log;
  auto sound = Open("dummy");
  sound->PlaySound("Assets/MainGame/Audio/no_such_sound.wav", "Sound");
  // Asked for twice on purpose: the second request must not add a second warning.
  sound->PlaySound("Assets/MainGame/Audio/no_such_sound.wav", "Sound");
  EXPECT_EQ(output->playingCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"no_such_sound.wav"}));
}

TEST_F(SdlSoundOutputTest, WithoutAnAudioDeviceTheGameRunsSilent) {
  LogCapture log;
  auto sound = Open("no_such_driver");
  EXPECT_FALSE(output->hasDevice());
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, {"the game runs silent"}));
  int id = sound->PlaySound("Assets/MainGame/Audio/ui_click.wav", "Sound");
  // A silent game still hands out a valid id, so callers can mute and stop as usual without
  // checking for a device.
  EXPECT_GT(id, 0);
  sound->GetSoundGroup("Sound")->SetMute(true);
  sound->StopSound(id);
  sound->StopAllSounds();
  EXPECT_EQ(output->playingCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
