/*
 * Keeps a clock that wraps around one sweep and its rest, and derives the streak's progress from
 * it.
 */
#include "engine/ui/ui_shiny.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine::ui {

bool UIShiny::sweeping() const { return duration > 0 && elapsed_ < duration; }

float UIShiny::location() const { return sweeping() ? elapsed_ / duration : 0.0f; }

void UIShiny::Update() {
  const float cycle = std::max(duration, 0.0f) + std::max(interval, 0.0f);
  // Also keeps fmod from dividing by zero.
  if (cycle <= 0) return;
  // With duration 1 and interval 3, 3.9 plus 0.2 wraps to 0.1.
  elapsed_ = std::fmod(elapsed_ + world().time().unscaledDeltaTime, cycle);
}

void UIShiny::Reflect(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("interval", interval);
  v.Field("width", width);
  v.Field("brightness", brightness);
}

}  // namespace engine::ui
