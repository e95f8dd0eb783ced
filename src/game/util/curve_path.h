#pragma once
// Length of a polyline: followers time their walk along a path by it.

#include <vector>

#include "engine/math.h"

namespace game::CurvePath {

// The sum of the straight steps between consecutive points, plus the closing step when looped.
float GetPathLength(const std::vector<engine::Vector3>& points, bool isLoop);

}  // namespace game::CurvePath
