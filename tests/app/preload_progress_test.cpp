#include <gtest/gtest.h>

#include "app/game_host.h"
#include "framework/framework.h"
#include "framework/load_events.h"
#include "framework/temp_folder.h"
#include "game/boot/builtin_view_component.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/preload_procedure.h"
#include "game/data/events/gf_event_args.h"

namespace {

// With no tables, config or dictionary on disk every load of the preload fails and it waits;
// the test then plays the fourteen completions in one at a time and watches the bar and the
// procedure. The content holds only the game scene, so the flow can go on to the menu.
class PreloadProgressTest : public ::testing::Test {
 protected:
  PreloadProgressTest() {
    app::CommandLine options;
    options.headless = true;
    options.saveDir = (folder.path() / "save").string();
    options.assetsDir = (folder.path() / "content").string();
    options.logLevel = engine::LogLevel::None;
    folder.Write("content/Scene/Game.json", R"({"name": "Game"})");
    host = std::make_unique<app::GameHost>(options);
    for (int i = 0; i < 10; ++i) Frame();
    preload = game::GF::Fsm->GetCurrentProcedure<game::PreloadProcedure>();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) host->Frame(1.0f / 20);
  }

  void Complete(const framework::UserData& who) {
    game::GF::Event->Fire(nullptr, framework::DataTableLoadedEventArgs::Create("T", "", "", who));
  }

  TempFolder folder;
  std::unique_ptr<app::GameHost> host;
  game::PreloadProcedure* preload = nullptr;
};

TEST_F(PreloadProgressTest, EachOfTheFourteenLoadsMovesTheBarOneStep) {
  ASSERT_NE(preload, nullptr) << "missing content keeps the preload waiting";
  EXPECT_EQ(preload->totalProgress(), 14);
  EXPECT_EQ(preload->loadedProgress(), 0);
  EXPECT_FLOAT_EQ(game::GF::BuiltinView->progressFill(), 0);

  int resourcesAnnounced = 0;
  game::GF::Event->Subscribe<game::GFEventArgs>([&](const void*, const game::GFEventArgs&) { ++resourcesAnnounced; });
  for (int k = 1; k <= 14; ++k) {
    Complete(preload);
    Frame(20);  // a step of the bar takes at most a second
    EXPECT_EQ(preload->loadedProgress(), k);
    EXPECT_NEAR(game::GF::BuiltinView->progressFill(), k / 14.0f, 1e-4) << "after load " << k;
    EXPECT_EQ(resourcesAnnounced, k == 14 ? 1 : 0);
  }
}

TEST_F(PreloadProgressTest, ALateCompletionOfAnotherLoaderIsNotCounted) {
  ASSERT_NE(preload, nullptr);
  int stranger = 0;
  Complete(&stranger);
  Frame();
  EXPECT_EQ(preload->loadedProgress(), 0);
}

}  // namespace
