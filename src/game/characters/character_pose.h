#pragma once
// CharacterPose: where a character's joints point this instant, worked out from its animator
// values. Walking swings arms and legs against each other with a bob, standing breathes, and
// the special poses (sitting on a chair or the floor, lying, dressing with a spin, climbing,
// jumping, looking around or at a watch, a fall) each bend the same five joints. Under a game
// room's controller the same joints fight (a guard, a punch, a recoil, a cheer) or pull a rope.
//
// Pure: the rig owns the clock, the walk phase and the smoothing between poses; this knows no
// objects. Angles are Euler degrees of each joint's local rotation (x swings a limb back for
// positive values; z tips it towards +x).

#include <string_view>

#include "engine/math.h"

namespace game {

// Which controller's poses apply: the default one, or a game room's while a participant plays.
enum class PoseSet { Default, Duel, Tug };

// What the pose is worked out from; the animator values come as the act controller wrote them.
struct PoseInput {
  float move = 0;       // 0 standing .. 1 walking; 2 plays the special animation
  int walkType = 0;     // 0 brisk, 1 shuffling (homeless), 3 riding a board
  int idleType = 0;     // 0 breathing, 1 slouching, 2 hands behind the back, 3 a beggar's pose
  int animType = 0;     // ActAnimType of the special animation
  int beggarPose = 0;   // BeggarAnim while idleType is 3
  float time = 0;       // seconds, for breathing and looping poses
  float walkPhase = 0;  // radians along the step cycle
  bool fallen = false;  // lying limp after a death
  PoseSet set = PoseSet::Default;
  bool acting = false;   // the duel's "IsActing": squared up to the opponent
  bool pulling = false;  // the tug's "IsPulling": leaning back on the rope
  // Progress (0..1) of the one-off punch ("Hit") and recoil ("BeHitted"); below 0 when not playing.
  float strike = -1;
  float recoil = -1;
};

struct CharacterPose {
  float hipLift = 0;  // raises (or lowers) the body from its rest height
  engine::Vector3 body{0};
  engine::Vector3 head{0};
  engine::Vector3 armL{0}, armR{0};
  engine::Vector3 legL{0}, legR{0};
};

// The "Move" value from which the special animation takes over from walking.
inline constexpr float kSpecialMoveThreshold = 1.5f;
// Radians of the step cycle per second at full walking speed (about two strides a second).
inline constexpr float kStepRate = 13.0f;
// The duel's controller calls special animation 7 the cheer (the default one looks at a watch).
inline constexpr int kDuelCheerAnimType = 7;
// Seconds a punch and a recoil take.
inline constexpr float kStrikeSeconds = 0.5f;
inline constexpr float kRecoilSeconds = 0.8f;
// The controllers' names as the rooms' defaultAC / roomAC fields give them.
inline constexpr std::string_view kDuelController = "Duel";
inline constexpr std::string_view kTugController = "TugOfWar";

PoseSet PoseSetOf(std::string_view controller);

CharacterPose ComputePose(const PoseInput& in);
// A blend from `a` towards `b` by t (0..1).
CharacterPose BlendPose(const CharacterPose& a, const CharacterPose& b, float t);

}  // namespace game
