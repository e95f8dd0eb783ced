#pragma once
// The sprite table every render test draws from: the renderer knows no game's sprites, so the
// tests hand it a few of their own, under names no game uses, before any test runs.

#include <string_view>

namespace render_test {

// A gold coin, as an inline icon or an image.
inline constexpr std::string_view kCoin = "TestCoin";
// A diamond, square like every icon.
inline constexpr std::string_view kGem = "TestGem";
// A rounded button, sliced with borders of 44, 52, 44, 44 texels.
inline constexpr std::string_view kButton = "TestButton";

}  // namespace render_test
