#include "app/runner_autoplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/input_driver.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/minigames/runner/door_zone_script.h"
#include "game/minigames/runner/main_game_controller.h"
#include "game/minigames/runner/my_player_control.h"

namespace app {

namespace {

namespace runner = game::MiniGame_RunnerGame;

// Where the finger swipes along, as fractions of the screen, and how long a swipe takes.
constexpr float kSwipeRow = 0.75f;
constexpr float kSwipeSeconds = 0.15f;
// The middle of a road half, and how near the runner must be to it to stop steering.
constexpr float kHalfMiddle = runner::PLATFORM_WIDTH / 4;
constexpr float kCloseEnough = 0.6f;

// The nearest pair of gates still ahead that has not been passed.
runner::DoorZoneScript* NextGate(const runner::MainGameController& game, float runnerZ) {
  engine::GameObject* zones = game.mapTrans ? game.mapTrans->gameObject().Find("Zones") : nullptr;
  if (!zones) return nullptr;
  runner::DoorZoneScript* next = nullptr;
  for (runner::DoorZoneScript* gate : zones->GetComponentsInChildren<runner::DoorZoneScript>()) {
    float z = gate->transform().position().z;
    bool open = gate->leftCollider && gate->leftCollider->enabled();
    if (!open || z < runnerZ) continue;
    if (!next || z < next->transform().position().z) next = gate;
  }
  return next;
}

}  // namespace

bool RunnerAutoplay::Play(InputDriver& driver) {
  runner::MainGameController* game = runner::MainGameController::Instance;
  runner::MyPlayerControl* control = game ? game->myPlayerControl.get() : nullptr;
  if (!control) {
    started_ = false;
    return false;
  }
  if (driver.busy() || control->finished()) return true;
  if (!control->isGameBegin) {
    if (!started_) driver.TapFraction({0.5f, kSwipeRow});
    started_ = true;
    return true;
  }
  engine::Vector3 at = control->transform().position();
  runner::DoorZoneScript* gate = NextGate(*game, at.z);
  if (!gate) return true;
  int count = control->peopleCount;
  auto left = gate->left();
  auto right = gate->right();
  bool goLeft = runner::ApplyGate(left.type, left.number, count).count >=
                runner::ApplyGate(right.type, right.number, count).count;
  float target = std::clamp(goLeft ? -kHalfMiddle : kHalfMiddle, -control->roadClamp(), control->roadClamp());
  float dx = target - at.x;
  if (std::abs(dx) < kCloseEnough) return true;
  float swipe = dx / runner::PLATFORM_WIDTH;
  float from = std::clamp(0.5f - swipe / 2, 0.0f, 1.0f);
  driver.SwipeFraction({from, kSwipeRow}, {std::clamp(from + swipe, 0.0f, 1.0f), kSwipeRow}, kSwipeSeconds);
  return true;
}

}  // namespace app
