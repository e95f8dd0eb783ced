#pragma once
// WorkerDeliveries: how many followers the level's AI workers moved, by facility kind: taken
// from bus stops, handed to dorms, handed to game rooms. Counted for the run report; not saved.

namespace game {

struct WorkerDeliveries {
  int stops = 0;
  int dorms = 0;
  int rooms = 0;
};

}  // namespace game
