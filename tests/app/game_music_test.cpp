/*
 * Plays twenty headless frames of the whole game, once with the player's music on and once muted,
 * and searches the captured log for a single looping request of the calm track at volume 1 or 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_host.h"
#include "framework/log_capture.h"
#include "framework/temp_folder.h"

namespace {

// The music loop a whole run plays, seen through the headless run's logged sound requests.
TEST(GameMusic, StartsOnceInTheMusicGroupAfterThePlayersSoundSettings) {
  struct Case {
    bool muted;
    const char* volume;
  };
  for (const Case& c : {Case{false, "at volume 1, looping"}, Case{true, "at volume 0, looping"}}) {
    TempFolder save;
    app::CommandLine options;
    options.headless = true;
    options.frames = 20;
    options.saveDir = save.path().string();
    options.logLevel = engine::LogLevel::Debug;
    // The stored value is the mute flag, not an on switch: true must give volume 0.
    options.settings.push_back({"Music", c.muted});
    LogCapture log;
    {
      app::GameHost host(options);
      ASSERT_EQ(host.Run(), 0);
    }
    auto plays = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
      // Matching the file name alone also counts a second start made in another group.
      return line.second.find("music_calm.wav") != std::string::npos;
    });
    EXPECT_EQ(plays, 1) << "muted " << c.muted;
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Debug,
                                  {"play 'Assets/MainGame/Audio/music_calm.wav' in group 'Music'", c.volume}))
        << "muted " << c.muted << ": a muted player's music starts silent";
  }
}

}  // namespace
