/*
 * Tries one exact type after another, since any_cast converts nothing: an int reaches only the int
 * branch, and a type not listed, such as long, ends as an empty text.
 */
#include "game/ui/param_text.h"

#include <string_view>

#include "engine/format.h"

namespace game {

std::string ParamText(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* view = std::any_cast<std::string_view>(&value)) return std::string(*view);
  // A null pointer gives an empty text, as a string can't be built from it.
  if (const auto* chars = std::any_cast<const char*>(&value)) return *chars ? *chars : "";
  if (const auto* f = std::any_cast<float>(&value)) return engine::Format("{0}", *f);
  if (const auto* d = std::any_cast<double>(&value)) return engine::Format("{0}", *d);
  if (const auto* i = std::any_cast<int>(&value)) return engine::Format("{0}", *i);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  return {};
}

}  // namespace game
