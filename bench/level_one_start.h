#pragma once
// Level 1 from a fresh install brought to where a measurement of the running game starts: the
// consent and start taps, then the tutorial guide played to its end by the built-in player, as a new player
// plays it. All of it runs before the timed loop; what the guide bought and earned stays.
// It measures nothing itself.

#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/input_driver.h"
#include "consent_answer.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"

namespace bench {

inline constexpr float kStartDt = 1.0f / 60;

// Answers the consent screen, waits for the level to be ready and the loading view to fade,
// then taps to play.
inline void StartGame(app::GameHost& host) {
  game_test::AnswerConsent(host);
  for (int i = 0; i < 600 && (!game::LevelEntity::Instance || !game::LevelEntity::Instance->IsAllReady ||
                              game::GF::IsPointerOverUIObject({270, 480}));
       ++i) {
    host.Frame(kStartDt);
  }
  host.world().input().PressPointer({270, 480});
  host.Frame(kStartDt);
  host.world().input().ReleasePointer({270, 480});
  for (int i = 0; i < 5; ++i) host.Frame(kStartDt);
}

// The built-in player plays the guide to its end (at most ten game minutes) and answers the
// dialog its end offers, then lets go of the stick. False when the guide is not done.
inline bool PlayThroughGuide(app::GameHost& host) {
  app::Autoplay player(host.world(), host.inputDriver());
  const auto done = [] {
    const game::LevelEntity* level = game::LevelEntity::Instance;
    return level && level->Guide() && level->Guide()->guideAllFinished;
  };
  constexpr int kMostFrames = 10 * 60 * 60;
  constexpr int kAnswerFrames = 120;
  for (int i = 0; i < kMostFrames && !done(); ++i) {
    player.Update();
    host.Frame(kStartDt);
  }
  for (int i = 0; i < kAnswerFrames; ++i) {
    player.Update();
    host.Frame(kStartDt);
  }
  host.inputDriver().HoldStick({0, 0});
  host.Frame(kStartDt);
  return done();
}

}  // namespace bench
