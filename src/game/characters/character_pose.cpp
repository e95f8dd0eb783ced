/*
 * Turns one PoseInput into joint angles: ComputePose picks a pose by priority, and small builders
 * fill it in from sines of the time or the walk phase. Several builders start from another one's
 * pose and overwrite some joints, so whatever they leave alone, such as the breathing of the
 * torso, shows through; a change to a base pose therefore reaches the poses built on it. BlendPose
 * mixes two finished poses and serves both the walk here and the rig's smoothing.
 */
#include "game/characters/character_pose.h"

#include <cmath>

#include "game/data/enums.h"

namespace game {

namespace {

using engine::Vector3;

// One breath takes about 2.9 seconds (2 pi / 2.2). Depth scales the motion but not the arms'
// resting 4 degrees, so at depth 1 they swing between 2 and 6 degrees away from the body.
CharacterPose Breathing(float time, float depth) {
  CharacterPose p;
  float breath = std::sin(time * 2.2f);
  p.hipLift = breath * 0.012f * depth;
  p.body = {1.5f * breath * depth, 0, 0};
  p.head = {-2 * breath * depth, 0, 0};
  p.armL = {0, 0, -4 - 2 * breath * depth};
  p.armR = {0, 0, 4 + 2 * breath * depth};
  return p;
}

// Only the hip lift survives from Breathing, as the torso, head and arms are all replaced.
CharacterPose Slouching(float time) {
  CharacterPose p = Breathing(time, 0.6f);
  float sway = std::sin(time * 0.9f);
  p.body = {14, 0, 3 * sway};
  p.head = {18, 6 * sway, 0};
  p.armL = {-6, 0, -2};
  p.armR = {-6, 0, 2};
  return p;
}

// Keeps the breathing of torso and head and replaces the rest, so the sitter still moves a little.
CharacterPose Sitting(float time, bool onFloor) {
  CharacterPose p = Breathing(time, 0.5f);
  // A chair seat sits at knee height; the floor takes the whole leg.
  p.hipLift = onFloor ? -0.5f : -0.16f;
  p.legL = {-86, 0, onFloor ? -14.0f : -4.0f};
  p.legR = {-86, 0, onFloor ? 14.0f : 4.0f};
  p.armL = {-38, 0, -6};
  p.armR = {-38, 0, 6};
  return p;
}

CharacterPose Lying(float time, bool worried) {
  CharacterPose p;
  float breath = std::sin(time * 1.6f);
  p.hipLift = -0.4f;
  p.body = {-90, 0, 0};
  p.head = {worried ? -25.0f : -8.0f, worried ? 20 * std::sin(time * 1.3f) : 0.0f, 0};
  p.armL = {-6, 0, -28 - 3 * breath};
  p.armR = {-6, 0, 28 + 3 * breath};
  p.legL = {-4, 0, -6};
  p.legR = {-4, 0, 6};
  return p;
}

// DrunkIdle and values outside the enum both end in the swaying stand below the switch.
CharacterPose Beggar(const PoseInput& in) {
  switch (static_cast<BeggarAnim>(in.beggarPose)) {
    case BeggarAnim::Laying:
      return Lying(in.time, false);
    case BeggarAnim::LayingWorried:
      return Lying(in.time, true);
    case BeggarAnim::SittingDesperate: {
      CharacterPose p = Sitting(in.time, true);
      p.body.x = 24;
      p.head = {30, 0, 0};
      p.armL = {-70, 0, 10};
      p.armR = {-70, 0, -10};
      return p;
    }
    case BeggarAnim::SittingDrunk: {
      CharacterPose p = Sitting(in.time, true);
      p.body.z = 10 * std::sin(in.time * 1.1f);
      p.head = {12, 0, 14 * std::sin(in.time * 1.1f + 0.6f)};
      return p;
    }
    case BeggarAnim::SittingOnFloorIdle:
      return Sitting(in.time, true);
    case BeggarAnim::DrunkIdle:
      break;
  }
  CharacterPose p = Slouching(in.time);
  p.body.z = 9 * std::sin(in.time * 1.4f);
  // The head runs 0.8 radians ahead of the torso, about 0.57 seconds at this rate, so the two do
  // not sway as one stiff piece.
  p.head.z = 10 * std::sin(in.time * 1.4f + 0.8f);
  return p;
}

// Serves as the standing end of the walk blend and as the fallback of Special; an unknown idle
// type simply breathes.
CharacterPose Idle(const PoseInput& in) {
  switch (in.idleType) {
    case 1:
      return Slouching(in.time);
    case 2: {
      CharacterPose p = Breathing(in.time, 0.7f);
      p.armL = {22, 0, -10};
      p.armR = {22, 0, 10};
      return p;
    }
    case 3:
      return Beggar(in);
    default:
      return Breathing(in.time, 1);
  }
}

// Phase 0 has the limbs hanging straight and the bob at its top. A quarter cycle on, s is 1 and
// the bob 0: a brisk walker's left leg is at -36 and his left arm at 40, with the right side
// mirrored, so the body is lowest at the widest stride.
CharacterPose Walking(const PoseInput& in) {
  CharacterPose p;
  float s = std::sin(in.walkPhase);
  float bob = std::fabs(std::cos(in.walkPhase));
  if (in.walkType == 3) {
    // Riding: knees bent, arms out for balance, a gentle sway instead of steps.
    p.hipLift = -0.12f;
    p.body = {10, 0, 4 * s};
    p.armL = {-20, 0, -38};
    p.armR = {-20, 0, 38};
    p.legL = {-18, 0, -6};
    p.legR = {12, 0, 6};
    return p;
  }
  bool shuffle = in.walkType == 1;
  float legSwing = shuffle ? 22.0f : 36.0f;
  float armSwing = shuffle ? 12.0f : 40.0f;
  p.hipLift = bob * (shuffle ? 0.025f : 0.06f);
  p.body = {shuffle ? 16.0f : 6.0f, 5 * s, 0};
  p.head = {shuffle ? 14.0f : -3.0f, -4 * s, 0};
  p.legL = {-legSwing * s, 0, 0};
  p.legR = {legSwing * s, 0, 0};
  p.armL = {armSwing * s, 0, -6};
  p.armR = {-armSwing * s, 0, 6};
  return p;
}

// None and any value without a case fall through to the idle pose, so an unknown animation leaves
// the character standing in his usual way.
CharacterPose Special(const PoseInput& in) {
  float t = in.time;
  switch (static_cast<ActAnimType>(in.animType)) {
    case ActAnimType::Sitting:
      return Sitting(t, false);
    case ActAnimType::SittingFloor:
      return Sitting(t, true);
    case ActAnimType::Dressing: {
      CharacterPose p = Breathing(t, 1);
      // Spins one and a half turns a second: at t = 1 the 540 degrees wrap to 180. The drop from
      // 360 to 0 does not show, because blending takes the shorter way round.
      p.body.y = std::fmod(t * 540.0f, 360.0f);
      p.hipLift = 0.08f * std::fabs(std::sin(t * 6));
      p.armL = {-150, 0, -20};
      p.armR = {-150, 0, 20};
      return p;
    }
    case ActAnimType::Climb: {
      float s = std::sin(t * 6);
      CharacterPose p;
      // The arm and leg of one side move together and against the other side: at s = 1 the left
      // arm is at -175 and the left leg at -70, the right ones at -125 and -10.
      p.armL = {-150 - 25 * s, 0, -8};
      p.armR = {-150 + 25 * s, 0, 8};
      p.legL = {-40 - 30 * s, 0, 0};
      p.legR = {-40 + 30 * s, 0, 0};
      return p;
    }
    case ActAnimType::Jump: {
      // The absolute sine makes a hop every 0.79 seconds. At the top the arms reach -160 and the
      // legs are straight; on the ground the arms hang and the legs bend to -20.
      float up = std::fabs(std::sin(t * 4));
      CharacterPose p;
      p.hipLift = 0.5f * up;
      p.armL = {-160 * up, 0, -20};
      p.armR = {-160 * up, 0, 20};
      p.legL = {-20 * (1 - up), 0, 0};
      p.legR = {-20 * (1 - up), 0, 0};
      return p;
    }
    case ActAnimType::Idle_LookAround: {
      CharacterPose p = Breathing(t, 1);
      p.head.y = 45 * std::sin(t * 0.9f);
      p.body.y = 10 * std::sin(t * 0.9f - 0.5f);
      return p;
    }
    case ActAnimType::Idle_LookWatch: {
      CharacterPose p = Breathing(t, 0.8f);
      p.head = {24, -18, 0};
      p.armL = {-75, -30, 30};
      return p;
    }
    case ActAnimType::None:
      break;
  }
  return Idle(in);
}

// Holds still, as no clock enters it. The torso's yaw stays 0 for the rig to replace with the
// direction of the fall.
CharacterPose Fallen() {
  CharacterPose p;
  p.hipLift = -0.42f;
  p.body = {-90, 0, 8};
  p.head = {-20, 25, 0};
  p.armL = {-10, 0, -80};
  p.armR = {-40, 0, 95};
  p.legL = {-8, 0, -18};
  p.legR = {-25, 0, 12};
  return p;
}

CharacterPose Guard(float time) {
  CharacterPose p = Breathing(time, 0.8f);
  float bounce = std::sin(time * 7);
  p.hipLift = -0.06f + 0.03f * bounce;
  p.body = {10, 0, 0};
  p.head = {-6, 0, 0};
  p.armL = {-75, 0, -18};
  p.armR = {-60, 0, 18};
  p.legL = {-18, 0, -8};
  p.legR = {14, 0, 8};
  return p;
}

// k rises from 0 to 1 and returns over the punch, so the right arm leaves the guard's -60, reaches
// -95 at half progress and comes back to where the guard holds it.
CharacterPose Punch(float time, float progress) {
  CharacterPose p = Guard(time);
  float k = std::sin(progress * 3.1415927f);
  p.body = {14, -25 * k, 0};
  p.armR = {-60 - 35 * k, 0, 18 - 18 * k};
  return p;
}

// At half progress the torso has gone from 10 to -28 degrees. At both ends k is 0 and the pose
// equals the guard, so it joins on without a jump.
CharacterPose Recoil(float time, float progress) {
  CharacterPose p = Guard(time);
  float k = std::sin(progress * 3.1415927f);
  p.body = {10 - 38 * k, 0, 0};
  p.head = {-6 - 25 * k, 0, 0};
  p.armL = {-75 + 45 * k, 0, -18 - 40 * k};
  p.armR = {-60 + 30 * k, 0, 18 + 40 * k};
  return p;
}

CharacterPose Cheer(float time) {
  float up = std::fabs(std::sin(time * 6));
  CharacterPose p;
  p.hipLift = 0.25f * up;
  p.head = {-15, 0, 0};
  p.armL = {-165, 0, -25 - 10 * up};
  p.armR = {-165, 0, 25 + 10 * up};
  p.legL = {-10 * up, 0, -4};
  p.legR = {-10 * up, 0, 4};
  return p;
}

// Each heave lasts about 1.3 seconds and moves the torso between -18 and -30 degrees, while the
// arms shift the other way, from -103 to -87.
CharacterPose Pulling(float time) {
  float heave = std::sin(time * 5);
  CharacterPose p;
  p.hipLift = -0.18f;
  p.body = {-24 - 6 * heave, 0, 0};
  p.head = {14, 0, 0};
  p.armL = {-95 + 8 * heave, 0, -6};
  p.armR = {-95 + 8 * heave, 0, 6};
  p.legL = {-38, 0, -6};
  p.legR = {22, 0, 6};
  return p;
}

// Along the shorter way round, so a spin that wraps from 359 to 0 degrees keeps turning forward.
Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
  // From 350 to 10 at t = 0.5 this gives 360, not 180. The sum is not wrapped, so a blended angle
  // can leave the 0 to 360 range.
  return {a.x + engine::DeltaAngle(a.x, b.x) * t, a.y + engine::DeltaAngle(a.y, b.y) * t,
          a.z + engine::DeltaAngle(a.z, b.z) * t};
}

}  // namespace

