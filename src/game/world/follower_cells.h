#pragma once
// FollowerCells: the cells of one zone of a facility (its queue, an arena, the dorm's beds, the
// dorm's exit) and how many of them are in use, the capacity. Cells from the capacity on are
// kept empty. It hands out the lowest free cell, counts the taken ones, finds the highest
// settled one to take a follower out of, marks a cell for a follower on its way in and settles
// the cell when that follower arrives.
//
// It shows, hides and walks nobody and knows nothing of entities: the facility walks the
// followers (UpgradableUnlockable::AppendFollower) and tells the cells. It is a template over
// the cell type because a dorm bed is a cell with a countdown.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "game/world/dorm_room_cell_info.h"
#include "game/world/follower_cell_info.h"

namespace game {

template <class Cell>
class FollowerCellsOf {
 public:
  using Accept = std::function<bool(const Cell&)>;

  FollowerCellsOf() = default;
  FollowerCellsOf(std::vector<Cell> cells, int capacity) : cells_(std::move(cells)), capacity_(capacity) {}

  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  Cell& operator[](std::size_t i) { return cells_[i]; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }
  auto begin() { return cells_.begin(); }
  auto end() { return cells_.end(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

  // The capacity as set; it may exceed the cells there are (a facility without its zone).
  int Capacity() const { return capacity_; }
  // The cells in use: the first `Capacity` that exist.
  int Usable() const { return std::clamp(capacity_, 0, static_cast<int>(cells_.size())); }
  // Stores the capacity and empties every cell from it on.
  void SetCapacity(int capacity) {
    capacity_ = capacity;
    for (std::size_t i = static_cast<std::size_t>(std::max(capacity, 0)); i < cells_.size(); ++i) cells_[i].Reset();
  }
  // New cells (a rebuilt grid); the capacity stays.
  void Assign(std::vector<Cell> cells) { cells_ = std::move(cells); }

  // The lowest usable cell with nobody in it or on the way; -1 when there is none.
  int FreeCell() const {
    for (int i = 0; i < Usable(); ++i) {
      if (cells_[i].EntityId == 0) return i;
    }
    return -1;
  }
  // Usable cells holding a follower, settled or still walking in.
  int Count() const {
    int count = 0;
    for (int i = 0; i < Usable(); ++i) count += cells_[i].EntityId > 0 ? 1 : 0;
    return count;
  }
  // No usable cell is free: the zone takes nobody more.
  bool IsFull() const { return FreeCell() < 0; }
  // The highest usable cell whose follower has arrived and which `accept` takes (every one
  // without it); -1 when there is none. Followers leave in the reverse order of their cells.
  int LastSettled(const Accept& accept = {}) const {
    for (int i = Usable() - 1; i >= 0; --i) {
      const Cell& cell = cells_[i];
      if (cell.EntityId > 0 && !cell.Moving && (!accept || accept(cell))) return i;
    }
    return -1;
  }
  // Marks cell `idx` as taken by a follower still on its way in.
  Cell& Occupy(int idx, int entityId, int actorId, int colorId) {
    Cell& cell = cells_[static_cast<std::size_t>(idx)];
    cell.EntityId = entityId;
    cell.ActorId = actorId;
    cell.ColorId = colorId;
    cell.Moving = true;
    return cell;
  }
  // The follower `entityId` has arrived at cell `idx` and settles there, unless the cell was
  // emptied (and perhaps handed to another follower) while it walked. True when it settled.
  bool Settle(int idx, int entityId) {
    if (!Holds(idx, entityId)) return false;
    cells_[static_cast<std::size_t>(idx)].Moving = false;
    return true;
  }
  bool Holds(int idx, int entityId) const {
    return idx >= 0 && idx < static_cast<int>(cells_.size()) && entityId > 0 &&
           cells_[static_cast<std::size_t>(idx)].EntityId == entityId;
  }

 private:
  std::vector<Cell> cells_;
  int capacity_ = 0;
};

using FollowerCells = FollowerCellsOf<FollowerCellInfo>;
using DormBeds = FollowerCellsOf<DormRoomCellInfo>;

}  // namespace game
