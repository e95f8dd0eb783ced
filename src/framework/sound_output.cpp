/*
 * Writes sound requests to the debug log instead of playing them.
 */
#include "framework/sound_output.h"

#include "engine/log.h"

namespace framework {

void LoggingSoundOutput::Play(const SoundPlayRequest& request) {
  // Every effect comes here: its line is only written when debug lines are kept.
  if (engine::Log::MinimumLevel() > engine::LogLevel::Debug) return;
  // Formatting happens after the level test, so a dropped line costs no text building.
  engine::Log::Debug(engine::Format("Sound {0}: play '{1}' in group '{2}' at volume {3}{4}.", request.serialId,
                                    request.assetAddress, request.groupName, request.volume,
                                    request.loop ? ", looping" : ""));
}

// Stops are not matched against earlier plays: any id is logged, even one that was never played.
void LoggingSoundOutput::Stop(int serialId) { engine::Log::Debug(engine::Format("Sound {0}: stop.", serialId)); }

void LoggingSoundOutput::StopAll() { engine::Log::Debug("Sound: stop all."); }

// Logs the volume it is given as it stands, without clamping it or checking the group's name.
void LoggingSoundOutput::SetGroupVolume(std::string_view groupName, float effectiveVolume) {
  engine::Log::Debug(engine::Format("Sound group '{0}': volume {1}.", groupName, effectiveVolume));
}

}  // namespace framework
