#pragma once
// AudioMixer: adds up any number of playing clips, up to a fixed count of voices, into one mono
// 16-bit stream. Each voice plays at its own volume times its group's; group volumes, stops and
// mutes glide over a few milliseconds instead of jumping, so they never click. When every
// voice is busy a new sound takes the place of the least important, most worn-out one, or is
// refused when all of those matter more. Mix() allocates nothing and takes no lock: the caller
// keeps Mix() and the other calls from running at once (the SDL output locks its device), and
// keeps each clip alive while it plays.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

struct MixerPlay {
  int id = 0;
  const AudioClip* clip = nullptr;
  std::string_view group;
  float volume = 1;
  bool loop = false;
  int priority = 0;
};

class AudioMixer {
 public:
  static constexpr int kVoiceCount = 64;
  static constexpr int kGroupCount = 8;
  // Samples a gain takes to travel from silence to full (about 6 ms).
  static constexpr int kGlideSamples = 256;

  // False when no voice could be had, or for an empty clip.
  bool Play(const MixerPlay& play);
  void Stop(int id);
  void StopAll();
  // Sounds of the group follow at once; a group not seen before starts at full volume.
  void SetGroupGain(std::string_view group, float gain);

  void Mix(std::span<std::int16_t> out);

  bool IsPlaying(int id) const;
  int playingCount() const;

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    int id = 0;
    int group = 0;
    int priority = 0;
    float volume = 1;
    float gain = 0;
    std::size_t position = 0;
    bool loop = false;
    bool stopping = false;
  };
  static constexpr int kChunk = 512;

  int GroupIndex(std::string_view group);
  Voice* FreeVoice(int priority);
  void MixVoice(Voice& voice, int frames);

  std::array<Voice, kVoiceCount> voices_{};
  std::array<std::string, kGroupCount> groupNames_{};
  std::array<float, kGroupCount> groupGains_{};
  int groupCount_ = 0;
  std::array<float, kChunk> sum_{};
};

}  // namespace engine::audio
