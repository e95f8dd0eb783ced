#pragma once
// Component-wise EXPECT_NEAR for vectors, so a failure names the component that is off.

#include <gtest/gtest.h>

#include "engine/math.h"

namespace engine_test {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine_test
