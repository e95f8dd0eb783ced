#pragma once
// UiDrawList: a frame's UI as quads in screen pixels (top-left origin, y down), back to front,
// four vertices each. Solid quads, distance-field glyphs and sprites share one vertex format,
// told apart per vertex, so that a whole canvas goes out in one draw unless the mask clip
// changes. It holds no GPU state and no component pointers.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

class GlyphAtlas;
class SpriteAtlas;

enum class UiShape : std::uint8_t { Solid, Glyph, Sprite };

struct UiVertex {
  engine::Vector2 position{0, 0};  // screen pixels
  engine::Vector2 uv{0, 0};        // texels of the glyph or sprite atlas
  engine::Color color;             // straight alpha
  float shape = 0;                 // a UiShape, as the shader reads it
};

struct UiScissor {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels, top-left origin
  friend bool operator==(const UiScissor&, const UiScissor&) = default;
};

// A run of quads drawn with one clip.
struct UiBatch {
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
  bool clipped = false;
  UiScissor scissor;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;  // four per quad
  std::vector<UiBatch> batches;
  const GlyphAtlas* atlas = nullptr;
  const SpriteAtlas* sprites = nullptr;

  std::size_t quadCount() const { return vertices.size() / 4; }
  void Clear() {
    vertices.clear();
    batches.clear();
  }
};

}  // namespace render
