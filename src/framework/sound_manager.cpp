/*
 * Turns a play call into a numbered request and hands it to the output. The constructor sets the
 * output first and then builds the groups, which keep a pointer to it, so the output must not be
 * replaced later.
 */
#include "framework/sound_manager.h"

#include "engine/log.h"

namespace framework {

SoundManager::SoundManager(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
  if (!output_) output_ = std::make_unique<LoggingSoundOutput>();
  for (std::string_view name : {kMusicGroup, kSoundGroup, kVibrateGroup, kJoystickGroup}) {
    groups_.push_back(std::make_unique<SoundGroup>(std::string(name), *output_));
  }
}

const SoundGroup* SoundManager::Find(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->name() == name) return group.get();
  }
  return nullptr;
}

// Find is const to serve both lookups; the groups themselves are not const, so the cast is valid.
SoundGroup* SoundManager::GetSoundGroup(std::string_view name) { return const_cast<SoundGroup*>(Find(name)); }

bool SoundManager::HasSoundGroup(std::string_view name) const { return Find(name) != nullptr; }

int SoundManager::PlaySound(std::string_view assetAddress, std::string_view groupName, const PlaySoundParams& params) {
  const SoundGroup* group = Find(groupName);
  if (!group) {
    engine::Log::Warning("Can not play sound '{0}': sound group '{1}' does not exist.", assetAddress, groupName);
    return 0;
  }
  // One request rewritten for every play: its strings keep their capacity, so a busy frame's
  // sounds allocate nothing.
  SoundPlayRequest& request = request_;
  // Numbers start at 1, which leaves 0 to mean a refused request.
  request.serialId = nextSerialId_++;
  request.assetAddress.assign(assetAddress);
  request.groupName.assign(group->name());
  request.loop = params.loop;
  // A sound at 0.5 in a group at 0.8 is requested at 0.4. A muted group gives 0, and the request
  // is still sent.
  request.volume = params.volume * group->effectiveVolume();
  request.soundVolume = params.volume;
  request.priority = params.priority;
  request.worldPosition = params.worldPosition;
  output_->Play(request);
  return request.serialId;
}

void SoundManager::StopSound(int serialId) { output_->Stop(serialId); }

void SoundManager::StopAllSounds() { output_->StopAll(); }

}  // namespace framework
