/*
 * Wraps the framework's float parser: a refused text is logged with the value used instead, and
 * the caller gets fallback.
 */
#include "game/util/parse_float.h"

#include "engine/log.h"
#include "framework/text_values.h"

namespace game::Valuer {

float ParseFloat(std::string_view text, float fallback) {
  float value = 0;
  if (framework::TryParseFloat(text, value)) return value;
  engine::Log::Warning("Can not parse '{0}' as a number; using {1}.", text, fallback);
  return fallback;
}

}  // namespace game::Valuer
