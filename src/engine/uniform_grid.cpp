#include "engine/uniform_grid.h"

#include "engine/log.h"

namespace engine {

UniformGrid::UniformGrid(float cellSize)
    : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize), buckets_(kSide * kSide) {}

void UniformGrid::SetCellSize(float cellSize) {
  if (!(cellSize > 0.01f)) {
    Log::Error("UniformGrid: cell size {0} is not a usable size; keeping {1}.", cellSize, cellSize_);
    return;
  }
  std::vector<Entry> all;
  for (auto& bucket : buckets_) all.insert(all.end(), bucket.begin(), bucket.end());
  all.insert(all.end(), oversize_.begin(), oversize_.end());
  for (const Entry& e : all) Unplace(e.item);
  cellSize_ = cellSize;
  inverseCellSize_ = 1.0f / cellSize;
  for (const Entry& e : all) Place(e.item, e.box);
}

int UniformGrid::WidthClassOf(const Aabb& box) const {
  Vector3 half = box.extents();
  float width = std::max(half.x, half.z);
  if (!(width <= 2.0f * cellSize_)) return -1;
  return std::clamp(static_cast<int>(std::ceil(width / classWidth())) - 1, 0, kWidthClasses - 1);
}

bool UniformGrid::Contains(int item) const {
  return item >= 0 && item < static_cast<int>(locations_.size()) && locations_[item].bucket != kAbsent;
}

void UniformGrid::Insert(int item, const Aabb& box) {
  if (item < 0) return;
  if (item >= static_cast<int>(locations_.size())) locations_.resize(item + 1);
  if (locations_[item].bucket != kAbsent) Unplace(item);
  Place(item, box);
}

void UniformGrid::Update(int item, const Aabb& box) {
  if (!Contains(item)) return;
  Location& loc = locations_[item];
  int widthClass = WidthClassOf(box);
  if (loc.bucket >= 0 && widthClass == loc.widthClass) {
    Vector3 c = box.center();
    if (BucketOf(CellOf(c.x), CellOf(c.z)) == loc.bucket) {
      buckets_[loc.bucket][loc.index].box = box;
      return;
    }
  }
  Unplace(item);
  Place(item, box);
}

void UniformGrid::Remove(int item) {
  if (Contains(item)) Unplace(item);
}

void UniformGrid::Place(int item, const Aabb& box) {
  Location& loc = locations_[item];
  loc.widthClass = WidthClassOf(box);
  std::vector<Entry>* list = &oversize_;
  if (loc.widthClass < 0) {
    loc.bucket = kOversize;
  } else {
    Vector3 c = box.center();
    loc.bucket = BucketOf(CellOf(c.x), CellOf(c.z));
    list = &buckets_[loc.bucket];
    ++widthCounts_[loc.widthClass];
    widestClass_ = std::max(widestClass_, loc.widthClass);
  }
  loc.index = static_cast<int>(list->size());
  list->push_back({box, item});
  ++size_;
}

void UniformGrid::Unplace(int item) {
  Location& loc = locations_[item];
  std::vector<Entry>& list = loc.bucket == kOversize ? oversize_ : buckets_[loc.bucket];
  if (loc.bucket != kOversize) {
    --widthCounts_[loc.widthClass];
    while (widestClass_ >= 0 && widthCounts_[widestClass_] == 0) --widestClass_;
  }
  // Swap-remove: the entry moved into the hole learns its new index.
  Entry& last = list.back();
  list[loc.index] = last;
  locations_[last.item].index = loc.index;
  list.pop_back();
  loc.bucket = kAbsent;
  --size_;
}

}  // namespace engine
