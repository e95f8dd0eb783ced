#pragma once
// ParamText: the text form of a parameter-map value, for forms that show whatever a caller put
// in ("Title", "Content", a toast's "duration"). Texts are taken as they are, numbers and
// flags written the way the game prints them; an empty or unknown value gives "".

#include <any>
#include <string>

namespace game {

std::string ParamText(const std::any& value);

}  // namespace game
