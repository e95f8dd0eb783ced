#pragma once
// FacilityDoors: the swing doors of the facilities followers walk into (game rooms, dorms).
// A door opens by turning about its up axis to -openedAngle and closes by turning back to 0, a
// whole turn taking `fullTurnSeconds`. With a second (exit) door both take as long as the first
// door needs, the second starting `trailingDelay` later. Doors close kCloseDelay seconds after
// a follower that passed them has arrived, unless the follower sent through last still walks.
//
// It does not decide who passes or when the doors open: the facility does, and it keeps the
// doors and their settings in its own level data.

#include <functional>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game::FacilityDoors {

inline constexpr float kCloseDelay = 3;

// The door's local turn about its up axis in (-180, 180]: euler angles read back in [0, 360),
// so a door turned to -120 reads 240. 0 without a door.
float Angle(const engine::Transform* door);

// Turns `first` and `second` (either may be missing) to the local angle `toAngle`, both in the
// time `first` needs from where it stands.
void Turn(engine::Component& owner, engine::Transform* first, engine::Transform* second, float toAngle,
          float fullTurnSeconds, float trailingDelay = 0);

// kCloseDelay from now, unless `owner` is gone or `stillPassing()` holds, runs `close`.
void CloseUnlessPassing(engine::Component& owner, std::function<bool()> stillPassing, std::function<void()> close);

}  // namespace game::FacilityDoors
