#pragma once
// SpriteAtlas: named pictures packed into one RGBA texture: each sprite's rectangle
// in texels and, for sliced ones, the borders that keep their size when it is stretched.
// Pixels are premultiplied by alpha, so that filtering and mip levels blend edges without dark
// fringes. It packs and looks sprites up; it paints nothing (PaintSprites does) and knows no GPU.
// Paint every sprite before anything draws from an atlas: a backend uploads each atlas once.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math.h"

namespace render {

struct SpriteRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // texels, rows from the top
  engine::Vector4 border{0};                // texels kept unstretched: left, bottom, right, top
  // The sliced edges repeat along their length instead of stretching, so a pattern on them
  // (the dashes of a zone's outline) keeps its pitch on a long side.
  bool tiledEdges = false;

  bool sliced() const { return border != engine::Vector4(0); }
};

class SpriteAtlas {
 public:
  static constexpr int kWidth = 1024;
  // Sprites start on multiples of this and keep this many clear texels between them, so the
  // first three mip levels never mix neighbours.
  static constexpr int kGutter = 8;

  SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Reserves a cleared region for a new sprite; the pixels are the caller's to paint. A name
  // given twice keeps the first sprite and logs an error.
  const SpriteRegion& Add(std::string name, int width, int height, engine::Vector4 border = engine::Vector4(0),
                          bool tiledEdges = false);
  // The sprite, or null: a missing name is logged once, the first time it is asked for; an
  // empty name means "no sprite" and is never logged.
  const SpriteRegion* Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  // An opaque white block, for things drawn without a sprite in a pass that samples the atlas.
  const SpriteRegion& white() const { return regions_.front(); }

  const std::deque<SpriteRegion>& regions() const { return regions_; }
  // Unique to this atlas in the process, so an uploader never mistakes a new one at an old
  // address for the one it has.
  std::uint64_t serial() const { return serial_; }
  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The texel (premultiplied RGBA) at a position, rows from the top.
  std::uint8_t* Texel(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * kWidth + x) * 4]; }
  const std::uint8_t* Texel(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * kWidth + x) * 4]; }

 private:
  void Place(int width, int height, int& x, int& y);

  std::uint64_t serial_;
  std::deque<SpriteRegion> regions_;  // a deque: regions handed out stay where they are
  std::unordered_map<std::string_view, const SpriteRegion*> byName_;
  std::vector<std::uint8_t> pixels_;
  int height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;

  mutable std::mutex warnedLock_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace render
