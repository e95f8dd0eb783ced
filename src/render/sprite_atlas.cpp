/*
 * Packs sprites left to right on shelves in a fixed-width, growing pixel buffer, and finds them
 * again by name. Add settles the size, has Place choose the spot and grow the buffer, then records
 * the region; the caller paints it through Texel. Growing can move the buffer, so a Texel pointer
 * must not be kept across an Add.
 */
#include "render/sprite_atlas.h"

#include <algorithm>
#include <atomic>

#include "engine/log.h"

namespace render {

namespace {

constexpr int kStartHeight = 256;
constexpr int kWhiteSize = 8;

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

SpriteAtlas::SpriteAtlas()
    : serial_(NextSerial()), pixels_(static_cast<std::size_t>(kWidth) * kStartHeight * 4, 0), height_(kStartHeight) {
  // Must be the first Add, because white() returns the front region.
  const SpriteRegion& white = Add("", kWhiteSize, kWhiteSize);
  for (int y = 0; y < white.height; ++y) {
    for (int x = 0; x < white.width; ++x) std::fill_n(Texel(white.x + x, white.y + y), 4, 255);
  }
}

const SpriteRegion& SpriteAtlas::Add(std::string name, int width, int height, engine::Vector4 border, bool tiledEdges) {
  if (auto found = byName_.find(name); found != byName_.end()) {
    engine::Log::Error("Sprite \"{0}\" is painted twice; the first one is kept.", name);
    return *found->second;
  }
  if (width > kWidth) engine::Log::Error("Sprite \"{0}\" is wider than the sprite atlas; it is cut to fit.", name);
  width = std::clamp(width, 1, kWidth);
  height = std::max(height, 1);
  int x = 0, y = 0;
  Place(width, height, x, y);
  regions_.push_back({std::move(name), x, y, width, height, border, tiledEdges});
  const SpriteRegion& region = regions_.back();
  // The key is a view into the stored region's own name, valid because the deque never moves its
  // elements.
  if (!region.name.empty()) byName_.emplace(region.name, &region);
  return region;
}

void SpriteAtlas::Place(int width, int height, int& x, int& y) {
  if (shelfX_ + width > kWidth) {
    shelfY_ = RoundUp(shelfY_ + shelfHeight_ + kGutter, kGutter);
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  // The 8-wide white block ends at 8, so the next sprite starts at 16.
  shelfX_ = RoundUp(shelfX_ + width + kGutter, kGutter);
  shelfHeight_ = std::max(shelfHeight_, height);
  // Only as tall as the sprites need: the texture is uploaded whole.
  height_ = std::max(height_, RoundUp(y + height, kGutter));
  // The row length is fixed, so growing only appends clear rows and painted texels keep their
  // coordinates.
  pixels_.resize(static_cast<std::size_t>(kWidth) * height_ * 4, 0);
}

const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (auto found = byName_.find(name); found != byName_.end()) return found->second;
  // The lock guards only the set of warned names; the lookup above runs without it, so Adds must
  // be over before threads share the atlas.
  std::lock_guard lock(warnedLock_);
  if (warned_.emplace(name).second) engine::Log::Warning("Sprite \"{0}\" is not in the sprite atlas.", name);
  return nullptr;
}

bool SpriteAtlas::Contains(std::string_view name) const { return !name.empty() && byName_.contains(name); }

}  // namespace render
