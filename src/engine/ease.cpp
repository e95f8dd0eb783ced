/*
 * Turns a progress t from 0 to 1 into an eased value along one of 35 named curves, and converts
 * between curves and their names or numbers. EaseValue clamps t, settles the end points and leaves
 * the rest to CurveValue, which picks the formula and shares helpers for powers, bounces, elastic
 * waves and flashes. The amount means overshoot for the back curves, amplitude for the elastic
 * ones and a count for the flashes; the other curves ignore it.
 */
#include "engine/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this amount InBack dips to about -0.1 near t = 0.42 before it rises.
constexpr float kBackOvershoot = 1.70158f;
// Periods of the elastic curves as fractions of the duration.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

// The order is part of the contract: a name's index plus one is its Ease value, so "Linear" is 1
// and "InOutFlash" is 35.
constexpr std::array<std::string_view, 35> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
};

// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float InOutPower(float t, float power) {
  if (t < 0.5f) return std::pow(2.0f, power - 1) * std::pow(t, power);
  return 1 - std::pow(-2 * t + 2, power) / 2;
}

// The oscillating tail of the elastic curves, with the phase shift that makes it start at the
// curve's end point for the given amplitude.
float ElasticWave(float t, float amplitude, float period) {
  // Below 1 the asin argument would exceed 1 and the result would be NaN.
  amplitude = std::max(amplitude, 1.0f);
  // This shift makes the wave exactly -1 at t = 0, which the elastic formulas rely on to meet
  // their end points.
  float shift = period / (2 * kPi) * std::asin(1 / amplitude);
  return amplitude * std::sin((t - shift) * 2 * kPi / period);
}

float FlashValue(Ease ease, float t, float amount) {
  // Rounds to whole flashes, at least one. With 3 flashes, t = 0.4 scales to 1.2: segment 1, s =
  // 0.2, and Ease::Flash returns 0.8.
  int flashes = std::max(1, static_cast<int>(std::lround(amount)));
  float scaled = t * static_cast<float>(flashes);
  int segment = std::min(static_cast<int>(scaled), flashes - 1);
  float s = scaled - static_cast<float>(segment);
  float shaped = s;
  if (ease == Ease::InFlash) shaped = s * s;
  if (ease == Ease::OutFlash) shaped = 1 - (1 - s) * (1 - s);
  if (ease == Ease::InOutFlash) shaped = InOutPower(s, 2);
  // Odd segments run backwards, so an odd count ends on 1 and an even count on 0.
  return segment % 2 == 0 ? shaped : 1 - shaped;
}

float CurveValue(Ease ease, float t, float amount) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // Gives 2^-10, not 0, at t = 0; the end point checks in EaseValue cover that gap, and the
      // one OutExpo has at t = 1.
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // The circular curves need t within 0 to 1, or the square root would get a negative number.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * (t - 1)) * ElasticWave(t - 1, amount, kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * ElasticWave(t, amount, kElasticPeriod) + 1;
    case Ease::InOutElastic: {
      // u runs from -1 to 1, twice as fast as t, so a period of 0.45 in u lasts 0.225 of the
      // duration.
      float u = 2 * t - 1;
      float wave = ElasticWave(u, amount, kElasticInOutPeriod);
      return u < 0 ? -0.5f * std::pow(2.0f, 10 * u) * wave : 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
    }
    case Ease::InBack:
      return t * t * ((amount + 1) * t - amount);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((amount + 1) * u + amount) + 1;
    }
    case Ease::InOutBack: {
      float s = amount * 1.525f;
      float u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return FlashValue(ease, t, amount);
  }
  // Reached only by a value without a case. kDefaultEase must have one itself, or this would
  // recurse without end.
  return CurveValue(kDefaultEase, t, amount);
}

bool IsFlash(Ease ease) { return ease >= Ease::Flash && ease <= Ease::InOutFlash; }

std::string Normalized(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

float DefaultEaseAmount(Ease ease) {
  // Relies on the three back curves being neighbours in the enum, as IsFlash does for the flashes.
  if (ease >= Ease::InBack && ease <= Ease::InOutBack) return kBackOvershoot;
  return 1;
}

float EaseValue(Ease ease, float t) { return EaseValue(ease, t, DefaultEaseAmount(ease)); }

float EaseValue(Ease ease, float t, float amount) {
  // The formulas count on this range; the back and elastic results may still leave 0 to 1.
  t = std::clamp(t, 0.0f, 1.0f);
  // Exact end points, whatever rounding the formulas do; flashes may end on either.
  if (!IsFlash(ease)) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
  }
  return CurveValue(ease, t, amount);
}

Ease EaseFromName(std::string_view name) {
  int id = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error == std::errc() && end == name.data() + name.size()) {
    // Zero selects the default without a warning, while other numbers outside 1 to 35 fall through
    // to it.
    if (id == 0) return kDefaultEase;
    if (id >= 1 && id <= static_cast<int>(kNames.size())) return static_cast<Ease>(id);
  } else {
    // Both sides are normalized, so "in-out_quad" finds "InOutQuad" at index 6 and returns 7.
    std::string wanted = Normalized(name);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (Normalized(kNames[i]) == wanted) return static_cast<Ease>(i + 1);
    }
  }
  Log::Warning("Unknown easing curve \"{0}\"; using {1}.", name, EaseName(kDefaultEase));
  return kDefaultEase;
}

std::string_view EaseName(Ease ease) {
  // A value of 0 wraps round to a huge index, so the one bounds check below catches it as well.
  auto index = static_cast<std::size_t>(ease) - 1;
  return index < kNames.size() ? kNames[index] : EaseName(kDefaultEase);
}

}  // namespace engine
