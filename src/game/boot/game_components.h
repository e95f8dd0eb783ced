#pragma once
// The game's component classes that data names: entity logics, form logics and the level's
// objects, registered by their class names so that prefabs and tables can create them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
