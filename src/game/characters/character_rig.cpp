/*
 * Poses and colours a character's body parts, which Awake finds by name below its object. Each
 * drawn frame LateUpdate advances the clocks, takes the animator's triggers, computes a target
 * pose and eases the current pose towards it before writing the joints. The pose eased so far
 * carries over from frame to frame, so changes of animation flow into each other unless SnapToPose
 * is called. Outfit changes store the colours first and then repaint the parts.
 */
#include "game/characters/character_rig.h"

#include <cmath>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/characters/act_controller_base.h"
#include "game/characters/animator.h"

namespace game {

namespace {

// Null when no child has the name; Bend and Apply skip such a joint, so a model may lack some of
// them.
engine::Transform* Joint(engine::GameObject& root, std::string_view name) {
  engine::GameObject* found = root.FindInChildren(name);
  return found ? &found->transform() : nullptr;
}

void Bend(const engine::Ref<engine::Transform>& joint, const engine::Vector3& euler) {
  if (joint) joint->SetLocalRotation(engine::Euler(euler));
}

}  // namespace

void CharacterRig::Reflect(engine::FieldVisitor& v) {
  v.Field("skinColor", skinColor);
  v.Field("headColor", headColor);
  v.Field("clothColor", clothColor);
  v.Field("pantsColor", pantsColor);
  v.Field("hairColor", hairColor);
  v.Field("eyeColor", eyeColor);
  v.Field("handColor", handColor);
  v.Field("clothColors", clothColors);
}

void CharacterRig::Awake() {
  engine::GameObject& root = gameObject();
  animator_ = root.GetComponent<Animator>();
  body_ = Joint(root, "Body");
  head_ = Joint(root, "Head");
  armL_ = Joint(root, "ArmL");
  armR_ = Joint(root, "ArmR");
  legL_ = Joint(root, "LegL");
  legR_ = Joint(root, "LegR");
  hatSlot_ = Joint(root, "HatSlot");
  // Taken before any pose moves the body. Apply adds the hip lift to this fixed height, since
  // adding it to the current position would make the lift pile up every frame.
  if (body_) bodyRest_ = body_->localPosition();
  Paint();
}

void CharacterRig::Paint() {
  PaintPart("Torso", clothColor);
  PaintPart("SleeveL", clothColor);
  PaintPart("SleeveR", clothColor);
  PaintPart("Skull", headColor);
  PaintPart("Hair", hairColor);
  PaintPart("EyeL", eyeColor);
  PaintPart("EyeR", eyeColor);
  PaintPart("HandL", handColor);
  PaintPart("HandR", handColor);
  PaintPart("ThighL", pantsColor);
  PaintPart("ThighR", pantsColor);
}

void CharacterRig::PaintPart(std::string_view name, const engine::Color& color) {
  engine::GameObject* part = gameObject().FindInChildren(name);
  if (!part) return;
  if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) renderer->material().color = color;
}

// An index outside the list changes nothing and returns false: with three outfits only 0 to 2 are
// accepted.
bool CharacterRig::WearCloth(int clothType) {
  if (clothType < 0 || clothType >= static_cast<int>(clothColors.size())) return false;
  clothColor = clothColors[clothType];
  // A tracksuit: trousers in the jacket's colour, a shade darker.
  pantsColor = {clothColor.r * 0.8f, clothColor.g * 0.8f, clothColor.b * 0.8f, 1};
  Paint();
  return true;
}

// The outfit list is not copied, so a later WearCloth still picks from this character's own
// clothColors.
void CharacterRig::DressAs(const CharacterRig& other) {
  skinColor = other.skinColor;
  headColor = other.headColor;
  clothColor = other.clothColor;
  pantsColor = other.pantsColor;
  hairColor = other.hairColor;
  eyeColor = other.eyeColor;
  handColor = other.handColor;
  Paint();
}

// Works out the fallen body's yaw from the push in the character's own space, ignoring its height:
// a push along local -z gives 0, one along +x gives -90. A push with almost no horizontal part has
// no usable direction and also gives 0.
void CharacterRig::Fall(const engine::Vector3& force) {
  fallen_ = true;
  engine::Vector3 local = transform().InverseTransformDirection(force);
  local.y = 0;
  fallYaw_ = engine::Magnitude(local) > 1e-4f ? glm::degrees(std::atan2(-local.x, -local.z)) : 0.0f;
}

