/*
 * Files each stored item in one list, a bucket of some level or the oversize list, and records in
 * locations_ where it went. Insert and Update store the box and then have Place choose the list
 * from it; Unplace works from the recorded location alone, so the box may be overwritten before
 * the item leaves its old list. The two also keep the width counts from which queries work out how
 * far to look.
 */
#include "engine/uniform_grid.h"

#include "engine/log.h"

namespace engine {

void UniformGrid::Level::Size(float cell) {
  cellSize = cell;
  inverseCellSize = 1.0f / cell;
  // With a cell of 4 a class spans 0.25 of half-width: a box 3 wide has half-width 1.5, scales to
  // 6 and gets class 6, for which Reach() gives 7 * 4 / 16 = 1.75.
  inverseClassWidth = kWidthClasses / cell;
}

int UniformGrid::Level::WidthClassOf(const Aabb& box) const {
  float halfWidth = 0.5f * std::max(box.max.x - box.min.x, box.max.z - box.min.z);
  // Class c holds half-widths below (c + 1) class widths; the negated test also catches NaN.
  float scaled = halfWidth * inverseClassWidth;
  if (!(scaled < kWidthClasses)) return -1;
  return static_cast<int>(scaled);
}

int UniformGrid::Level::BucketOf(const Aabb& box) const {
  // With a cell of 4, a centre at x -1, z 10 is in cell (-1, 2), which wraps to bucket 63 + 64 * 2
  // = 191.
  return UniformGrid::BucketOf(CellOf(0.5f * (box.min.x + box.max.x)), CellOf(0.5f * (box.min.z + box.max.z)));
}

UniformGrid::UniformGrid(float cellSize) {
  float cell = cellSize;
  for (Level& level : levels_) {
    level.Size(cell);
    cell *= kLevelGrowth;
  }
}

void UniformGrid::SetCellSize(float cellSize) {
  if (!(cellSize > 0.01f)) {
    Log::Error("UniformGrid: cell size {0} is not a usable size; keeping {1}.", cellSize, levels_[0].cellSize);
    return;
  }
  // Gathered before anything moves, because Unplace edits the very lists being walked here.
  std::vector<int> all(oversize_.begin(), oversize_.end());
  for (Level& level : levels_) {
    for (auto& bucket : level.buckets) all.insert(all.end(), bucket.begin(), bucket.end());
  }
  for (int item : all) Unplace(item);
  float cell = cellSize;
  for (Level& level : levels_) {
    level.Size(cell);
    cell *= kLevelGrowth;
  }
  for (int item : all) Place(item);
}

bool UniformGrid::Contains(int item) const {
  return item >= 0 && item < static_cast<int>(locations_.size()) && locations_[item].level != kAbsent;
}

void UniformGrid::Insert(int item, const Aabb& box) {
  if (item < 0) return;
  if (item >= static_cast<int>(locations_.size())) {
    locations_.resize(item + 1);
    boxes_.resize(item + 1);
  }
  if (locations_[item].level != kAbsent) Unplace(item);
  boxes_[item] = box;
  Place(item);
}

void UniformGrid::Update(int item, const Aabb& box) {
  if (!Contains(item)) return;
  Location& loc = locations_[item];
  boxes_[item] = box;
  // The common case: an item moving a little stays in its bucket and width class.
  if (loc.level < kLevels) {
    Level& level = levels_[loc.level];
    // A box that now fits the finer level fails this test and is placed again, so that it moves
    // down.
    if (level.WidthClassOf(box) == loc.widthClass && level.BucketOf(box) == loc.bucket &&
        (loc.level == 0 || levels_[loc.level - 1].WidthClassOf(box) < 0)) {
      // A bucket also holds far-away cells: the item may have jumped without leaving it.
      level.extent = level.extent.Union(box);
      return;
    }
  }
  Unplace(item);
  Place(item);
}

void UniformGrid::Remove(int item) {
  if (Contains(item)) Unplace(item);
}

std::vector<int>& UniformGrid::ListOf(const Location& loc) {
  return loc.level == kOversize ? oversize_ : levels_[loc.level].buckets[loc.bucket];
}

bool UniformGrid::ClipRay(const Vector3& origin, const Vector3& direction, const Aabb& box, float& enter, float& exit) {
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these two faces is not divided by zero: it lies between them along its
    // whole length or misses the box.
    if (direction[i] == 0) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - origin[i]) / direction[i], t2 = (box.max[i] - origin[i]) / direction[i];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
  }
  return enter <= exit;
}

void UniformGrid::Place(int item) {
  const Aabb& box = boxes_[item];
  Location& loc = locations_[item];
  loc.level = kOversize;
  for (int k = 0; k < kLevels; ++k) {
    Level& level = levels_[k];
    int widthClass = level.WidthClassOf(box);
    // Levels are tried finest first, so the item lands on the smallest cells that can hold it; if
    // none can, it stays oversize.
    if (widthClass < 0) continue;
    if (level.buckets.empty()) level.buckets.resize(kSide * kSide);
    loc.level = k;
    loc.widthClass = widthClass;
    loc.bucket = level.BucketOf(box);
    // Unplace does not shrink the extent, so it may be larger than the items present need, but not
    // smaller.
    level.extent = level.extent.Union(box);
    ++level.widthCounts[widthClass];
    level.widestClass = std::max(level.widestClass, widthClass);
    ++level.size;
    break;
  }
  std::vector<int>& list = ListOf(loc);
  loc.index = static_cast<int>(list.size());
  list.push_back(item);
  ++size_;
}

void UniformGrid::Unplace(int item) {
  Location& loc = locations_[item];
  std::vector<int>& list = ListOf(loc);
  if (loc.level < kLevels) {
    Level& level = levels_[loc.level];
    --level.widthCounts[loc.widthClass];
    while (level.widestClass >= 0 && level.widthCounts[level.widestClass] == 0) --level.widestClass;
    --level.size;
  }
  // Swap-remove: the item moved into the hole learns its new index.
  int last = list.back();
  // Removing 7 from {7, 3, 9} leaves {9, 3}; when the item is itself the last, these two writes
  // change nothing.
  list[loc.index] = last;
  locations_[last].index = loc.index;
  list.pop_back();
  loc.level = kAbsent;
  --size_;
}

}  // namespace engine
