#include <SDL.h>
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "framework/temp_folder.h"

namespace {

// Headless runs go where no display exists (CI, servers): they must never start SDL.
TEST(HeadlessRunWithoutSdl, AWholeHeadlessRunNeverStartsSdl) {
  TempFolder save;
  app::CommandLine options;
  options.headless = true;
  options.frames = 30;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  {
    app::GameHost host(options);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.frames(), 30);
    EXPECT_FALSE(host.Report().ToJson().contains("draw_calls"));
  }
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
