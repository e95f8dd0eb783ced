#pragma once
// UniformGrid: the broad phase. A loose grid over the ground plane (x and z): each item lives in
// the one cell holding the centre of its box, and a query widens itself by the half-width of the
// widest item stored, so moving an item costs at most one bucket change. So that one building
// does not widen every query, items are kept on levels by size: cells of the base size for
// items narrower than a cell, four times larger for wider ones, and so on for three levels;
// anything wider still sits on a list that every query scans. Each level's cells wrap around
// a table of 64 x 64 buckets: far-apart cells share a bucket and are told apart by their boxes,
// and nothing is allocated once the buckets have grown to their working size.
// A ray walks the cells it crosses, nearest first, so a hit found early cuts the walk short.
// Boxes are kept in one array by item, so a query reads them from a small, dense block rather
// than from wherever each item lives. It stores item numbers and boxes only: what an item is,
// and exact shape tests, are the caller's business.

#include <array>
#include <cmath>
#include <vector>

#include "engine/collision_shapes.h"

namespace engine {

class UniformGrid {
 public:
  explicit UniformGrid(float cellSize = 4.0f);

  float cellSize() const { return levels_[0].cellSize; }
  // The base cell edge; re-buckets everything stored.
  void SetCellSize(float cellSize);

  // Items are small non-negative numbers chosen by the caller (its slot numbers).
  void Insert(int item, const Aabb& box);
  void Update(int item, const Aabb& box);
  void Remove(int item);
  bool Contains(int item) const;
  int size() const { return size_; }

  // Calls visit(item, storedBox) once for every item whose box overlaps `box`.
  template <class F>
  void Query(const Aabb& box, F&& visit) const {
    for (const Level& level : levels_) {
      if (level.size > 0) QueryLevel(level, box, visit);
    }
    for (int item : oversize_) {
      if (boxes_[item].Overlaps(box)) visit(item, boxes_[item]);
    }
  }

  // Calls visit(item) for items whose boxes may meet the ray (unit `direction`), walking out
  // from the origin one cell at a time and stopping at `limit`, which the visitor may shorten
  // as it finds hits. An item may be visited more than once.
  template <class F>
  void QueryRay(const Vector3& origin, const Vector3& direction, const float& limit, F&& visit) const {
    for (int item : oversize_) visit(item);
    for (const Level& level : levels_) {
      if (level.size == 0) continue;
      float reach = level.Reach();
      // Only the stretch of the ray inside the box that has ever held this level's items.
      float enter = 0, exit = limit;
      Vector3 margin(reach, 0, reach);
      if (!ClipRay(origin, direction, {level.extent.min - margin, level.extent.max + margin}, enter, exit)) continue;
      auto visitItem = [&](int item, const Aabb&) { visit(item); };
      // Capped, so that a stray far-away item cannot make a ray walk for ever.
      for (int piece = 0; piece < kMaxRayPieces; ++piece) {
        float t = enter + piece * level.cellSize;
        if (!(t < std::min(exit, limit))) break;
        Vector3 a = origin + direction * t, b = origin + direction * std::min({t + level.cellSize, exit, limit});
        QueryLevel(level, {glm::min(a, b) - margin, glm::max(a, b) + margin}, visitItem);
      }
    }
  }

 private:
  static constexpr int kSide = 64;
  static constexpr int kMaxRayPieces = 4096;
  static constexpr int kLevels = 3;
  static constexpr float kLevelGrowth = 4;
  static constexpr int kWidthClasses = 16;
  static constexpr int kAbsent = -1;
  static constexpr int kOversize = kLevels;

  struct Level {
    float cellSize = 0;
    float inverseCellSize = 0;
    float inverseClassWidth = 0;
    std::vector<std::vector<int>> buckets;  // made on first use
    std::array<int, kWidthClasses> widthCounts{};
    int widestClass = -1;
    int size = 0;
    Aabb extent{Vector3(INFINITY), Vector3(-INFINITY)};  // around every box ever stored here

    void Size(float cell);
    int CellOf(float v) const {
      // Clamped so that a stray huge coordinate cannot overflow the conversion; rounded down by
      // hand, which is much cheaper than floor() without SSE4.
      float scaled = std::clamp(v * inverseCellSize, -1e9f, 1e9f);
      int truncated = static_cast<int>(scaled);
      return truncated - (scaled < static_cast<float>(truncated));
    }
    // How far around itself a query must look for the centres of this level's items.
    float Reach() const { return (widestClass + 1) * cellSize / kWidthClasses; }
    // The width class of the box on this level, or -1 when it is too wide for it.
    int WidthClassOf(const Aabb& box) const;
    int BucketOf(const Aabb& box) const;
  };
  struct Location {
    int level = kAbsent;
    int bucket = 0;
    int index = 0;
    int widthClass = 0;
  };

  static int BucketOf(int cx, int cz) { return (cx & (kSide - 1)) + kSide * (cz & (kSide - 1)); }

  template <class F>
  void QueryLevel(const Level& level, const Aabb& box, F& visit) const {
    float reach = level.Reach();
    int x0 = level.CellOf(box.min.x - reach), x1 = level.CellOf(box.max.x + reach);
    int z0 = level.CellOf(box.min.z - reach), z1 = level.CellOf(box.max.z + reach);
    // A query wider than the table visits every bucket of that axis once, never twice.
    if (x1 - x0 >= kSide) x0 = 0, x1 = kSide - 1;
    if (z1 - z0 >= kSide) z0 = 0, z1 = kSide - 1;
    for (int cz = z0; cz <= z1; ++cz) {
      for (int cx = x0; cx <= x1; ++cx) {
        for (int item : level.buckets[BucketOf(cx, cz)]) {
          if (boxes_[item].Overlaps(box)) visit(item, boxes_[item]);
        }
      }
    }
  }

  // Narrows [enter, exit] to the part of the ray inside the box; false when none is.
  static bool ClipRay(const Vector3& origin, const Vector3& direction, const Aabb& box, float& enter, float& exit);
  void Place(int item);
  void Unplace(int item);
  std::vector<int>& ListOf(const Location& loc);

  std::array<Level, kLevels> levels_;
  std::vector<int> oversize_;
  std::vector<Location> locations_;  // by item
  std::vector<Aabb> boxes_;          // by item
  int size_ = 0;
};

}  // namespace engine
