#pragma once
// CharacterRig: the look of a character built from a handful of primitives (torso, head with
// hair and eyes, arms with hands, legs) and its procedural animation. Every frame it reads the
// animator values of its character and bends the joints "Head", "ArmL", "ArmR", "LegL" and
// "LegR" and the body node (tagged "HumanBody") into the matching pose, easing from the last
// pose so that changes never pop. It paints its parts from its colour fields, so one primitive
// tree serves every kind of person; a hat goes under the "HatSlot" node.
//
// It never moves the character itself: the act controller and its leader do that.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/character_pose.h"

namespace engine {
class Transform;
}

namespace game {

class Animator;

class CharacterRig : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CharacterRig";
  // How quickly one pose eases into the next, per second.
  static constexpr float kPoseEase = 12;
  static constexpr std::string_view kBeggarPoseKey = "BeggerAnimType";
  // The duel's and the tug's flags and triggers.
  static constexpr std::string_view kActingKey = "IsActing";
  static constexpr std::string_view kPullingKey = "IsPulling";
  static constexpr std::string_view kHitTrigger = "Hit";
  static constexpr std::string_view kBeHitTrigger = "BeHitted";

  void Awake() override;
  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Recolours the clothes from `clothColors`; false when the rig has no such colour, so the
  // caller may dress the character another way.
  bool WearCloth(int clothType);
  // Takes every colour of `other` (the runner dressed as the player).
  void DressAs(const CharacterRig& other);
  // Lies down limp, tipped away from `force`, until Recover().
  void Fall(const engine::Vector3& force);
  void Recover();
  // Applies the pose at once, without easing (a pooled character shown somewhere new).
  void SnapToPose();

  engine::Transform* hatSlot() const { return hatSlot_.get(); }
  float walkPhase() const { return walkPhase_; }

  engine::Color skinColor{0.95f, 0.76f, 0.61f, 1};
  engine::Color headColor{0.95f, 0.76f, 0.61f, 1};
  engine::Color clothColor{0.23f, 0.48f, 0.84f, 1};
  engine::Color pantsColor{0.18f, 0.23f, 0.31f, 1};
  engine::Color hairColor{0.23f, 0.16f, 0.13f, 1};
  engine::Color eyeColor{0.12f, 0.11f, 0.13f, 1};
  engine::Color handColor{0.95f, 0.76f, 0.61f, 1};
  // Clothes by clothType, for people whose clothes the game changes (a dorm's colours).
  std::vector<engine::Color> clothColors;

 private:
  PoseInput ReadInput() const;
  // Starts the one-off moves whose triggers were set and ages those playing.
  void PlayTriggers(float dt);
  void Apply(const CharacterPose& pose);
  void Paint();
  void PaintPart(std::string_view name, const engine::Color& color);

  engine::Ref<Animator> animator_;
  engine::Ref<engine::Transform> body_, head_, armL_, armR_, legL_, legR_, hatSlot_;
  engine::Vector3 bodyRest_{0};
  CharacterPose current_;
  float walkPhase_ = 0;
  float clock_ = 0;
  bool fallen_ = false;
  float fallYaw_ = 0;       // turns the fallen body so it lies the way it was pushed
  float strikeClock_ = -1;  // seconds into a punch; below 0 when none plays
  float recoilClock_ = -1;
  int seenPlays_ = 0;
};

}  // namespace game
