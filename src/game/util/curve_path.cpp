/*
 * Adds up the straight distances along a list of points; fewer than two points give 0.
 */
#include "game/util/curve_path.h"

namespace game::CurvePath {

float GetPathLength(const std::vector<engine::Vector3>& points, bool isLoop) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += engine::Distance(points[i - 1], points[i]);
  // Two points 5 apart measure 10 when looped, there and back.
  if (isLoop && points.size() > 1) length += engine::Distance(points.back(), points.front());
  return length;
}

}  // namespace game::CurvePath
