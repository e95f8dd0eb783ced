#pragma once
// How the root connects the ad component to the running game: the hooks that reach the level's
// guide, the built-in view, the toast, the dictionary, the event pool and the config file
// through GF's slots, and the overlay that draws the local ad network's ads. Nothing here
// decides about ads.

namespace engine {
class GameObject;
}

namespace game {

class ADComponent;
struct AdGameHooks;

AdGameHooks GameAdHooks();
// Adds the ad overlay to `root` and points it at the component's ad network, when its helper
// has one (a helper on another SDK draws its ads itself).
void AddAdOverlay(engine::GameObject& root, const ADComponent& ad);

}  // namespace game
