#pragma once
// MoneyStackLayout: where note number k of the pile on a character's back lies, in the local
// space of the back's attach node. Notes fill a row side by side, rows rise to a full layer, and
// a full layer starts a new pile one step further back. It places notes only; showing them and
// keeping count is the character's job.

#include "engine/math.h"

namespace game {

struct MoneyStackLayout {
  // x: notes side by side; y: rows stacked upwards before a new pile starts.
  engine::Vector2Int rowCol{3, 10};
  // Spacing of notes across, upwards and backwards.
  engine::Vector3 padding{2.04f, 0.41f, 1.06f};

  // The place of the note shown after `shownCount` others; the row is centred on the node.
  engine::Vector3 Position(int shownCount) const;
};

}  // namespace game
