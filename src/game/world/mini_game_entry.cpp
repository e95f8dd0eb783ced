/*
 * Takes the player out of play around a mini-game and brings him back. Both ways end in a delayed
 * placing at the exit point, and the player is looked up again when the delay is over, since the
 * level may have changed by then.
 */
#include "game/world/mini_game_entry.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/characters/player_entity.h"
#include "game/minigames/mini_game_switcher.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"

namespace game {

namespace {

void PlacePlayerAtExit(const engine::Ref<engine::Transform>& exitPoint) {
  PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
  const engine::Transform* at = exitPoint.get();
  if (!player || !at) return;
  player->transform().SetPosition(at->position());
  player->transform().SetRotation(at->rotation());
}

}  // namespace

void MiniGameEntry::SwitchToMiniGame(std::string_view name) {
  MiniGameSwitcher* switcher = MiniGameSwitcher::Instance();
  if (switcher && !switcher->busy()) {
    switcher->SwitchToMiniGame(name);
    return;
  }
  // No way into the mini-game now: the player must not stand there without input.
  engine::Log::Warning("No mini-game switcher takes '{0}' now; the player comes back at once.", std::string(name));
  // Runs the return that normally follows a mini-game, so the entrance isn't left waiting for one
  // that never started.
  if (LevelHud* hud = LevelHud::Open()) hud->ReturnBackFromSubway();
}

engine::DelayedCallHandle MiniGameEntry::HoldPlayer(engine::World& world, const engine::Object& owner,
                                                    engine::Ref<engine::Transform> exitPoint) {
  if (PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr) {
    player->ShowPet(false);
    player->SetCtrlable(false);
  }
  return world.scheduler().DelayedCall(
      kPlaceAfterEnterSeconds, [exitPoint] { PlacePlayerAtExit(exitPoint); }, &owner, true);
}

void MiniGameEntry::ReleasePlayer(engine::World& world, const engine::Object& owner,
                                  engine::Ref<engine::Transform> exitPoint) {
  world.scheduler().DelayedCall(
      kReleaseAfterReturnSeconds,
      [exitPoint] {
        // Placing comes first, so the pet shows and input returns with the player already at the
        // exit.
        PlacePlayerAtExit(exitPoint);
        PlayerEntity* player = LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
        if (!player) return;
        player->ShowPet(true);
        // A player exists only when Instance does, so it needs no second test. Before the game has
        // started, input stays off.
        if (LevelEntity::Instance->IsStart) player->SetCtrlable(true);
      },
      &owner, true);
}

}  // namespace game
