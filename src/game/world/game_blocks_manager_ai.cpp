// The blocks manager's side of the AI workers: the work each kind of facility offers a worker
// at a given spot, whether workers have anything to do at all, and the level's path grid.

#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/grid_path_finder.h"
#include "game/world/ai_sleep_zone.h"
#include "game/world/bus_stop.h"
#include "game/world/bus_stop_manager.h"
#include "game/world/dorm.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_room_base.h"

namespace game {

namespace {

// How far a worker's path keeps from anything solid.
constexpr float kWorkerClearance = 0.6f;

// The nearest of `candidates` to `from` by `zone`'s position; the first wins a tie.
template <class T>
struct Nearest {
  T* best = nullptr;
  float distance = std::numeric_limits<float>::max();
  engine::Vector3 at{0};
  void Offer(T& candidate, const engine::Vector3& from, const engine::Vector3& zone) {
    float d = engine::Distance(from, zone);
    if (d < distance) {
      distance = d;
      best = &candidate;
      at = zone;
    }
  }
};

template <class T>
std::optional<AITask> TaskAt(const Nearest<T>& nearest, AITaskType type) {
  if (!nearest.best) return std::nullopt;
  return AITask(type, nearest.best, nearest.at);
}

}  // namespace

template <class T, class Fn>
void GameBlocksManager::ForUnlockedFacilities(Fn&& fn) const {
  for (GameBlock* block : gameBlocks) {
    if (!block->IsUnlocked()) continue;
    for (GameLogicBase* logic : block->facilities) {
      auto* facility = dynamic_cast<T*>(logic);
      if (facility && facility->IsUnlocked()) fn(*facility);
    }
  }
}

std::optional<AITask> GameBlocksManager::GetBusStopTask(const engine::Vector3& from) const {
  Nearest<BusStop> nearest;
  for (BusStopManager* manager : busStopManagers) {
    if (BusStop* stop = manager->GetNearestBusStopTask(from)) {
      // Stops compare by where they stand; the worker walks to the stop's zone.
      float d = engine::Distance(from, stop->transform().position());
      if (d < nearest.distance) {
        nearest.distance = d;
        nearest.best = stop;
        nearest.at = stop->EnterZonePosition();
      }
    }
  }
  return TaskAt(nearest, AITaskType::BusStop);
}

std::optional<AITask> GameBlocksManager::GetGameRoomTask(const engine::Vector3& from) const {
  Nearest<GameRoomBase> nearest;
  ForUnlockedFacilities<GameRoomBase>([&](GameRoomBase& room) {
    if (!room.FollowerCellsIsFull()) nearest.Offer(room, from, room.EnterZonePosition());
  });
  return TaskAt(nearest, AITaskType::GameRoom);
}

std::optional<AITask> GameBlocksManager::GetAISleepTask(const engine::Vector3& from) const {
  Nearest<AISleepZone> nearest;
  ForUnlockedFacilities<AISleepZone>([&](AISleepZone& zone) {
    if (!zone.FollowerCellsIsFull()) nearest.Offer(zone, from, zone.EnterZonePosition());
  });
  return TaskAt(nearest, AITaskType::Sleep);
}

std::optional<AITask> GameBlocksManager::GetDormExitTask(const engine::Vector3& from) const {
  Nearest<Dorm> nearest;
  ForUnlockedFacilities<Dorm>([&](Dorm& dorm) {
    if (dorm.GetExitFollowerCount() > 0) nearest.Offer(dorm, from, dorm.ExitZonePosition());
  });
  return TaskAt(nearest, AITaskType::DormExit);
}

std::optional<AITask> GameBlocksManager::GetDormEnterTask(const engine::Vector3& from) const {
  Nearest<Dorm> nearest;
  ForUnlockedFacilities<Dorm>([&](Dorm& dorm) {
    if (dorm.FollowerCount() + dorm.GetExitFollowerCount() < dorm.Capacity()) {
      nearest.Offer(dorm, from, dorm.EnterZonePosition());
    }
  });
  return TaskAt(nearest, AITaskType::DormEnter);
}

bool GameBlocksManager::HasUnlockedBusStop() const {
  for (BusStopManager* manager : busStopManagers) {
    if (manager->HasUnlockedBusStop()) return true;
  }
  return false;
}

bool GameBlocksManager::CheckAiPlayerAvailable() const {
  bool room = false;
  bool dorm = false;
  ForUnlockedFacilities<GameRoomBase>([&](GameRoomBase&) { room = true; });
  ForUnlockedFacilities<Dorm>([&](Dorm&) { dorm = true; });
  return room && dorm && HasUnlockedBusStop();
}

std::vector<int> GameBlocksManager::HirePanelOffers() const {
  std::vector<int> ids;
  const bool workersHaveWork = CheckAiPlayerAvailable();
  for (const auto& [id, prices] : ShopItemsList) {
    if (id != kAIPlayerShopRow || workersHaveWork) ids.push_back(id);
  }
  return ids;
}

void GameBlocksManager::FitPathGrid() {
  pathFinder_ = gameObject().GetComponent<engine::GridPathFinder>();
  if (!pathFinder_) pathFinder_ = gameObject().AddComponent<engine::GridPathFinder>();
  const float node = pathFinder_->nodeSize > 0 ? pathFinder_->nodeSize : 1;
  // Wider than a worker's body, so a thin wall blocks the nodes on both of its sides and a
  // doorway left for followers is no way through for a worker.
  pathFinder_->clearance = kWorkerClearance;
  pathFinder_->center = aiGridCenter;
  pathFinder_->width = static_cast<int>(std::ceil(aiGridSize.x / node));
  pathFinder_->depth = static_cast<int>(std::ceil(aiGridSize.z / node));
  // The finder scans when it starts, once the level's colliders stand.
}

void GameBlocksManager::ScanAIMap() {
  if (pathFinder_) pathFinder_->Scan();
}

}  // namespace game
