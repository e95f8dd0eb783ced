#include "platform/sdl/sdl_sound_output.h"

#include <SDL.h>

#include <span>
#include <type_traits>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace platform {

namespace {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t> && std::is_same_v<Uint8, std::uint8_t>);

// Holds the device's lock for a scope, so the callback never sees the mixer half-changed.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// About 12 ms a buffer: short enough that a tap's click is heard with the tap.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

SdlSoundOutput::SdlSoundOutput(engine::AssetRegistry& assets) : library_(assets) {
  OpenDevice();
  if (!device_) return;
  library_.LoadAll();
  SDL_PauseAudioDevice(device_, 0);
}

SdlSoundOutput::~SdlSoundOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundOutput::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info("No audio ({0}); the game runs silent.", SDL_GetError());
    return;
  }
  subsystemStarted_ = true;
  // A machine with no sound card at all is told apart before the driver is asked to open one,
  // which on such machines fills the terminal with the driver's own complaints. (-1 means the
  // driver cannot list its devices, and the default one may still open.)
  if (SDL_GetNumAudioDevices(0) == 0) {
    engine::Log::Info("No audio device on '{0}'; the game runs silent.", SDL_GetCurrentAudioDriver());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = engine::audio::AudioClip::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlSoundOutput::FillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec granted{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
  if (!device_) {
    engine::Log::Info("No audio device ({0}); the game runs silent.", SDL_GetError());
    return;
  }
  engine::Log::Info("Audio through '{0}' at {1} Hz.", SDL_GetCurrentAudioDriver(), granted.freq);
}

void SdlSoundOutput::FillBuffer(void* self, std::uint8_t* stream, int length) {
  auto* output = static_cast<SdlSoundOutput*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  output->mixer_.Mix(std::span(samples, static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

void SdlSoundOutput::Play(const engine::audio::SoundPlayRequest& request) {
  const engine::audio::AudioClip* clip = library_.Load(request.assetAddress);
  if (!clip || !device_) return;
  DeviceLock lock(device_);
  mixer_.Play({.id = request.serialId,
               .clip = clip,
               .group = request.groupName,
               .volume = request.soundVolume,
               .loop = request.loop,
               .priority = request.priority});
}

void SdlSoundOutput::Stop(int serialId) {
  DeviceLock lock(device_);
  mixer_.Stop(serialId);
}

void SdlSoundOutput::StopAll() {
  DeviceLock lock(device_);
  mixer_.StopAll();
}

void SdlSoundOutput::SetGroupVolume(std::string_view groupName, float effectiveVolume) {
  DeviceLock lock(device_);
  mixer_.SetGroupGain(groupName, effectiveVolume);
}

int SdlSoundOutput::playingCount() const {
  DeviceLock lock(device_);
  return mixer_.playingCount();
}

}  // namespace platform