// An unknown controller name gets the default poses.
PoseSet PoseSetOf(std::string_view controller) {
  if (controller == kDuelController) return PoseSet::Duel;
  if (controller == kTugController) return PoseSet::Tug;
  return PoseSet::Default;
}

// The order is the priority: a fall beats everything, and the duel's cheer must precede Special,
// which reads the same number differently. In a duel a punch hides a recoil running at the same
// time, and a fighter doing none of these walks or stands like anyone else.
CharacterPose ComputePose(const PoseInput& in) {
  if (in.fallen) return Fallen();
  if (in.set == PoseSet::Duel && in.move >= kSpecialMoveThreshold && in.animType == kDuelCheerAnimType)
    return Cheer(in.time);
  if (in.move >= kSpecialMoveThreshold) return Special(in);
  if (in.set == PoseSet::Duel) {
    if (in.strike >= 0) return Punch(in.time, in.strike);
    if (in.recoil >= 0) return Recoil(in.time, in.recoil);
    if (in.acting) return Guard(in.time);
  }
  if (in.set == PoseSet::Tug && in.pulling) return Pulling(in.time);
  // Values from 1 up to the special threshold count as a full walk. At 0.5 a brisk walker over the
  // breathing idle swings his legs 18 degrees instead of 36.
  float walk = engine::Clamp01(in.move);
  return BlendPose(Idle(in), Walking(in), walk);
}

// t is used as given; a value outside 0..1 would overshoot the two poses.
CharacterPose BlendPose(const CharacterPose& a, const CharacterPose& b, float t) {
  CharacterPose p;
  p.hipLift = a.hipLift + (b.hipLift - a.hipLift) * t;
  p.body = Blend(a.body, b.body, t);
  p.head = Blend(a.head, b.head, t);
  p.armL = Blend(a.armL, b.armL, t);
  p.armR = Blend(a.armR, b.armR, t);
  p.legL = Blend(a.legL, b.legL, t);
  p.legR = Blend(a.legR, b.legR, t);
  return p;
}

}  // namespace game
