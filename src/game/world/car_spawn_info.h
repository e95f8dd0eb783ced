#pragma once
// CarSpawnInfo: a car the bus stop manager still has to put on the road — which car-table row,
// where along the road it starts, and which stop it serves. It is a plain record; the manager
// decides when the start of the road is clear enough to spawn it.

#include <cstdint>

namespace game {

struct CarSpawnInfo {
  std::int32_t id = 0;
  float distance = 0;
  std::int32_t busStopId = 0;
};

}  // namespace game
