/*
 * Hands each script step to the input driver once its time has come, moving an index forward so
 * that none runs twice. The steps must already be sorted by time, because the loop stops at the
 * first one still ahead. Entering a mini-game goes to the scene switcher instead of the driver.
 */
#include "app/script_player.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/minigames/mini_game_switcher.h"

namespace app {

namespace {

// Joins several lambdas into one callable, so std::visit picks the one matching the action's type.
// An action type without a lambda fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void ScriptPlayer::Perform(const ScriptAction& action) {
  std::visit(Overloaded{
                 [&](const HoldStick& a) { driver_.HoldStick(a.direction); },
                 [&](const WalkTo& a) { driver_.WalkTo(a.objectName); },
                 [&](const TapAt& a) { driver_.TapFraction(a.screenFraction); },
                 [&](const ClickButton& a) { driver_.Click(a.buttonId); },
                 [&](const PressBack&) { driver_.PressBack(); },
                 [&](const SwipeAcross& a) { driver_.SwipeFraction(a.from, a.to, a.seconds); },
                 [&](const EnterMiniGame& a) {
                   if (game::MiniGameSwitcher* switcher = game::MiniGameSwitcher::Instance()) {
                     switcher->SwitchToMiniGame(a.sceneName);
                   } else {
                     engine::Log::Error("Script: no mini-game switcher to enter '{0}'.", a.sceneName);
                   }
                 },
             },
             action);
}

void ScriptPlayer::Update(double unscaledTime) {
  // A hair of slack so a step at 1.0 s runs on the frame that starts at 1.0 s despite float
  // accumulation of the frame times.
  while (next_ < steps_.size() && steps_[next_].at <= unscaledTime + 1e-6) Perform(steps_[next_++].action);
}

}  // namespace app
