/*
 * Ages, moves and emits particles on the CPU. LateUpdate hands a frame's time to Simulate, which
 * first advances the living particles, then lets EmitDue work out which births fell inside the
 * frame and has Spawn create each one. Emission depends on the playing flag and the elapsed time,
 * while the particle loop runs regardless, so a stopped emitter's particles still live out their
 * lives. Play, Stop, Clear and IsAlive go through Family to treat nested systems as one effect.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Float time summed frame by frame lands a hair short of whole numbers of particles.
constexpr double kCountSlack = 1e-4;
constexpr float kTwoPi = 6.28318530718f;

float Between(Random& random, const Vector2& range) { return random.Range(range.x, range.y); }

// A direction within `degrees` of +y, uniform over the cap of the unit sphere it spans.
Vector3 ConeDirection(Random& random, float degrees) {
  // Picking the height y evenly, not the angle, is what makes the cap uniform: equal slices of
  // height cover equal areas of a sphere. At 180 degrees y spans -1 to 1, the whole sphere; at 0
  // it is fixed at 1, straight up.
  float cosLimit = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
  float y = random.Range(cosLimit, 1.0f);
  // Rounding could push 1 - y * y just below zero, and the square root would then give NaN.
  float ring = std::sqrt(std::max(0.0f, 1 - y * y));
  float angle = random.Range(0.0f, kTwoPi);
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

float Blend(float a, float b, float t) { return a + (b - a) * t; }
Color Blend(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }

template <class T>
T SampleKeys(const std::vector<T>& keys, float t, const T& none) {
  // The early returns also guard the size() - 2 below, which would wrap around for fewer than two
  // keys.
  if (keys.empty()) return none;
  if (keys.size() == 1) return keys.front();
  float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
  // With three keys, t = 0.75 gives at = 1.5, so keys 1 and 2 are mixed half and half. At t = 1,
  // at is 2 but the index is held to 1 with a blend of 1, which yields the last key without
  // reading past it.
  std::size_t index = std::min(static_cast<std::size_t>(at), keys.size() - 2);
  float blend = at - static_cast<float>(index);
  return Blend(keys[index], keys[index + 1], blend);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// One factor for sizes and speeds under an uneven scale; the absolute values let a mirrored axis
// count by its length, so (2, -3, 1) gives 3.
float LargestScale(const Vector3& scale) { return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}); }

}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("count", count);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  std::vector<ParticleSystem*> family = gameObject().GetComponentsInChildren<ParticleSystem>();
  // The search can leave this system out, yet a call on it must still reach it, so it is put in
  // front when absent.
  if (std::find(family.begin(), family.end(), this) == family.end()) {
    family.insert(family.begin(), const_cast<ParticleSystem*>(this));
  }
  return family;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Family(withChildren)) system->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // Playing one that plays already goes on with its cycle, as a second tap should not restart it.
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* system : Family(withChildren)) {
    system->playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) system->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Family(withChildren)) system->particles_.clear();
}

bool ParticleSystem::isEmitting() const { return playing_ && (looping || elapsed_ - startDelay < duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* system : Family(withChildren)) {
    // A looping system counts as alive until it is stopped; one that does not loop drops its
    // playing flag in Simulate once its last particle is gone.
    if (system->playing_ || !system->particles_.empty()) return true;
  }
  return false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(0);
}

float ParticleSystem::EmittingTime(float elapsed) const {
  // With a delay of 1 and a duration of 5, elapsed times 0.5, 3 and 9 give 0, 2 and, without
  // looping, 5. Once the value stops growing, EmitDue finds no new particles due at the steady
  // rate.
  float t = std::max(0.0f, elapsed - startDelay);
  return looping ? t : std::min(t, duration);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == ParticleSimulationSpace::Local) {
    Vector3 scale = transform().lossyScale();
    // Local particles are stored in the emitter's scaled space, so gravity is turned into it and
    // divided by the scale to keep the same pull in the world. The tiny floor avoids dividing by a
    // zero scale.
    gravity = transform().InverseTransformDirection(gravity) / glm::max(glm::abs(scale), Vector3(1e-6f));
  }
  // Raising to the power dt makes drag independent of the frame rate: with drag 0.5, half the
  // speed is left after one second, however many steps it took.
  const float keep = std::pow(1 - std::clamp(drag, 0.0f, 0.999f), dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which is cheap but does not keep birth order. The index
      // stays put, because the particle moved here has not been advanced yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
  if (!playing_) return;
  const float from = elapsed_;
  elapsed_ += dt;
  // Emission comes after the loop above, so newborns are not advanced twice: Spawn already gives
  // them their share of this frame.
  EmitDue(from, elapsed_);
  if (!looping && elapsed_ - startDelay >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitDue(float from, float to) {
  // Each particle is born at its own moment inside the frame and has lived the rest of it, so
  // a stream looks the same at any frame rate instead of leaving in clumps.
  if (rateOverTime > 0) {
    const double rate = rateOverTime;
    // Counts the whole particles due by each end of the frame and spawns the difference. At rate
    // 10 without delay, a frame from 0.19 to 0.21 goes from 1 to 2, so particle 2, due at 0.2, is
    // born with age 0.01. No fraction needs to be carried between frames.
    const double before = std::floor(rate * EmittingTime(from) + kCountSlack);
    const double after = std::floor(rate * EmittingTime(to) + kCountSlack);
    for (double k = before + 1; k <= after; ++k) Spawn(to - static_cast<float>(k / rate) - startDelay);
  }
  const float a = from - startDelay, b = to - startDelay;
  if (bursts.empty() || duration <= 0 || b <= 0) return;
  // A frame can straddle a cycle's end or span several cycles, so each cycle it touches is
  // checked. With duration 5 and a frame from 4.99 to 5.01, cycles 0 and 1 are visited, and a
  // burst at time 0 fires for cycle 1 with age 0.01.
  int firstCycle = static_cast<int>(std::floor(std::max(a, 0.0f) / duration));
  int lastCycle = looping ? static_cast<int>(std::floor(b / duration)) : 0;
  for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const ParticleBurst& burst : bursts) {
      if (burst.time > duration) continue;
      float at = static_cast<float>(cycle) * duration + burst.time;
      // The start of the frame is included and its end is not, so a burst on the border of two
      // frames does not fire in both.
      if (at < a || at >= b) continue;
      for (int i = 0; i < burst.count; ++i) Spawn(b - at);
    }
  }
}

void ParticleSystem::Spawn(float age) {
  // At the limit the new particle is dropped; no older one makes way for it.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vector3 direction = ConeDirection(random_, shapeAngle);
  Vector3 offset = shapeRadius > 0 ? random_.insideUnitSphere() * shapeRadius : Vector3(0);
  float speed = Between(random_, startSpeed);
  p.lifetime = Between(random_, startLifetime);
  p.size = Between(random_, startSize);
  p.rotation = Between(random_, startRotation);
  p.angularVelocity = Between(random_, rotationSpeed);
  // With a variation of 0.3 and a draw of 0.5 the colour is multiplied by 0.85; alpha is left
  // alone. The number is drawn even at zero variation, so changing that setting does not shift the
  // later draws of a seeded effect.
  const float shade = 1 - std::clamp(startColorVariation, 0.0f, 1.0f) * random_.value();
  p.color = {startColor.r * shade, startColor.g * shade, startColor.b * shade, startColor.a};
  if (simulationSpace == ParticleSimulationSpace::World) {
    // Born where the emitter is and as big as it is; from then on the world owns them.
    const float scale = LargestScale(transform().lossyScale());
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().rotation() * direction * speed * scale;
    p.size *= scale;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  p.age = std::max(age, 0.0f);
  // Covers the distance flown since birth at the starting velocity; gravity and drag act from the
  // next Simulate on.
  p.position += p.velocity * p.age;
  particles_.push_back(p);
}

Color ParticleSystem::ColorAt(const Particle& particle) const {
  return Multiply(particle.color, SampleKeys(colorOverLifetime, particle.lifeFraction(), Color::White()));
}

float ParticleSystem::SizeAt(const Particle& particle) const {
  return particle.size * SampleKeys(sizeOverLifetime, particle.lifeFraction(), 1.0f);
}

void ParticleSystem::Awake() {
  random_.Seed(static_cast<std::uint32_t>(randomSeed != 0 ? randomSeed : GetInstanceID()));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

// A pooled effect shown again starts clean.
void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
}

void ParticleSystem::LateUpdate() {
  const Time& clock = world().time();
  Simulate(useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

// Only settings are handed over; living particles, elapsed time and the playing flag are run-time
// state and stay out.
void ParticleSystem::Reflect(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startRotation", startRotation);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("startColor", startColor);
  v.Field("startColorVariation", startColorVariation);
  v.Field("gravityModifier", gravityModifier);
  v.Field("drag", drag);
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
  v.Field("maxParticles", maxParticles);
  v.Field("shapeAngle", shapeAngle);
  v.Field("shapeRadius", shapeRadius);
  v.Field("colorOverLifetime", colorOverLifetime);
  v.Field("sizeOverLifetime", sizeOverLifetime);
  v.Field("simulationSpace", simulationSpace);
  v.Field("renderShape", renderShape);
  v.Field("useUnscaledTime", useUnscaledTime);
  v.Field("sortingOrder", sortingOrder);
  v.Field("randomSeed", randomSeed);
}

}  // namespace engine
