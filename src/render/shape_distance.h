#pragma once
// Signed distances to the 2D shapes the sprite painters build icons from: negative inside,
// positive outside, in the units of the points given. Shapes combine by min (union), max
// (intersection) and max(a, -b) (cut). They are exact where cheap and never overestimate much,
// which is all an anti-aliased edge one texel wide needs. They paint nothing.

#include <span>

#include "engine/math.h"

namespace render::shape {

using engine::Vector2;

float Circle(Vector2 p, Vector2 centre, float radius);
// A box of half extents `halfSize` whose corners are rounded by `radius`.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius);
// Every point within `radius` of the segment a-b.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
// A simple polygon, either winding.
float Polygon(Vector2 p, std::span<const Vector2> points);
// A stroke of half width `halfWidth` along a circle from `fromDegrees` to `toDegrees`, the
// angle growing from +x towards +y, with round ends.
float Arc(Vector2 p, Vector2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
// The band between two parallel lines x = offset + slope * y ± halfWidth (a slanted stripe).
float Stripe(Vector2 p, float offset, float slope, float halfWidth);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Cut(float a, float b) { return a > -b ? a : -b; }

}  // namespace render::shape
