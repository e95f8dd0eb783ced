/*
 * Converts a queue slot to and from its saved JSON record, guarding both directions. Reading gives
 * up on the whole record only when it is no object or its actType is not a follower kind; other
 * unreadable fields fall back to the slot's defaults. Writing replaces vectors and rotations that
 * are not finite.
 */
#include "game/characters/follower_cache_data.h"

#include <cmath>
#include <limits>

#include "engine/json_bindings.h"
#include "game/util/json_read.h"

namespace game {

namespace {

// Upper end of the colorType range that Read accepts, so a colour placed after Yellow in the enum
// would fall outside it.
constexpr int kLastColor = static_cast<int>(CarColorType::Yellow);

// One bad component resets the whole vector. JSON has no NaN or infinity, and the library would
// write null in their place.
engine::Vector3 Finite(const engine::Vector3& v) { return JsonRead::IsFinite(v) ? v : engine::Vector3(0); }

engine::Quaternion Finite(const engine::Quaternion& q) {
  bool finite = std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
  return finite ? q : engine::Quaternion(1, 0, 0, 0);
}

// The kinds a character's queue holds; the record keeps hired ones, older ones may keep others.
bool IsFollowerKind(int actType) {
  // A range test, so it depends on the enum keeping the follower kinds together between these two
  // values.
  return actType >= static_cast<int>(ActType::HomelessCharacter) &&
         actType <= static_cast<int>(ActType::HomelessBeggar);
}

}  // namespace

std::optional<FollowerCacheData> FollowerCacheData::Read(const JsonRead& record, float bound) {
  if (!record.object()) return std::nullopt;
  std::optional<int> actType = record.Int("actType", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!actType || !IsFollowerKind(*actType)) {
    // Complains about a missing kind or a number outside the range; a value that is present but
    // unreadable gets no complaint here.
    if (actType || !record.Has("actType")) record.Complain("actType", "names no kind of follower; left out");
    return std::nullopt;
  }
  FollowerCacheData slot;
  slot.actType = static_cast<ActType>(*actType);
  slot.position = record.Vector3("position", bound).value_or(slot.position);
  slot.rotation = record.Rotation("rotation").value_or(slot.rotation);
  slot.queueOffset = record.Vector3("queueOffset", bound).value_or(slot.queueOffset);
  // The lower limit is -1 rather than 0 because -1 marks a slot led by the character itself.
  slot.followIdx = record.Int("followIdx", -1, std::numeric_limits<int>::max(), slot.followIdx);
  slot.offsetFromPlayer = record.Vector3("offsetFromPlayer", bound).value_or(slot.offsetFromPlayer);
  slot.moveDirection = record.Vector3("moveDirection", bound).value_or(slot.moveDirection);
  slot.startFollow = record.Bool("startFollow").value_or(slot.startFollow);
  slot.colorType = record.Int("colorType", 0, kLastColor, slot.colorType);
  return slot;
}

void to_json(nlohmann::json& j, const FollowerCacheData& slot) {
  // These keys must match the ones Read asks for.
  j = nlohmann::json{{"actType", static_cast<int>(slot.actType)},
                     {"position", Finite(slot.position)},
                     {"rotation", Finite(slot.rotation)},
                     {"queueOffset", Finite(slot.queueOffset)},
                     {"followIdx", slot.followIdx},
                     {"offsetFromPlayer", Finite(slot.offsetFromPlayer)},
                     {"moveDirection", Finite(slot.moveDirection)},
                     {"startFollow", slot.startFollow},
                     {"colorType", slot.colorType}};
}

}  // namespace game
