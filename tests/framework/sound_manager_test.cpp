/*
 * Checks how a SoundManager turns play, stop, volume and mute calls into calls on its SoundOutput.
 * The fixture moves a fake output into the manager and keeps the vectors it writes to, so a test
 * acts on the manager or one of its groups and then compares what arrived. The last test uses a
 * default-constructed manager instead and reads the captured log.
 */
#include "framework/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "log_capture.h"

using namespace framework;
using engine::LogLevel;

namespace {

// Remembers what reached the backend.
struct FakeOutput : SoundOutput {
  void Play(const SoundPlayRequest& request) override { played->push_back(request); }
  void Stop(int serialId) override { stopped->push_back(serialId); }
  // -1 marks a StopAll, kept in the same list so that its order among single stops can be checked.
  void StopAll() override { stopped->push_back(-1); }
  void SetGroupVolume(std::string_view group, float volume) override {
    volumes->push_back(std::string(group) + "=" + std::to_string(volume));
  }
  // Not owned: the output moves into the manager, so it records into the fixture's vectors. The
  // fixture's constructor sets all three before the manager can make a call.
  std::vector<SoundPlayRequest>* played;
  std::vector<int>* stopped;
  std::vector<std::string>* volumes;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    auto output = std::make_unique<FakeOutput>();
    output->played = &played;
    output->stopped = &stopped;
    output->volumes = &volumes;
    sound = std::make_unique<SoundManager>(std::move(output));
  }
  // Declared before the manager and so destroyed after it, which keeps the output's pointers valid
  // for the output's whole life.
  std::vector<SoundPlayRequest> played;
  std::vector<int> stopped;
  std::vector<std::string> volumes;
  std::unique_ptr<SoundManager> sound;
};

TEST_F(SoundManagerTest, HasTheFourGroupsAtFullVolumeUnmuted) {
  for (std::string_view name : {SoundManager::kMusicGroup, SoundManager::kSoundGroup, SoundManager::kVibrateGroup,
                                SoundManager::kJoystickGroup}) {
    SoundGroup* group = sound->GetSoundGroup(name);
    ASSERT_NE(group, nullptr) << name;
    EXPECT_EQ(group->volume(), 1.0f);
    EXPECT_FALSE(group->mute());
  }
  EXPECT_EQ(sound->soundGroups().size(), 4u);
  EXPECT_EQ(sound->GetSoundGroup("Voice"), nullptr);
  EXPECT_FALSE(sound->HasSoundGroup("music")) << "names are exact";
}

TEST_F(SoundManagerTest, GroupVolumeAndMuteShapeWhatThePlayerHears) {
  SoundGroup& effects = *sound->GetSoundGroup(SoundManager::kSoundGroup);
  effects.SetVolume(0.5f);
  int first = sound->PlaySound("Assets/MainGame/Audio/Collect.mp3", "Sound", {.loop = true, .volume = 0.8f});
  effects.SetMute(true);
  int second = sound->PlaySound("Assets/MainGame/Audio/Collect.mp3", "Sound");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_NE(first, second);
  EXPECT_EQ(played[0].serialId, first);
  EXPECT_TRUE(played[0].loop);
  // Own volume times group volume: 0.8 * 0.5 = 0.4. The second request was made under mute, so its
  // product is 0.
  EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.0f) << "a muted group plays silently";
  EXPECT_FLOAT_EQ(played[0].soundVolume, 0.8f);
  EXPECT_FLOAT_EQ(played[1].soundVolume, 1.0f) << "the own volume survives the group's mute";
  // Muting reaches the output as volume 0, not as a separate call; std::to_string prints six
  // decimals.
  EXPECT_EQ(volumes, (std::vector<std::string>{"Sound=0.500000", "Sound=0.000000"}))
      << "playing sounds follow group changes";
  effects.SetMute(false);
  EXPECT_EQ(effects.volume(), 0.5f) << "unmuting restores the volume";
}

TEST_F(SoundManagerTest, VolumeStaysBetweenZeroAndOne) {
  SoundGroup& music = *sound->GetSoundGroup(SoundManager::kMusicGroup);
  music.SetVolume(3);
  EXPECT_EQ(music.volume(), 1.0f);
  music.SetVolume(-1);
  EXPECT_EQ(music.volume(), 0.0f);
}

TEST_F(SoundManagerTest, UnknownGroupIsRefusedAndStopsReachTheOutput) {
  LogCapture log;
  // 0 is the id of a refused play, for which nothing reaches the output.
  EXPECT_EQ(sound->PlaySound("x.wav", "Voice"), 0);
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, {"Voice", "x.wav"}));
  int id = sound->PlaySound("x.wav", "Music");
  sound->StopSound(id);
  sound->StopAllSounds();
  EXPECT_EQ(stopped, (std::vector<int>{id, -1}));
}

TEST(LoggingSoundOutputTest, RequestsAreLoggedAtDebugLevel) {
  LogCapture log;
  SoundManager sound;
  sound.PlaySound("Assets/MainGame/Audio/ui_click.wav", "Sound");
  EXPECT_TRUE(log.HasContaining(LogLevel::Debug, {"ui_click.wav", "Sound"}));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

}  // namespace
