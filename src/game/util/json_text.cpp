#include "game/util/json_text.h"

#include "engine/log.h"

namespace game::Json {

std::optional<nlohmann::json> ToObject(std::string_view text, std::string_view what) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // a syntax fault, or a number beyond a double
    engine::Log::Error("Can not parse {0}: {1}", what, error.what());
    return std::nullopt;
  }
}

}  // namespace game::Json
