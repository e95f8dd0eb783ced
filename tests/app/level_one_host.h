#pragma once
// Level 1 run in-process the way `arena --headless` plays it, on a save folder the test owns:
// options for a fresh install, frames, the consent and start taps, the tutorial guide played
// through by the built-in player, what it leaves behind cleared away, and lookups of level
// objects.

#include <map>
#include <string_view>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/input_driver.h"
#include "consent_answer.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"
#include "game/world/entity_extension.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/unlockable_item.h"

namespace game_test {

// The frame time the scenario tests step, a phone's 60 frames a second.
inline constexpr float kDt = 1.0f / 60;

inline app::CommandLine LevelOneOptions(const TempFolder& save) {
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  return options;
}

inline void Frames(app::GameHost& host, int n) {
  for (int i = 0; i < n; ++i) host.Frame(kDt);
}

// Answers a first launch's consent screen and waits until the level is ready behind the menu.
inline bool WaitForLevel(app::GameHost& host) {
  if (!AnswerConsent(host)) return false;
  for (int i = 0; i < 600 && !(game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady); ++i) {
    Frames(host, 1);
  }
  return game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady;
}

// Answers a first launch's consent screen, waits for the level to be ready and the loading view
// to fade, then taps to play.
inline bool StartGame(app::GameHost& host) {
  if (!AnswerConsent(host)) return false;
  for (int i = 0; i < 600 && (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsAllReady ||
                              game::GF::IsPointerOverUIObject({270, 480}));
       ++i) {
    host.Frame(kDt);
  }
  host.world().input().PressPointer({270, 480});
  Frames(host, 1);
  host.world().input().ReleasePointer({270, 480});
  Frames(host, 5);
  return game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>() && game::LevelEntity::Instance &&
         game::LevelEntity::Instance->IsStart;
}

// The built-in player plays the first level's guide to its end as a person would, then lets go
// of the stick; what it bought and earned on the way stays, and the starter bonus stays
// offered. False when the guide is not done within ten game minutes.
inline bool PlayThroughGuide(app::GameHost& host) {
  app::Autoplay player(host.world(), host.inputDriver());
  const auto done = [] {
    const game::LevelEntity* level = game::LevelEntity::Instance;
    return level && level->Guide() && level->Guide()->guideAllFinished;
  };
  constexpr int kMostFrames = 10 * 60 * 60;
  for (int i = 0; i < kMostFrames && !done(); ++i) {
    player.Update();
    host.Frame(kDt);
  }
  // The ratings dialog the guide's end offers is answered too; the starter bonus offer that
  // follows is left for the test, so the level earns at its plain rates. The player stands
  // still meanwhile: the level is left as the guide's last step left it.
  host.inputDriver().HoldStick({0, 0});
  const auto ratingsAsked = [] {
    return game::UIExtension::IsLoadingUIForm(game::UIViews::RatingsDialog) ||
           game::UIExtension::HasUIForm(game::UIViews::RatingsDialog);
  };
  for (int i = 0; i < 120; ++i) {
    if (ratingsAsked()) player.Update();
    host.Frame(kDt);
  }
  host.inputDriver().HoldStick({0, 0});
  Frames(host, 1);
  return done();
}

// The people the guide left the player leading walk off the level, so the queue holds only
// what a test hands it.
inline void DismissFollowers(game::PlayerEntity& player) {
  const std::map<game::ActType, int> kinds = player.followerCounter();
  for (const auto& [kind, count] : kinds) {
    while (game::FollowerEntity* follower = player.PopFollower(kind)) game::EntityExtension::HideEntitySafe(follower);
  }
}

inline game::UnlockableItem* LevelItem(std::string_view path) {
  if (!game::LevelEntity::Instance) return nullptr;
  engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find(path);
  return go ? go->GetComponent<game::UnlockableItem>() : nullptr;
}

}  // namespace game_test
