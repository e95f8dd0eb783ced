#include "render/occluder_fade.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "render/mesh.h"

namespace render {

namespace {

float Towards(float value, float goal, float step) {
  return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

std::size_t SlotOf(const void* renderer) { return std::hash<const void*>{}(renderer)*0x9E3779B97F4A7C15ull >> 32; }

// Squared distance from point p to the segment a-b.
float SegmentDistance2(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length2(a + ab * t - p);
}

}  // namespace

bool OccluderFade::SegmentHitsBox(const engine::Vector3& a, const engine::Vector3& b, const engine::Matrix4x4& world,
                                  const engine::Vector3& boundsMin, const engine::Vector3& boundsMax) {
  // In the mesh's own space the box is axis aligned: a slab test there.
  const engine::Matrix4x4 toLocal = glm::inverse(world);
  const engine::Vector3 from(toLocal * engine::Vector4(a, 1));
  const engine::Vector3 along = engine::Vector3(toLocal * engine::Vector4(b, 1)) - from;
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < boundsMin[axis] || from[axis] > boundsMax[axis]) return false;
      continue;
    }
    float t0 = (boundsMin[axis] - from[axis]) / along[axis];
    float t1 = (boundsMax[axis] - from[axis]) / along[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

void OccluderFade::Begin(const engine::Vector3& eye, const engine::Vector3& target, float seconds) {
  const engine::Vector3 line = target - eye;
  const float length = glm::length(line);
  hasTarget_ = length > kPlayerClearance;
  if (hasTarget_) {
    from_ = eye;
    to_ = eye + line * ((length - kPlayerClearance) / length);
  }
  StartBuild(seconds);
}

void OccluderFade::BeginWithoutTarget(float seconds) {
  hasTarget_ = false;
  StartBuild(seconds);
}

// Renderers the last build did not meet (gone, hidden, out of view) or that are opaque again
// leave; the slots are laid out afresh for those that stay.
void OccluderFade::StartBuild(float seconds) {
  step_ = std::max(0.0f, seconds) / kFadeSeconds;
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Entry& entry = entries_[i];
    if (!entry.seen || entry.alpha >= 1) continue;
    entry.seen = false;
    entries_[kept++] = entry;
  }
  count_ = kept;
  slots_.fill(0);
  for (int i = 0; i < count_; ++i) Index(i);
}

void OccluderFade::Index(int entry) {
  std::size_t slot = SlotOf(entries_[entry].renderer) % kSlots;
  while (slots_[slot] != 0) slot = (slot + 1) % kSlots;
  slots_[slot] = static_cast<std::int8_t>(entry + 1);
}

int OccluderFade::Find(const void* renderer) const {
  if (count_ == 0) return -1;
  for (std::size_t slot = SlotOf(renderer) % kSlots;; slot = (slot + 1) % kSlots) {
    const int entry = slots_[slot] - 1;
    if (entry < 0) return -1;
    if (entries_[entry].renderer == renderer) return entry;
  }
}

int OccluderFade::Add(const void* renderer) {
  if (count_ == kCapacity) return -1;  // more than that fading at once: the rest stay opaque
  entries_[count_] = {renderer, 1, false};
  Index(count_);
  return count_++;
}

bool OccluderFade::Hides(const engine::Matrix4x4& world, const Mesh& mesh, float radius) const {
  if (!hasTarget_ || radius < kMinRadius) return false;
  // Most renderers are far from the line: their ball rules them out before the box is tried.
  if (SegmentDistance2(engine::Vector3(world[3]), from_, to_) > radius * radius) return false;
  return SegmentHitsBox(from_, to_, world, mesh.boundsMin, mesh.boundsMax);
}

float OccluderFade::AlphaFor(const void* renderer, const engine::Matrix4x4& world, const Mesh& mesh, float radius) {
  const bool hides = Hides(world, mesh, radius);
  int entry = Find(renderer);
  if (entry < 0) {
    if (!hides) return 1;
    entry = Add(renderer);
    if (entry < 0) return 1;
  }
  Entry& e = entries_[entry];
  e.seen = true;
  e.alpha = Towards(e.alpha, hides ? kFadedAlpha : 1.0f, step_ * (1 - kFadedAlpha));
  return e.alpha;
}

}  // namespace render
