#pragma once
// AIPlayerEntity: a hired worker who does the player's rounds without being steered. He walks
// the level's path grid to the facility his task names, and that facility alone reacts to him
// (his trigger id is the task's), handing him followers or taking them from his queue exactly
// as it does with the player. Regular workers are hired at an employees shop, saved with the
// level and rest in a sleep-zone bed when there is nothing to do; the top guard lives on his
// platform and works only for the time a rewarded ad paid for.
//
// The queue and its formation are PlayerEntity's. Which task comes next is AITaskChoice's; the
// level's offers come from the blocks manager. He fires no player events and earns nothing.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "game/characters/ai_task.h"
#include "game/characters/ai_task_choice.h"
#include "game/characters/player_entity.h"

namespace engine {
class PathMover;
}

namespace game {

class GameBlocksManager;
class TopGuardPlatform;

class AIPlayerEntity : public PlayerEntity {
 public:
  static constexpr std::string_view kTypeName = "AIPlayerEntity";
  // A task whose facility cannot be reached is not offered to this worker again for so long.
  static constexpr float kUnreachableRetrySeconds = 5;

  // Besides the placement, "ActData" and "Followers" of every character.
  struct Params {
    static constexpr ParamKey<GameBlocksManager*> BlocksManager{"BlocksManager"};
    static constexpr ParamKey<bool> IsAdsTempAI{"isAdsTempAI"};
    static constexpr ParamKey<TopGuardPlatform*> Platform{"TopGuardPlatform"};
    static constexpr ParamKey<float> MoveSpeed{"moveSpeed"};
    static constexpr ParamKey<int> FollowerCapacity{"followerCapacity"};
  };

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;

  bool IsAIPlayer() const override { return true; }
  // One capacity per kind: homeless people and beggars are not grouped.
  bool CanAppendFollower(ActType tp) const override;
  void PlayerControlerUpdate() override;

  const std::optional<AITask>& Task() const { return mTask; }
  void SetTask(std::optional<AITask> task);
  void RefreshDestination(const AITask& aiTask);
  void SetAIDestination(const engine::Vector3& pos);
  // The platform has walked the top guard onto the field and set his working time.
  void StartAdsTempAI();
  std::optional<AITask> GetAITask() const;
  std::optional<AITask> GetAISleepTask_Platform() const;
  AIWorkerLoad Load() const;

  engine::PathMover* aiPath() const { return aiPath_.get(); }
  GameBlocksManager* blocksManager = nullptr;
  bool isAdsTempAI = false;
  bool startTempAI = false;
  float tempAITime = 0;
  engine::Ref<TopGuardPlatform> topGuardPlatform;

 protected:
  void StepFollower(FollowerEntity& follower, const FollowerCacheData& slot) override;
  bool SavesFollower(ActType) const override { return true; }

 private:
  void UpkeepTask();
  void UpkeepSleep();
  // False, with the facility left alone for a while, when the grid has no way to it.
  bool Reachable(const AITask& task);
  bool Avoided(const AITask& task) const;
  // Counts what the worker's last frame took from stops and handed to dorms and rooms.
  void CountDeliveries();
  void ReleaseSleepCell();

  engine::Ref<engine::PathMover> aiPath_;
  std::optional<AITask> mTask;
  int avoidTriggerId_ = 0;
  float avoidUntil_ = 0;
  int lastHomeless_ = 0;
  int lastParticipants_ = 0;
  std::vector<engine::Vector3> probePath_;
};

}  // namespace game
