#pragma once
// UniformGrid: the broad phase. A loose grid over the ground plane (x and z): each item lives in
// the one cell holding the centre of its box, and a query widens itself by the half-width of the
// widest item stored, so moving an item costs at most one bucket change. Cells wrap around a
// fixed table of 64 x 64 buckets: far-apart cells share a bucket and are told apart by their
// boxes, and nothing is allocated once the buckets have grown to their working size. Items much
// wider than a cell sit on a separate list that every query scans.
// It stores item numbers and boxes only: what an item is, and exact shape tests, are the
// caller's business.

#include <array>
#include <cmath>
#include <vector>

#include "engine/collision_shapes.h"

namespace engine {

class UniformGrid {
 public:
  explicit UniformGrid(float cellSize = 4.0f);

  float cellSize() const { return cellSize_; }
  // Re-buckets everything stored.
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
    float reach = Reach();
    int x0 = CellOf(box.min.x - reach), x1 = CellOf(box.max.x + reach);
    int z0 = CellOf(box.min.z - reach), z1 = CellOf(box.max.z + reach);
    // A query wider than the table visits every bucket of that axis once, never twice.
    if (x1 - x0 >= kSide) x0 = 0, x1 = kSide - 1;
    if (z1 - z0 >= kSide) z0 = 0, z1 = kSide - 1;
    for (int cz = z0; cz <= z1; ++cz) {
      for (int cx = x0; cx <= x1; ++cx) {
        for (const Entry& e : buckets_[BucketOf(cx, cz)]) {
          if (e.box.Overlaps(box)) visit(e.item, e.box);
        }
      }
    }
    for (const Entry& e : oversize_) {
      if (e.box.Overlaps(box)) visit(e.item, e.box);
    }
  }

 private:
  static constexpr int kSide = 64;
  static constexpr int kWidthClasses = 16;
  static constexpr int kAbsent = -1;
  static constexpr int kOversize = -2;

  struct Entry {
    Aabb box;
    int item;
  };
  struct Location {
    int bucket = kAbsent;
    int index = 0;
    int widthClass = 0;
  };

  int CellOf(float v) const {
    // Clamped so that a stray huge coordinate cannot overflow the conversion.
    return static_cast<int>(std::floor(std::clamp(v * inverseCellSize_, -1e9f, 1e9f)));
  }
  static int BucketOf(int cx, int cz) { return (cx & (kSide - 1)) + kSide * (cz & (kSide - 1)); }
  float classWidth() const { return 2.0f * cellSize_ / kWidthClasses; }
  float Reach() const { return (widestClass_ + 1) * classWidth(); }
  // Which width class the box falls in, or -1 when it is too wide for the cells.
  int WidthClassOf(const Aabb& box) const;
  void Place(int item, const Aabb& box);
  void Unplace(int item);

  float cellSize_;
  float inverseCellSize_;
  std::vector<std::vector<Entry>> buckets_;
  std::vector<Entry> oversize_;
  std::vector<Location> locations_;
  std::array<int, kWidthClasses> widthCounts_{};
  int widestClass_ = -1;
  int size_ = 0;
};

}  // namespace engine
