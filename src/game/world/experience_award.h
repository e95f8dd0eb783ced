#pragma once
// ExperienceAward: hands the open HUD the experience a facility or a purchase earns, as dots
// flying from where it was earned into the experience bar.
//
// It keeps no experience of its own: without an open HUD nothing is earned, the way a HUD that
// is not shown has no bar to fill. The amounts are the callers' (the config values they name).

#include <cstddef>

#include "engine/math.h"
#include "game/world/level_hud.h"

namespace game::ExperienceAward {

// `showCount` dots worth `realCount` experience from a point of the HUD's canvas (world space
// of the UI), with the facilities' usual timing.
void FromHud(const engine::Vector3& hudPos, int showCount, int realCount);
// The same from row `index` of a HUD panel (the panel's list itself when it has fewer rows);
// nothing without the list.
void FromHudRow(LevelHud::Panel panel, std::size_t index, int showCount, int realCount);
// The same from a point of the level, seen through the main camera.
void FromWorld(const engine::Vector3& worldPos, int showCount, int realCount);
// The same from a point of the screen given as fractions of its size from the bottom left.
void FromViewport(const engine::Vector2& viewport, int showCount, int realCount);
// One follower put into a room or dorm: "Exp_PutPeople" from where the follower stands.
void PutPeople(const engine::Vector3& followerPos);

}  // namespace game::ExperienceAward
