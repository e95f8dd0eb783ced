#pragma once
// A frame time that is exact in binary, so that frame times add up exactly in a test's clock.

namespace engine_test {

inline constexpr float kStep = 1.0f / 8;

}  // namespace engine_test
