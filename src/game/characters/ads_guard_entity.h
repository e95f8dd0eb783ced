#pragma once
// AdsGuardEntity: the guard the blocks manager sends running after the player from time to
// time. He runs on the level's path grid to the player, and once he has caught up he offers
// the guard hire dialog; when it closes, whatever the answer, he leaves the level and the blocks
// manager schedules his next visit.
//
// When he comes, how often he may be refused and what the dialog gives are not his: the blocks
// manager and the dialog decide.

#include <string_view>

#include "engine/object.h"
#include "game/characters/act_controller_base.h"

namespace engine {
class PathMover;
class Transform;
}  // namespace engine

namespace game {

class AdsGuardEntity : public ActControllerBase {
 public:
  static constexpr std::string_view kTypeName = "AdsGuardEntity";
  static constexpr float kMaxSpeed = 20;
  static constexpr float kRotateSpeed = 500;
  // He offers the dialog once this near the player; closer is the player's own body.
  static constexpr float kReachDistance = 1.5f;
  // The dialog mark clears this long after the dialog closed, on real time.
  static constexpr float kDialogMarkDelay = 0.5f;

  bool isRunning = false;
  bool isShowDialog = false;
  engine::Ref<engine::Transform> targetTrans;

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;
  void ControllerUpdate() override;

  engine::PathMover* agent() const { return agent_.get(); }

 private:
  void Chase(engine::Transform& target);
  void OfferGuard();
  void Leave();

  engine::Ref<engine::PathMover> agent_;
};

}  // namespace game
