#pragma once
// ViewGuardFeed: fills the renderer's view guard from the running game each frame: the player
// the follow camera keeps in sight (only while the picture is the follow camera's, so a focus
// shot on a facility fades nothing) and the blocks the HUD covers. It reads the game and
// changes nothing in it.

#include "render/view_guard.h"

namespace engine {
class Camera;
}

namespace app {

// The camera the guard is for, null when the level has no follow camera.
const engine::Camera* FillViewGuard(render::ViewGuard& guard);

}  // namespace app