// The joints are not touched here; the next drawn frames ease the body up from where it lies.
void CharacterRig::Recover() {
  fallen_ = false;
  fallYaw_ = 0;
}

PoseInput CharacterRig::ReadInput() const {
  PoseInput in;
  in.time = clock_;
  in.walkPhase = walkPhase_;
  in.fallen = fallen_;
  // Without an animator the defaults stand: a breathing idle, or the fall.
  if (!animator_) return in;
  in.move = animator_->GetFloat(ActControllerBase::MOVE_KEY);
  // Type numbers travel as floats, so they are rounded; a cast alone would turn 2.999 into 2.
  in.walkType = static_cast<int>(std::lround(animator_->GetFloat(ActControllerBase::MOVE_TYPE_KEY)));
  in.idleType = static_cast<int>(std::lround(animator_->GetFloat(ActControllerBase::IDLE_TYPE_KEY)));
  in.animType = static_cast<int>(std::lround(animator_->GetFloat(ActControllerBase::OTHER_TYPE_KEY)));
  in.beggarPose = static_cast<int>(std::lround(animator_->GetFloat(kBeggarPoseKey)));
  in.set = PoseSetOf(animator_->controller());
  in.acting = animator_->GetBool(kActingKey);
  in.pulling = animator_->GetBool(kPullingKey);
  // Seconds become progress: 0.25 into a half-second punch is 0.5, its furthest reach.
  in.strike = strikeClock_ >= 0 ? strikeClock_ / kStrikeSeconds : -1;
  in.recoil = recoilClock_ >= 0 ? recoilClock_ / kRecoilSeconds : -1;
  return in;
}

void CharacterRig::LateUpdate() {
  // While the world is not drawn the clocks stand still and triggers stay set, so one nobody
  // resets plays once drawing resumes.
  if (!world().drawn()) return;
  float dt = world().time().deltaTime;
  clock_ += dt;
  // Runs before the input is read, so a trigger shows in the frame that takes it.
  PlayTriggers(dt);
  PoseInput in = ReadInput();
  // Steps keep pace with the walk: a half-speed walk takes half-speed steps.
  if (in.move < kSpecialMoveThreshold)
    walkPhase_ = std::fmod(walkPhase_ + dt * kStepRate * engine::Clamp01(in.move), 6.2831853f);
  CharacterPose target = ComputePose(in);
  if (fallen_) target.body.y = fallYaw_;
  // The exponential makes the easing independent of the frame rate: two frames of half the length
  // leave the same remainder as one whole frame, and a dt of 0 leaves the pose as it is.
  current_ = BlendPose(current_, target, 1 - std::exp(-kPoseEase * dt));
  Apply(current_);
}

// Running moves advance before new triggers are taken, so a fresh punch starts at exactly 0. The
// Play check also comes first, so a trigger set together with a Play is kept and starts its move,
// while the older move ends. A trigger arriving mid-punch restarts the punch.
void CharacterRig::PlayTriggers(float dt) {
  if (strikeClock_ >= 0 && (strikeClock_ += dt) >= kStrikeSeconds) strikeClock_ = -1;
  if (recoilClock_ >= 0 && (recoilClock_ += dt) >= kRecoilSeconds) recoilClock_ = -1;
  if (!animator_) return;
  if (animator_->playCount() != seenPlays_) {
    // A jump to a state ends the move that was playing.
    seenPlays_ = animator_->playCount();
    strikeClock_ = recoilClock_ = -1;
  }
  if (animator_->ConsumeTrigger(kHitTrigger)) strikeClock_ = 0;
  if (animator_->ConsumeTrigger(kBeHitTrigger)) recoilClock_ = 0;
}

// Skips the easing and neither advances clocks nor consumes triggers. It also replaces current_,
// so later frames ease from this pose and not from the old one.
void CharacterRig::SnapToPose() {
  CharacterPose target = ComputePose(ReadInput());
  if (fallen_) target.body.y = fallYaw_;
  current_ = target;
  Apply(current_);
}

void CharacterRig::Apply(const CharacterPose& pose) {
  if (body_) {
    body_->SetLocalPosition(bodyRest_ + engine::Vector3(0, pose.hipLift, 0));
    body_->SetLocalRotation(engine::Euler(pose.body));
  }
  Bend(head_, pose.head);
  Bend(armL_, pose.armL);
  Bend(armR_, pose.armR);
  Bend(legL_, pose.legL);
  Bend(legR_, pose.legR);
}

}  // namespace game
