#pragma once
// One input to the level record reader: the bytes are the saved record of the first level,
// which the level reads into its objects when it is shown. A damaged record may cost the part
// it damages, never the game: no crash, no lock-out, nothing non-finite written back.

#include <cstdlib>
#include <string_view>

#include "fuzz/level_record_world.h"
#include "fuzz/quiet_log.h"
#include "fuzz/scratch_folder.h"

namespace arena_fuzz {

// Built at the first input and never torn down: the engine's per-type lookup tables are
// statics made during the first showing, so they would be gone before a world made earlier.
inline LevelRecordWorld& SharedLevelRecordWorld() {
  QuietLog();
  static ScratchFolder saveFolder("level");
  static LevelRecordWorld* world = new LevelRecordWorld(saveFolder.path());
  return *world;
}

// A record that keeps the level from getting ready locks the player out: that is a finding too.
inline void ReadLevelRecord(std::string_view record) {
  if (!SharedLevelRecordWorld().Show(record)) std::abort();
}

}  // namespace arena_fuzz
