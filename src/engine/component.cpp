/*
 * Runs Awake at most once and the enable and disable hooks only when the active state changes,
 * skipping transforms.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
  if (listed_ || orderPending_) gameObject_->world().ForgetRunning(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || isTransform_) return;
  enabled_ = enabled;
  // Otherwise only the flag is stored and no hook runs.
  if (gameObject_->isLive() && gameObject_->activeInHierarchy() && !destroyed_) {
    SetActiveState(enabled);
  }
}

void Component::RunAwakeIfNeeded() {
  if (awoken_ || isTransform_) return;
  awoken_ = true;
  Awake();
}

void Component::SetActiveState(bool activeAndEnabled) {
  if (activeState_ == activeAndEnabled || isTransform_) return;
  // Stored before the hook runs, so an OnEnable that disables its own component re-enters here and
  // gets its OnDisable.
  activeState_ = activeAndEnabled;
  gameObject_->world().NoteRunningChanged(*this);
  if (activeAndEnabled) {
    OnEnable();
  } else {
    OnDisable();
  }
}

}  // namespace engine
