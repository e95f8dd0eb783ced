#pragma once
// ActControllerBase: the base of every animated character entity (the player, AI workers,
// followers, decorative people). It binds the character's row of the character table to the
// entity, keeps the animator parameters that pick its walking, idle and special poses and
// offers two body reference points; placing it from its show parameters is the entity base's.
//
// It does not move the character: derived classes do that in ControllerUpdate(). Worn items
// and pets are separate components on the player's character, not part of this base.

#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/data/param_map.h"
#include "game/world/sample_entity.h"

namespace engine {
class CharacterController;
}

namespace game {

class Animator;
struct CharacterTable;

class ActControllerBase : public SampleEntity {
 public:
  static constexpr std::string_view MOVE_KEY = "Move";
  static constexpr std::string_view MOVE_TYPE_KEY = "WalkType";
  static constexpr std::string_view IDLE_TYPE_KEY = "IdleType";
  static constexpr std::string_view OTHER_TYPE_KEY = "AnimType";
  static constexpr float ANIM_SMOOTH = 10;
  // The value of "Move" that plays the special animation named by "AnimType".
  static constexpr float kOtherAnimMove = 2;
  // Characters are drawn and hit-tested on this layer.
  static constexpr int kActorLayer = 8;

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  // Runs on every entity update; the character moves itself here.
  virtual void ControllerUpdate() = 0;

  float Move() const { return mMove; }
  void SetMove(float value);
  int MoveAnimType() const { return mMoveAnimType; }
  void SetMoveAnimType(int value);
  int IdleAnimType() const { return mIdleAnimType; }
  void SetIdleAnimType(int value);
  float OtherAnimType() const { return mOtherAnimType; }
  void SetOtherAnimType(float value);

  // The character's row; null before a successful show.
  const CharacterTable* ActData() const { return actData_; }
  ActType RoleType() const;

  engine::Vector3 GetHeadTopPosition(float offsetY) const;
  engine::Vector3 GetBodyPoint(float bodyRatio) const;

  Animator* animator() const { return animator_.get(); }
  engine::CharacterController* actCtrl() const { return actCtrl_.get(); }

 protected:
  // The frame's game time, as the entity manager passed it.
  float deltaTime() const { return deltaTime_; }
  // The parameters of the current show; the entity base's map under the name characters use.
  const ParamMap& showParams() const { return EntityParms(); }
  float ControllerHeight() const;

 private:
  engine::Ref<Animator> animator_;
  engine::Ref<engine::CharacterController> actCtrl_;
  float mMove = 0;
  int mMoveAnimType = 0;
  int mIdleAnimType = 0;
  float mOtherAnimType = 0;
  const CharacterTable* actData_ = nullptr;
  float deltaTime_ = 0;
};

}  // namespace game
