#pragma once
// DialogButtonIds: the button ids several dialogs share (closing, rating). Only names; each
// dialog decides what its buttons do.

#include <string_view>

namespace game::DialogButtonIds {

inline constexpr std::string_view kClose = "CLOSE";
inline constexpr std::string_view kRate = "RATE";

}  // namespace game::DialogButtonIds
