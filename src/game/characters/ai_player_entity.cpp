/*
 * Runs a worker around one optional task: with none he asks for one and walks to it, and when
 * KeepsAITask refuses it the task is dropped and the next update chooses again. SetTask keeps the
 * destination and GuideTriggerId in step with the task. A temporary worker (isAdsTempAI) uses the
 * same loop on the clock tempAITime: he starts parked, works while time is left, then returns to
 * his platform. Follower counts compared from one update to the next show what he delivered.
 */
#include "game/characters/ai_player_entity.h"

#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/grid_path_finder.h"
#include "engine/log.h"
#include "engine/path_mover.h"
#include "engine/world.h"
#include "game/characters/follower_entity.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/world/ai_sleep_zone.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/player_zone_payer.h"
#include "game/world/top_guard_platform.h"

namespace game {

namespace {
// No zone reacts to a worker without a task.
constexpr int kNoZone = -1;
// How often a walking worker plans his way again, in case he was pushed off it.
constexpr float kRepathSeconds = 5;
}  // namespace

void AIPlayerEntity::OnInit(const framework::UserData& userData) {
  PlayerEntity::OnInit(userData);
  auto* mover = gameObject().GetComponent<engine::PathMover>();
  if (!mover) mover = gameObject().AddComponent<engine::PathMover>();
  aiPath_ = mover;
  // Zones see the worker as they see the player: through a payer on his object.
  auto* payer = gameObject().GetComponent<PlayerZonePayer>();
  if (!payer) payer = gameObject().AddComponent<PlayerZonePayer>();
  payer->Bind(*this);
}

void AIPlayerEntity::OnShow(const framework::UserData& userData) {
  // The queue is rebuilt by the base show and cut to the capacity, so the capacity comes first.
  const ParamMap* params = userData.As<ParamMap>();
  ParamMap none;
  const ParamMap& p = params ? *params : none;
  // The manager comes from the parameters first and the running level second. With neither, the
  // fixed speed and capacity below apply, and GetAITask can offer no more than the platform.
  blocksManager = p.Get(Params::BlocksManager);
  if (!blocksManager && LevelEntity::Instance) blocksManager = LevelEntity::Instance->BlocksManager();
  isAdsTempAI = p.Get(Params::IsAdsTempAI);
  topGuardPlatform = p.Get(Params::Platform);
  float moveSpeed = blocksManager ? blocksManager->aiPlayerMoveSpeed : 10;
  followerCapacity = blocksManager ? blocksManager->aiPlayerFollowerCapacity : 5;
  // Only a temporary worker may bring his own speed and capacity; a value he does not bring keeps
  // the one chosen above.
  if (isAdsTempAI) {
    moveSpeed = p.Get(Params::MoveSpeed, moveSpeed);
    followerCapacity = p.Get(Params::FollowerCapacity, followerCapacity);
  }
  PlayerEntity::OnShow(userData);
  startTempAI = false;
  tempAITime = 0;
  avoidTriggerId_ = 0;
  // The baselines are taken after the base show rebuilt the queue, so restored followers do not
  // look like a change.
  lastHomeless_ = GetFollowerCount(ActType::HomelessCharacter);
  lastParticipants_ = GetFollowerCount(ActType::Participant);
  if (engine::PathMover* mover = aiPath()) {
    mover->maxSpeed = moveSpeed;
    mover->rotationSpeed = blocksManager ? blocksManager->aiPlayerRotateSpeed : 500;
    // The grid only changes when it is scanned again, so a worker re-plans seldom; a new
    // destination plans at once.
    mover->repathRate = kRepathSeconds;
    // A parked top guard waits on his platform until it walks him onto the field.
    mover->isStopped = isAdsTempAI;
    // Aiming at his own position replaces a destination left in the mover from an earlier show.
    mover->SetDestination(transform().position());
  }
  if (isAdsTempAI) {
    if (auto* body = actCtrl()) body->SetEnabled(false);
  }
  SetCtrlable(true);
  mTask.reset();
  GuideTriggerId = kNoZone;
}

void AIPlayerEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
  // The cell must be released while mTask is still set, because ReleaseSleepCell finds the zone
  // through it.
  ReleaseSleepCell();
  mTask.reset();
  PlayerEntity::OnHide(isShutdown, userData);
}

