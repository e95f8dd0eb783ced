#pragma once
// ParticleSystem: short-lived sprites simulated on the CPU for the game's effects (a burst of
// cash, an unlock sparkle). It emits in bursts at set times of its cycle and at a steady rate,
// gives each particle a lifetime, speed, size, spin and colour drawn from its ranges, moves them
// under gravity and drag, and tints and sizes them along their life with evenly spaced keys.
// Particles live in the emitter's space (they follow it) or in the world (they stay where they
// were born). Play, Stop and Clear reach the particle systems below by default, so one effect
// made of several emitters starts and ends as one.
//
// It has its own random generator, so an effect never changes what the game's seeded one
// draws. It draws nothing; the render layer reads particles() and the life curves. Meshes,
// collisions, sub-emitters and trails are deliberately absent.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
// How each particle is drawn: a soft glow, a hard round disc, a four-pointed star, a square.
enum class ParticleShape { SoftDot, Disc, Star, Square };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  void Reflect(FieldVisitor& v);
};

struct Particle {
  Vector3 position{0};  // in the simulation space
  Vector3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 1;      // at birth, before the size curve
  float rotation = 0;  // degrees about the view axis
  float angularVelocity = 0;
  Color color;  // at birth, before the colour curve
  float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem final : public Component {
 public:
  static constexpr float kGravity = 9.81f;

  float duration = 5;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  // Ranges are (min, max); each particle draws its value uniformly between them.
  Vector2 startLifetime{5, 5};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  Vector2 startRotation{0, 0};  // degrees
  Vector2 rotationSpeed{0, 0};  // degrees per second
  Color startColor = Color::White();
  // Each particle's colour is darkened by up to this share, so a cloud of one colour still
  // shows its pieces.
  float startColorVariation = 0;
  float gravityModifier = 0;  // 1: falls as a dropped stone does
  float drag = 0;             // share of its speed a particle loses per second, compounded
  float rateOverTime = 10;    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  // Directions within this many degrees of the emitter's up axis (180: every way), from points
  // within a ball of `shapeRadius` around it.
  float shapeAngle = 25;
  float shapeRadius = 0;
  // Evenly spaced keys from birth to death, blended linearly; empty for no change.
  std::vector<Color> colorOverLifetime;
  std::vector<float> sizeOverLifetime;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleShape renderShape = ParticleShape::SoftDot;
  bool useUnscaledTime = false;
  int sortingOrder = 0;  // higher draws later, over the particles and labels of lower orders
  int randomSeed = 0;    // 0: seeded from the instance, so two copies do not move alike

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Advances the simulation by `seconds` as a frame would.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  // Playing and inside the part of the cycle that emits.
  bool isEmitting() const;
  // Playing or with particles still alive, here or (by default) below.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play, counting the start delay.
  float time() const { return elapsed_; }

  Color ColorAt(const Particle& particle) const;
  float SizeAt(const Particle& particle) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Reflect(FieldVisitor& v) override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void PlaySelf();
  void Advance(float dt);
  void EmitDue(float from, float to);
  // A new particle that was born `age` seconds ago.
  void Spawn(float age);
  float EmittingTime(float elapsed) const;

  std::vector<Particle> particles_;
  Random random_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ParticleSimulationSpace> {
  static constexpr EnumEntry entries[] = {{"Local", 0}, {"World", 1}};
};
template <>
struct engine::EnumNames<engine::ParticleShape> {
  static constexpr EnumEntry entries[] = {{"SoftDot", 0}, {"Disc", 1}, {"Star", 2}, {"Square", 3}};
};
