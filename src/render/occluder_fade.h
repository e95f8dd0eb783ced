#pragma once
// OccluderFade: lets the player be seen through what stands between him and the camera. Each
// build it is given the sight line from the camera to the player; a big opaque renderer whose
// box the line passes through fades to a see-through alpha over a few tenths of a second, and
// back to opaque once the line is clear. Small things (characters, props) never fade, and the
// line stops short of the player so his own parts and the followers at his heels are left
// alone. It keeps at most kCapacity fading renderers in fixed storage: a build allocates
// nothing. It decides alphas; the draw list builder draws with them.

#include <array>
#include <cstdint>

#include "engine/math.h"

namespace render {

struct Mesh;

class OccluderFade {
 public:
  static constexpr int kCapacity = 64;
  // How see-through a renderer that hides the player becomes.
  static constexpr float kFadedAlpha = 0.3f;
  // Seconds a renderer takes to fade out, or back in.
  static constexpr float kFadeSeconds = 0.25f;
  // Renderers whose bounding ball is smaller than this, in world units, never fade.
  static constexpr float kMinRadius = 1.2f;
  // The sight line ends this far before the player, in world units.
  static constexpr float kPlayerClearance = 1.0f;

  // Starts a build with the camera at `eye` keeping `target` in sight, `seconds` after the last.
  void Begin(const engine::Vector3& eye, const engine::Vector3& target, float seconds);
  // Starts a build with nothing to keep in sight: whatever is faded comes back.
  void BeginWithoutTarget(float seconds);
  // The alpha to draw this opaque renderer with; 1 draws it as usual. `radius` is its world
  // bounding ball's.
  float AlphaFor(const void* renderer, const engine::Matrix4x4& world, const Mesh& mesh, float radius);

  int fadingCount() const { return count_; }

  // Whether the segment a-b passes through the box [boundsMin, boundsMax] of a mesh placed by
  // `world` (any affine placement, scaled and turned).
  static bool SegmentHitsBox(const engine::Vector3& a, const engine::Vector3& b, const engine::Matrix4x4& world,
                             const engine::Vector3& boundsMin, const engine::Vector3& boundsMax);

 private:
  struct Entry {
    const void* renderer = nullptr;
    float alpha = 1;
    bool seen = false;
  };
  static constexpr int kSlots = 2 * kCapacity;  // open addressing, at most half full

  void StartBuild(float seconds);
  int Find(const void* renderer) const;
  int Add(const void* renderer);
  void Index(int entry);
  bool Hides(const engine::Matrix4x4& world, const Mesh& mesh, float radius) const;

  bool hasTarget_ = false;
  engine::Vector3 from_{0}, to_{0};
  float step_ = 0;
  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
  std::array<std::int8_t, kSlots> slots_{};  // entry index + 1, 0 for empty
};

}  // namespace render