// The capacity holds for each type separately: with 5, he may lead 5 homeless and 5 participants
// at once.
bool AIPlayerEntity::CanAppendFollower(ActType tp) const { return GetFollowerCount(tp) < followerCapacity; }

AIWorkerLoad AIPlayerEntity::Load() const {
  return {GetFollowerCount(ActType::HomelessCharacter), GetFollowerCount(ActType::Participant), followerCapacity,
          tempAITime, isAdsTempAI};
}

// --- tasks ---

void AIPlayerEntity::SetTask(std::optional<AITask> task) {
  // A regular worker gives up his bed before the task is replaced, even if the new task is sleep
  // again; RefreshDestination then registers him anew.
  if (mTask && mTask->TaskType == AITaskType::Sleep && !isAdsTempAI) ReleaseSleepCell();
  mTask = std::move(task);
  if (mTask) {
    RefreshDestination(*mTask);
    GuideTriggerId = mTask->TriggerId;
  } else {
    GuideTriggerId = kNoZone;
  }
}

void AIPlayerEntity::ReleaseSleepCell() {
  if (!mTask || mTask->TaskType != AITaskType::Sleep) return;
  if (auto* zone = dynamic_cast<AISleepZone*>(mTask->Target.get())) zone->RemoveAIPlayer(Id());
}

void AIPlayerEntity::RefreshDestination(const AITask& aiTask) {
  if (aiTask.TaskType != AITaskType::Sleep) {
    SetAIDestination(aiTask.Destination);
  } else if (isAdsTempAI) {
    if (TopGuardPlatform* platform = topGuardPlatform.get()) SetAIDestination(platform->EntryPosition());
  } else if (auto* zone = dynamic_cast<AISleepZone*>(aiTask.Target.get())) {
    // No destination is set here for a regular sleeper; the zone is handed the worker instead.
    zone->AddAIPlayer(*this);
  }
}

void AIPlayerEntity::SetAIDestination(const engine::Vector3& pos) {
  if (engine::PathMover* mover = aiPath()) mover->SetDestination(pos);
}

void AIPlayerEntity::StartAdsTempAI() {
  // Besides letting a parked worker move, this flag later tells UpkeepSleep that a homecoming is
  // still due.
  startTempAI = true;
  if (engine::PathMover* mover = aiPath()) mover->isStopped = false;
}

std::optional<AITask> AIPlayerEntity::GetAISleepTask_Platform() const {
  TopGuardPlatform* platform = topGuardPlatform.get();
  if (!platform) return std::nullopt;
  return AITask(AITaskType::Sleep, platform, platform->EntryPosition());
}

std::optional<AITask> AIPlayerEntity::GetAITask() const {
  if (!blocksManager) return isAdsTempAI ? GetAISleepTask_Platform() : std::nullopt;
  const engine::Vector3 here = transform().position();
  std::optional<AITask> task = ChooseAITask(*blocksManager, here, Load(), GetAISleepTask_Platform());
  // The chooser does not know about failed paths, so it can name the same blocked task again. He
  // rests until the avoid time has passed.
  if (task && Avoided(*task)) {
    return isAdsTempAI ? GetAISleepTask_Platform() : blocksManager->GetAISleepTask(here);
  }
  return task;
}

bool AIPlayerEntity::Avoided(const AITask& task) const {
  // Zero means that nothing is avoided. One id is remembered at a time, so a newly blocked task
  // replaces the former one.
  return task.TriggerId == avoidTriggerId_ && avoidTriggerId_ != 0 && world().time().time < avoidUntil_;
}

bool AIPlayerEntity::Reachable(const AITask& task) {
  const engine::GridPathFinder* finder = blocksManager ? blocksManager->PathFinder() : nullptr;
  // Without a path finder nothing can be tested, and the task counts as reachable.
  if (!finder || finder->graph().FindPath(transform().position(), task.Destination, probePath_)) return true;
  UpgradableUnlockable* target = task.Target.get();
  engine::Log::Warning("AI worker {0} finds no way to '{1}'; it drops the task for {2} s.", Id(),
                       target ? target->gameObject().name() : std::string("?"), kUnreachableRetrySeconds);
  avoidTriggerId_ = task.TriggerId;
  avoidUntil_ = world().time().time + kUnreachableRetrySeconds;
  return false;
}

// --- every frame ---

