#pragma once
// BuffData: one timed effect the player took, counting down in the blocks manager's list of
// active buffs: its row and the seconds it has left. Applying the effect to the stops and rooms
// and taking it off again are the blocks manager's.

#include <optional>
#include <string_view>

#include "game/data/buff_table.h"
#include "game/data/enums.h"

namespace game {

struct BuffData {
  const BuffTable* buffTable = nullptr;
  int id = 0;
  float duration = 0;
  BuffOpt BuffOp = BuffOpt::Bonus;

  void ResetDuration() { duration = buffTable ? buffTable->BuffDuration : 0; }
  // What is left, from 1 when taken to 0 when it ends; 0 for a row without a duration.
  float RemainingShare() const;
  // Two buffs change the same multiplier: the car load, or the revenue of one room type.
  bool SameEffectAs(const BuffData& other) const;

  // The operation `text` names, matched exactly ("CarCapacityBuff"); none for any other text.
  static std::optional<BuffOpt> ParseOpt(std::string_view text);
  // A buff of `row` with its full duration; none, logged, when the row names no operation.
  static std::optional<BuffData> FromRow(const BuffTable& row);
};

}  // namespace game
