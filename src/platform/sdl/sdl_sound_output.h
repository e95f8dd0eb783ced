#pragma once
// SdlSoundOutput: the desktop's speakers behind the sound manager. It opens the default audio
// device once (mono, 16-bit, 44.1 kHz; SDL converts to what the device wants), renders every
// sound recipe as soon as it has the device, and mixes the playing clips in SDL's audio
// callback. Group volume and mute changes reach sounds that are already playing. Without an
// audio device (a server, CI) it says so once and stays silent; requests are still checked, so
// an unknown sound is reported the same either way. Vibration is not its business.

#include <cstdint>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_output.h"

namespace engine {
class AssetRegistry;
}

namespace platform {

class SdlSoundOutput final : public engine::audio::SoundOutput {
 public:
  explicit SdlSoundOutput(engine::AssetRegistry& assets);
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  void Play(const engine::audio::SoundPlayRequest& request) override;
  void Stop(int serialId) override;
  void StopAll() override;
  void SetGroupVolume(std::string_view groupName, float effectiveVolume) override;

  bool hasDevice() const { return device_ != 0; }
  int playingCount() const;

 private:
  static void FillBuffer(void* self, std::uint8_t* stream, int length);
  void OpenDevice();

  engine::audio::SoundLibrary library_;
  engine::audio::AudioMixer mixer_;
  // SDL's device id; kept as a plain number so that nothing including this header sees SDL.
  std::uint32_t device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace platform