void AIPlayerEntity::PlayerControlerUpdate() {
  const LevelEntity* level = LevelEntity::Instance;
  if (!level || !level->IsStart) return;
  // A parked worker is skipped altogether. Once started he keeps updating after his time has run
  // out, since he still has to walk home.
  if (isAdsTempAI && !startTempAI && tempAITime <= 0) return;
  const float dt = deltaTime();
  if (tempAITime > 0) tempAITime -= dt;
  const engine::PathMover* mover = aiPath();
  const bool walking = mover && engine::Magnitude(mover->velocity()) > Const::FLOAT_MIN;
  // Eases the walk pose: with dt 0.02 the factor is 0.2, so a start from 0 gives 0.2, then 0.36.
  SetMove(engine::Lerp(Move(), walking ? 1.0f : 0.0f, dt * ANIM_SMOOTH));
  // Counting comes before the upkeep, which may drop the very task that explains this frame's
  // change.
  CountDeliveries();
  UpkeepTask();
}

void AIPlayerEntity::UpkeepTask() {
  if (!mTask) {
    std::optional<AITask> next = GetAITask();
    // Reachable has marked the blocked task as avoided, so he stays without a task for now and a
    // later update sends him to rest instead of repeating the search.
    if (next && next->TaskType != AITaskType::Sleep && !Reachable(*next)) next.reset();
    SetTask(std::move(next));
    return;
  }
  if (mTask->TaskType == AITaskType::Sleep) {
    UpkeepSleep();
  } else if (!KeepsAITask(*mTask, Load())) {
    SetTask(std::nullopt);
  }
}

void AIPlayerEntity::UpkeepSleep() {
  if (!isAdsTempAI) {
    // A resting worker looks for work every frame; with none he takes his bed straight back.
    std::optional<AITask> next = GetAITask();
    if (next && next->TaskType != AITaskType::Sleep && !Reachable(*next)) {
      // blocksManager is not null here: Reachable returns false only after it got a path finder
      // from it.
      next = blocksManager->GetAISleepTask(transform().position());
    }
    SetTask(std::move(next));
    return;
  }
  // Time was granted while he was resting or on his way home; dropping the sleep task lets the
  // next update look for work.
  if (tempAITime > 0) {
    SetTask(std::nullopt);
    return;
  }
  TopGuardPlatform* platform = topGuardPlatform.get();
  // Standing still is not enough: he may have stood at a room when his time ran out.
  const engine::PathMover* mover = aiPath();
  const bool home = mover && mover->reachedEndOfPath();
  // The eased Move value must also have faded out, so he is put away only after the walk pose has
  // ended. Clearing startTempAI makes this happen once, and with no time left
  // PlayerControlerUpdate then skips him.
  if (platform && mTask->Target.get() == platform && home && Move() < Const::FLOAT_MIN && startTempAI) {
    startTempAI = false;
    // The mover needs no check, because `home` is true only when there is one.
    aiPath()->isStopped = true;
    platform->HideTopGuard();
  }
}

void AIPlayerEntity::CountDeliveries() {
  const int homeless = GetFollowerCount(ActType::HomelessCharacter);
  const int participants = GetFollowerCount(ActType::Participant);
  if (blocksManager && mTask) {
    WorkerDeliveries& count = blocksManager->workerDeliveries;
    // The task gives a change its meaning: at a bus stop a rise from 2 to 5 adds 3 to stops, and
    // at a dorm a fall from 5 to 4 adds 1 to dorms. A change in the other direction, or under
    // another task, is not counted.
    if (mTask->TaskType == AITaskType::BusStop && homeless > lastHomeless_) count.stops += homeless - lastHomeless_;
    if (mTask->TaskType == AITaskType::DormEnter && homeless < lastHomeless_) count.dorms += lastHomeless_ - homeless;
    if (mTask->TaskType == AITaskType::GameRoom && participants < lastParticipants_) {
      count.rooms += lastParticipants_ - participants;
    }
  }
  // Updated even when nothing was counted, so a change made without a task is not credited to the
  // next one.
  lastHomeless_ = homeless;
  lastParticipants_ = participants;
}

// The slot gives the pose to move towards, and this entity's smoothing values set how the follower
// approaches it.
void AIPlayerEntity::StepFollower(FollowerEntity& follower, const FollowerCacheData& slot) {
  follower.MoveStepFromAIPlayer(slot.position, slot.rotation, followerMoveSmooth, followerRotateSmooth);
}

}  // namespace game
