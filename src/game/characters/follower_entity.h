#pragma once
// FollowerEntity: every person who is carried around the level: homeless people, beggars,
// participants, hired employees. It has no will of its own: each frame its leader (the
// player's queue, an AI worker's queue, a game room) tells it where to step, or a facility
// sends it along a tweened walk to a cell, a seat or an arena, and a mini-game can kill it.
//
// It never collides as a controller and never steers itself; where it goes is its leader's
// business.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/tween_handle.h"
#include "game/characters/act_controller_base.h"

namespace engine {
class Transform;
}

namespace game {

class FollowerEntity : public ActControllerBase {
 public:
  static constexpr std::string_view kTypeName = "FollowerEntity";
  // Shown with the placement, "ActData" and optionally "DefaultAnim", besides these.
  struct Params {
    // The colour of its clothes (a CarColorType value).
    static constexpr ParamKey<int> ClothType{"clothType"};
  };
  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;

  // One frame's step towards a slot of the user's queue: it trails loosely on the first map
  // and keeps up tightly from the second on, and at once while the player rides.
  void MoveStepFromPlayer(const engine::Vector3& targetPos, const engine::Quaternion& rotation,
                          float followerMoveSmooth, float followerRotateSmooth);
  // One frame's step towards a slot of an AI worker's queue.
  void MoveStepFromAIPlayer(const engine::Vector3& targetPos, const engine::Quaternion& rotation,
                            float followerMoveSmooth, float followerRotateSmooth);
  // One frame's step towards a place given by the stop-and-go game; the AI step.
  void MoveStepFromRoomA(const engine::Vector3& targetPos, const engine::Quaternion& rotation, float followerMoveSmooth,
                         float followerRotateSmooth);

  // Walks a polyline, turns to face `forward`, then calls `onArrived`.
  void MoveTo(const std::vector<engine::Vector3>& movePoints, const engine::Vector3& forward,
              std::function<void()> onArrived, float moveSpeed);
  // Walks straight to a point, turns to face `forward`, then calls back.
  void MoveTo(const engine::Vector3& targetPos, const engine::Vector3& forward, std::function<void()> onArrived,
              float moveSpeed);
  // Walks straight to a point and ends facing the way it walked.
  void MoveTo(const engine::Vector3& pos, std::function<void()> onArrived, float moveSpeed);
  // Stops a tweened walk where it is, without calling back.
  void StopMove();

  // Falls as a ragdoll pushed by `force`: the splash shows after `showSplashFxDelay`, the blood
  // pool `showBloodFxDelay` later, and the body is hidden `hideEntityDelay` after that.
  void Dead(const engine::Vector3& force, float hideEntityDelay, float showSplashFxDelay, float showBloodFxDelay);
  void SetRagdollEnable(bool enable);

  // Applies the "clothType" show parameter: the colour is remembered by the level, and a
  // follower whose clothes are children 1.. wears child clothType + 1.
  virtual void InitClothType();

  // A follower never moves by itself.
  void ControllerUpdate() override {}

  int skinColorType = 1;
  engine::Vector3 lastFramePosition{0};

 private:
  void StartWalk(engine::TweenHandle walk, const engine::Vector3& forward, std::function<void()> onArrived);
  void FaceTravel();

  engine::Ref<engine::Transform> bodyNode_;
  engine::Ref<engine::Transform> headNode_;
  engine::Vector3 initHeadLocalPos_{0};
  engine::TweenHandle walk_;
  std::function<void()> onArrived_;  // the walk's, until it ends
  engine::SequenceHandle death_;
};

}  // namespace game
