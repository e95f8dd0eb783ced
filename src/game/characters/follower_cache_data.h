#pragma once
// FollowerCacheData: one formation slot of a character's queue: where the follower in it should
// stand this frame, how it faces, and how the slot hangs off its leader. Plain data, updated in
// place every frame; it moves nobody by itself. The field names and their order are also the
// saved JSON form of a hired follower.

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/math.h"
#include "game/data/enums.h"

namespace game {

class JsonRead;

struct FollowerCacheData {
  ActType actType = ActType::None;
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
  // From the character (first row) or from the leading slot (later rows).
  engine::Vector3 queueOffset{0};
  // Index of the leading slot in the queue; -1: the character itself leads.
  int followIdx = -1;
  // The slot's place in the character's own frame (x right, z forward).
  engine::Vector3 offsetFromPlayer{0};
  // Carried along and saved; the queue never changes it.
  engine::Vector3 moveDirection{0};
  bool startFollow = false;
  int colorType = 0;

  FollowerCacheData() = default;
  FollowerCacheData(ActType actType, const engine::Vector3& pos, const engine::Quaternion& rot,
                    const engine::Vector3& offsetFromPlayer, const engine::Vector3& offset, int followId,
                    bool startFollow, int colorType)
      : actType(actType),
        position(pos),
        rotation(rot),
        queueOffset(offset),
        followIdx(followId),
        offsetFromPlayer(offsetFromPlayer),
        startFollow(startFollow),
        colorType(colorType) {}

  // A saved follower record, each field checked (vectors finite and within ±bound); a field
  // that cannot be read keeps its default. Nothing when its kind is not one a queue holds.
  static std::optional<FollowerCacheData> Read(const JsonRead& record, float bound);
};

// A vector that is not finite is written as its default, so the record always reads back.
void to_json(nlohmann::json& j, const FollowerCacheData& slot);

}  // namespace game
