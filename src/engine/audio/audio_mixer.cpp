/*
 * Mixes clips into a mono 16-bit stream through a fixed pool of voices, in which a null clip marks
 * a free one. Play fills a slot, while Stop and SetGroupGain change just a flag or a gain that the
 * next Mix picks up, so the fading itself happens in MixVoice. Mix works chunk by chunk: it clears
 * sum_, lets each busy voice add to it, then rounds the totals into the output.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine::audio {

namespace {
constexpr float kGlideStep = 1.0f / AudioMixer::kGlideSamples;
}  // namespace

int AudioMixer::GroupIndex(std::string_view group) {
  for (int i = 0; i < groupCount_; ++i) {
    if (groupNames_[i] == group) return i;
  }
  // A ninth name gets index 0, so setting its gain moves the first group's too.
  if (groupCount_ == kGroupCount) {
    Log::Warning("Audio mixer: no room for sound group '{0}'; it shares the volume of '{1}'.", group, groupNames_[0]);
    return 0;
  }
  groupNames_[groupCount_] = std::string(group);
  groupGains_[groupCount_] = 1;
  return groupCount_++;
}

void AudioMixer::SetGroupGain(std::string_view group, float gain) {
  groupGains_[GroupIndex(group)] = std::clamp(gain, 0.0f, 1.0f);
}

// Equal priority may be replaced: if the busy voices have priorities 2, 1 and 1, a new sound of 1
// takes the further-played 1. Null means every voice outranks the new sound.
AudioMixer::Voice* AudioMixer::FreeVoice(int priority) {
  Voice* best = nullptr;
  for (Voice& voice : voices_) {
    if (!voice.clip) return &voice;
    if (voice.priority > priority) continue;
    // Among the sounds that matter least, the one furthest through its clip is missed least.
    if (!best || voice.priority < best->priority ||
        (voice.priority == best->priority && voice.position > best->position)) {
      best = &voice;
    }
  }
  return best;
}

bool AudioMixer::Play(const MixerPlay& play) {
  if (!play.clip || play.clip->samples.empty()) return false;
  int group = GroupIndex(play.group);
  Voice* voice = FreeVoice(play.priority);
  if (!voice) return false;
  // The voice's gain starts at its target, so a glide does not soften the clip's attack.
  float volume = std::clamp(play.volume, 0.0f, 1.0f);
  *voice = Voice{play.clip, play.id, group, play.priority, volume, volume * groupGains_[group], 0, play.loop, false};
  return true;
}

void AudioMixer::Stop(int id) {
  for (Voice& voice : voices_) {
    // The voice stays occupied until MixVoice has faded it out.
    if (voice.clip && voice.id == id) voice.stopping = true;
  }
}

void AudioMixer::StopAll() {
  for (Voice& voice : voices_) voice.stopping = true;
}

bool AudioMixer::IsPlaying(int id) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [id](const Voice& voice) { return voice.clip && voice.id == id && !voice.stopping; });
}

int AudioMixer::playingCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.clip && !voice.stopping; }));
}

void AudioMixer::MixVoice(Voice& voice, int frames) {
  const std::int16_t* samples = voice.clip->samples.data();
  const std::size_t size = voice.clip->samples.size();
  const float target = voice.stopping ? 0.0f : voice.volume * groupGains_[voice.group];
  float gain = voice.gain;
  for (int i = 0; i < frames; ++i) {
    // min and max land exactly on the target, which the test for zero below needs to free a
    // stopped voice.
    if (gain != target)
      gain = target > gain ? std::min(target, gain + kGlideStep) : std::max(target, gain - kGlideStep);
    sum_[i] += gain * samples[voice.position];
    if (++voice.position == size) {
      if (!voice.loop) {
        voice.clip = nullptr;
        return;
      }
      voice.position = 0;
    }
  }
  voice.gain = gain;
  if (voice.stopping && gain == 0) voice.clip = nullptr;
}

void AudioMixer::Mix(std::span<std::int16_t> out) {
  for (std::size_t done = 0; done < out.size();) {
    int frames = static_cast<int>(std::min<std::size_t>(kChunk, out.size() - done));
    std::fill_n(sum_.begin(), frames, 0.0f);
    for (Voice& voice : voices_) {
      if (voice.clip) MixVoice(voice, frames);
    }
    for (int i = 0; i < frames; ++i) {
      // Summed voices can exceed 16 bits, so the clamp must come before the narrowing.
      out[done + i] = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
    }
    done += frames;
  }
}

}  // namespace engine::audio
