/*
 * Computes a voice's level at any moment directly from the time: a straight rise, a squared fall
 * to the sustain level, and a squared fall to zero after the hold.
 */
#include "engine/audio/envelope_shape.h"

#include <algorithm>

namespace engine::audio {

namespace {
// Shorter than this, an edge is heard as a click.
constexpr float kShortestEdge = 0.001f;
}  // namespace

EnvelopeShape::EnvelopeShape(const Envelope& envelope, float held) : envelope_(envelope), held_(std::max(0.0f, held)) {
  envelope_.attack = std::max(envelope_.attack, kShortestEdge);
  envelope_.decay = std::max(envelope_.decay, kShortestEdge);
  envelope_.release = std::max(envelope_.release, kShortestEdge);
  envelope_.sustain = std::clamp(envelope_.sustain, 0.0f, 1.0f);
  // Needs the limits applied above. A hold may end inside the attack: with attack 0.1 and held
  // 0.05 the release starts from 0.5.
  releaseFrom_ = HeldLevel(held_);
}

float EnvelopeShape::HeldLevel(float t) const {
  if (t < envelope_.attack) return t / envelope_.attack;
  float x = std::min((t - envelope_.attack) / envelope_.decay, 1.0f);
  float left = 1.0f - x;
  return envelope_.sustain + (1.0f - envelope_.sustain) * left * left;
}

float EnvelopeShape::LevelAt(float t) const {
  if (t < 0) return 0;
  if (t < held_) return HeldLevel(t);
  float x = (t - held_) / envelope_.release;
  if (x >= 1) return 0;
  float left = 1.0f - x;
  return releaseFrom_ * left * left;
}

}  // namespace engine::audio
