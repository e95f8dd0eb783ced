/*
 * Converts a formation slot to JSON and back, with the act type stored as its integer value.
 * Reading works on top of what the slot already holds, so a partial record changes just the fields
 * it names.
 */
#include "game/characters/follower_cache_data.h"

#include "engine/json_bindings.h"

namespace game {

void to_json(nlohmann::json& j, const FollowerCacheData& slot) {
  j = nlohmann::json{{"actType", static_cast<int>(slot.actType)},
                     {"position", slot.position},
                     {"rotation", slot.rotation},
                     {"queueOffset", slot.queueOffset},
                     {"followIdx", slot.followIdx},
                     {"offsetFromPlayer", slot.offsetFromPlayer},
                     {"moveDirection", slot.moveDirection},
                     {"startFollow", slot.startFollow},
                     {"colorType", slot.colorType}};
}

void from_json(const nlohmann::json& j, FollowerCacheData& slot) {
  // Anything but an object, null included, leaves the slot as it was.
  if (!j.is_object()) return;
  auto read = [&](const char* key, auto& field) {
    if (auto it = j.find(key); it != j.end()) engine::ParseJson(*it, field);
  };
  // The enum travels through an int seeded with the current value, so a record without "actType"
  // writes the same type back.
  int actType = static_cast<int>(slot.actType);
  read("actType", actType);
  slot.actType = static_cast<ActType>(actType);
  read("position", slot.position);
  read("rotation", slot.rotation);
  read("queueOffset", slot.queueOffset);
  read("followIdx", slot.followIdx);
  read("offsetFromPlayer", slot.offsetFromPlayer);
  read("moveDirection", slot.moveDirection);
  read("startFollow", slot.startFollow);
  read("colorType", slot.colorType);
}

}  // namespace game
