/*
 * Checks the two ways of flattening a vector onto the floor: a point just loses its height, a
 * direction is also brought to length one.
 */
#include "game/world/ground_plane.h"

#include <gtest/gtest.h>

namespace {

TEST(GroundPlaneTest, APointKeepsItsPlaceOnTheFloor) {
  EXPECT_EQ(game::GroundPlane::Point({3, 7, -2}), engine::Vector3(3, 0, -2)) << "not normalised: a place, not a way";
}

TEST(GroundPlaneTest, ADirectionLiesFlatWithLengthOneOrFallsBackWhenVertical) {
  struct Case {
    engine::Vector3 direction;
    engine::Vector3 expected;
  };
  const engine::Vector3 fallback(0, 0, -1);
  // (3, 5, 4) flattens to (3, 0, 4), of length 5, hence (0.6, 0, 0.8). The last two flatten to
  // zero, which has no direction, so they give the fallback.
  for (const Case& c : {Case{{3, 5, 4}, {0.6f, 0, 0.8f}}, Case{{0, -2, 0.5f}, {0, 0, 1}}, Case{{0, 1, 0}, fallback},
                        Case{{0, 0, 0}, fallback}}) {
    const engine::Vector3 d = game::GroundPlane::Direction(c.direction, fallback);
    EXPECT_LT(glm::distance(d, c.expected), 1e-5f) << c.direction.x << "," << c.direction.y << "," << c.direction.z;
  }
}

}  // namespace
