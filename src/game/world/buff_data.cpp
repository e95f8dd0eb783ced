/*
 * Builds a timed buff from its table row, compares buffs by effect and tells how much of one is
 * left.
 */
#include "game/world/buff_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/util/enum_names.h"

namespace game {

float BuffData::RemainingShare() const {
  const float full = buffTable ? buffTable->BuffDuration : 0;
  // With 30 of 120 seconds left this gives 0.25; a countdown that ran past zero still gives 0.
  return full > 0 ? std::clamp(duration / full, 0.0f, 1.0f) : 0;
}

bool BuffData::SameEffectAs(const BuffData& other) const {
  if (BuffOp != other.BuffOp) return false;
  if (BuffOp != BuffOpt::RevenueBuff) return true;
  // Revenue buffs also need the same room type; one without its row matches nothing.
  return buffTable && other.buffTable && buffTable->GameRoomType == other.buffTable->GameRoomType;
}

std::optional<BuffOpt> BuffData::ParseOpt(std::string_view text) {
  for (const engine::EnumEntry& entry : engine::EnumEntries<BuffOpt>()) {
    if (entry.name == text) return static_cast<BuffOpt>(entry.value);
  }
  return std::nullopt;
}

std::optional<BuffData> BuffData::FromRow(const BuffTable& row) {
  std::optional<BuffOpt> op = ParseOpt(row.BuffOpt);
  if (!op) {
    engine::Log::Error("BuffTable row {0}: BuffOpt \"{1}\" names no buff operation; the buff is not taken.", row.Id,
                       row.BuffOpt);
    return std::nullopt;
  }
  // The buff keeps a pointer to the row, so the row must outlive it.
  BuffData buff{&row, row.Id, row.BuffDuration, *op};
  return buff;
}

}  // namespace game
