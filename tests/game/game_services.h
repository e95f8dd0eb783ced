#pragma once
// Every service slot of GF filled the way the game's root fills them, over a test's own world:
// the framework's services (the settings store in memory), the user data store, the ad
// component on the local ad network with its analytics log in a temporary folder, the built-in
// view, the canvas and the debugger settings. Game code takes every slot as present, so a test
// of a facility, a character or a form builds this instead of wiring slots one by one.
//
// The game's flow does not start: no procedure runs, and the root's per-frame update stays off
// (a test that wants ads to progress drives GF::AD itself).

#include <functional>
#include <memory>

#include "../framework/temp_folder.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"

namespace game_test {

class GameServices {
 public:
  using Registrations = std::function<void(engine::ComponentRegistry&)>;

  // The components data may name: the engine's and the game's.
  static void GameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
  }

  // A test that stands in for some of the game's classes gives its own registrations.
  explicit GameServices(engine::World& world, const Registrations& registrations = GameComponents) : world_(world) {
    if (!engine::World::Current()) engine::World::SetCurrent(&world);
    registrations(registry_);
    framework_ = std::make_unique<framework::Framework>(world, registry_);
    root_ = framework_->root()->AddComponent<game::GF>(*framework_, game::GF::Options{folder_.path(), {}});
    root_->SetEnabled(false);
    root_->FillSlots();
  }
  ~GameServices() {
    framework_->Shutdown();
    if (framework_->root()) world_.Destroy(framework_->root());
    world_.EndFrame();
    framework_.reset();
  }
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  framework::Framework& framework() { return *framework_; }
  const engine::ComponentRegistry& registry() const { return registry_; }

 private:
  engine::World& world_;
  TempFolder folder_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<framework::Framework> framework_;
  game::GF* root_ = nullptr;
};

}  // namespace game_test
