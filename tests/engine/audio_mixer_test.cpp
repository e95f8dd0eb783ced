/*
 * Plays clips of known sample values through the mixer and compares the summed output sample by
 * sample, so gains, mixing, looping and voice allocation all show up as plain numbers. Clips are
 * handed over by address and stay alive for as long as a test mixes them. Each read continues the
 * same stream, so the order of reads, gain changes and stops matters. After a gain change or a
 * stop, a test first reads past the glide and only then expects steady values.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::audio::AudioClip;
using engine::audio::AudioMixer;
using engine::audio::MixerPlay;

namespace {

AudioClip Constant(std::int16_t value, std::size_t length, bool loops = false) {
  AudioClip clip;
  clip.samples.assign(length, value);
  clip.loops = loops;
  return clip;
}

// A mixer with two steady clips, and the stream read from it a buffer at a time.
class AudioMixerTest : public ::testing::Test {
 protected:
  std::vector<std::int16_t> Mix(std::size_t frames) {
    // Filled with -1 so that a sample the mixer leaves unwritten cannot pass for silence.
    std::vector<std::int16_t> out(frames, -1);
    mixer.Mix(out);
    return out;
  }
  // Enough frames for any gain glide to arrive.
  std::vector<std::int16_t> Settle() { return Mix(AudioMixer::kGlideSamples + 1); }

  AudioMixer mixer;
  AudioClip low = Constant(1000, 100000);
  AudioClip high = Constant(2000, 100000);
};

TEST_F(AudioMixerTest, SilenceWhenNothingPlays) {
  for (std::int16_t s : Mix(1500)) ASSERT_EQ(s, 0);
}

TEST_F(AudioMixerTest, TwoClipsAddUpAtTheirOwnVolumes) {
  ASSERT_TRUE(mixer.Play({.id = 1, .clip = &low, .group = "Sound"}));
  // 1000 at the default volume plus 2000 * 0.5 gives the 2000 expected below.
  ASSERT_TRUE(mixer.Play({.id = 2, .clip = &high, .group = "Sound", .volume = 0.5f}));
  // Longer than one internal chunk, so the chunking is covered too.
  for (std::int16_t s : Mix(1500)) ASSERT_EQ(s, 2000);
  EXPECT_EQ(mixer.playingCount(), 2);
}

TEST_F(AudioMixerTest, GroupVolumeAndMuteReachPlayingSoundsWithoutAJump) {
  mixer.Play({.id = 1, .clip = &low, .group = "Sound"});
  mixer.Play({.id = 2, .clip = &high, .group = "Music"});
  // Gets both sounds going first, so the gain change has to reach voices that are already playing.
  Mix(10);
  mixer.SetGroupGain("Music", 0.0f);
  std::vector<std::int16_t> glide = Settle();
  for (std::size_t i = 1; i < glide.size(); ++i) {
    // Only the 2000 clip fades, so an even glide moves by 2000 / kGlideSamples per sample. The + 1
    // covers the integer division and rounding.
    ASSERT_LE(std::abs(glide[i] - glide[i - 1]), 2000 / AudioMixer::kGlideSamples + 1) << "no click at " << i;
  }
  for (std::int16_t s : Mix(100)) ASSERT_EQ(s, 1000) << "only the muted group went quiet";
  mixer.SetGroupGain("Music", 0.5f);
  Settle();
  for (std::int16_t s : Mix(100)) ASSERT_EQ(s, 2000) << "unmuting brings the sound back";
}

TEST_F(AudioMixerTest, ASoundStartedInAMutedGroupIsHeardOnceTheGroupIsUnmuted) {
  mixer.SetGroupGain("Music", 0.0f);
  mixer.Play({.id = 1, .clip = &high, .group = "Music", .loop = true});
  // Silent from the first sample: a voice started in a muted group must not fade down from full
  // volume.
  for (std::int16_t s : Mix(100)) ASSERT_EQ(s, 0);
  mixer.SetGroupGain("Music", 1.0f);
  Settle();
  EXPECT_EQ(Mix(1)[0], 2000);
}

TEST_F(AudioMixerTest, StopEndsOnlyThatSoundAndFreesItsVoice) {
  mixer.Play({.id = 7, .clip = &low, .group = "Sound"});
  mixer.Play({.id = 8, .clip = &high, .group = "Sound"});
  Mix(10);
  mixer.Stop(7);
  EXPECT_FALSE(mixer.IsPlaying(7));
  EXPECT_TRUE(mixer.IsPlaying(8));
  // The stopped sound counts as not playing at once, but the output and the voice count are
  // checked only after the fade.
  Settle();
  for (std::int16_t s : Mix(100)) ASSERT_EQ(s, 2000);
  EXPECT_EQ(mixer.playingCount(), 1);
  mixer.Stop(12345);
  mixer.StopAll();
  Settle();
  for (std::int16_t s : Mix(100)) ASSERT_EQ(s, 0);
  EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(AudioMixerTest, AOneShotEndsWithItsClipAndALoopWrapsRound) {
  AudioClip ramp;
  for (int i = 1; i <= 10; ++i) ramp.samples.push_back(static_cast<std::int16_t>(i * 100));
  mixer.Play({.id = 1, .clip = &ramp, .group = "Sound"});
  mixer.Play({.id = 2, .clip = &ramp, .group = "Music", .loop = true});
  std::vector<std::int16_t> out = Mix(25);
  // Two and a half turns of the ten-sample ramp: sample 9 is 1000 + 1000, sample 10 is 100 from
  // the loop alone.
  for (int i = 0; i < 25; ++i) {
    int looped = (i % 10 + 1) * 100;
    int once = i < 10 ? (i + 1) * 100 : 0;
    ASSERT_EQ(out[i], looped + once) << "sample " << i;
  }
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_TRUE(mixer.IsPlaying(2));
}

TEST_F(AudioMixerTest, LoudSumsSaturateInsteadOfWrappingRound) {
  AudioClip loud = Constant(30000, 1000);
  mixer.Play({.id = 1, .clip = &loud, .group = "Sound"});
  mixer.Play({.id = 2, .clip = &loud, .group = "Sound"});
  // The sum is 60000; wrapped to 16 bits it would come out as -5536.
  EXPECT_EQ(Mix(1)[0], 32767);
}

TEST_F(AudioMixerTest, AFullMixerGivesAnImportantSoundTheVoiceOfALesserOne) {
  for (int id = 1; id <= AudioMixer::kVoiceCount; ++id) {
    // Sound 1 alone gets priority 0, so it is the one clear candidate to be replaced. A higher
    // number matters more.
    ASSERT_TRUE(mixer.Play({.id = id, .clip = &low, .group = "Sound", .priority = id == 1 ? 0 : 5}));
  }
  EXPECT_FALSE(mixer.Play({.id = 100, .clip = &low, .group = "Sound", .priority = -1}))
      << "nothing here matters less than this";
  // Priority 3 beats only sound 1, as the others hold 5.
  EXPECT_TRUE(mixer.Play({.id = 101, .clip = &low, .group = "Sound", .priority = 3}));
  EXPECT_FALSE(mixer.IsPlaying(1)) << "the least important voice made way";
  EXPECT_TRUE(mixer.IsPlaying(101));
  EXPECT_EQ(mixer.playingCount(), AudioMixer::kVoiceCount);
}

TEST_F(AudioMixerTest, EmptyOrMissingClipsAreRefused) {
  AudioClip empty;
  EXPECT_FALSE(mixer.Play({.id = 1, .clip = &empty, .group = "Sound"}));
  EXPECT_FALSE(mixer.Play({.id = 2, .clip = nullptr, .group = "Sound"}));
  EXPECT_EQ(mixer.playingCount(), 0);
}

}  // namespace
