/*
 * Draws the ad overlay to pixels and checks a few of them, along with which close button is
 * active. SetUp brings the local network to the point where its banner is on display and hands it
 * to the overlay. The tests then move the network's clock by hand with Advance instead of waiting.
 * Render takes the result through a world step and the UI draw list to an image read back from the
 * window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/ads/ad_overlay_view.h"
#include "game/ads/local_mediation/local_ad_network.h"
#include "gles_window_test.h"
#include "platform/sdl/png_file.h"
#include "render/draw_list.h"
#include "render/image.h"
#include "render/ui_draw_list_builder.h"

namespace {

// The local ad network's card drawn into a real window, over a blue world, in a portrait phone
// window. Each picture is also saved (in the test's temporary folder) to look at.
class AdOverlayRenderTest : public GlesWindowTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    OpenWindow(kWidth, kHeight, "ad overlay");
    // A skip or fatal failure inside OpenWindow returns from that function alone, so SetUp has to
    // look for it before going on without a window.
    if (IsSkipped() || HasFatalFailure()) return;
    world.input().screenSize = {kWidth, kHeight};
    overlay = world.CreateGameObject("Root", nullptr, true)->AddComponent<game::AdOverlayView>();
    network->Init("test");
    network->LoadRewardedVideo();
    network->LoadBanner();
    network->DisplayBanner();
    network->Advance(0.5f);
    overlay->Show(network);
  }

  render::Image Render(const std::string& name) {
    // The step comes first so that the draw list is built from the world as this frame's update
    // leaves it.
    world.Step(1.0f / 60);
    builder.Build(world, ui);
    render::DrawList background;
    background.clearColor = {0.2f, 0.4f, 0.9f, 1};
    render::Image image = DrawFrame(background, &ui);
    std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
    EXPECT_TRUE(platform::WritePng(image, path));
    std::cout << "ad overlay picture: " << path << "\n";
    return image;
  }
  static bool IsWhite(const std::uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
  static bool IsDark(const std::uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 60; }

  engine::World world;
  std::shared_ptr<game::LocalAdNetwork> network = std::make_shared<game::LocalAdNetwork>();
  game::AdOverlayView* overlay = nullptr;
  render::UiDrawListBuilder builder;
  render::UiDrawList ui;
};

TEST_F(AdOverlayRenderTest, TheBannerIsAWhiteStripAtTheBottomOverTheGame) {
  render::Image image = Render("ad_banner.png");
  ASSERT_EQ(image.width, kWidth);
  EXPECT_TRUE(IsWhite(Pixel(image, 400, kHeight - 20)));
  // Eighty pixels higher the strip has ended, so the banner is less than 100 pixels tall here.
  EXPECT_FALSE(IsWhite(Pixel(image, 400, kHeight - 100)));
}

TEST_F(AdOverlayRenderTest, ARunningRewardedAdCoversTheScreenWithItsCard) {
  network->ShowRewardedVideo();
  network->Advance(2.0f);
  render::Image image = Render("ad_rewarded_running.png");
  ASSERT_EQ(image.width, kWidth);
  EXPECT_TRUE(IsDark(Pixel(image, 10, 10)));
  EXPECT_TRUE(IsDark(Pixel(image, 10, kHeight - 10))) << "the backdrop covers the banner";
  // The card's white margin beside its coloured middle, a little above the screen's centre.
  EXPECT_TRUE(IsWhite(Pixel(image, 66, 451)));
  EXPECT_TRUE(overlay->layout().closeSmall->activeInHierarchy());

  // This brings the ad to 2 + 3.5 = 5.5 seconds, by when the full close button has replaced the
  // small one. Render steps the world before the layout is read.
  network->Advance(3.5f);
  image = Render("ad_rewarded_finished.png");
  EXPECT_TRUE(overlay->layout().closeFull->activeInHierarchy());
  EXPECT_FALSE(overlay->layout().closeSmall->activeInHierarchy());
}

}  // namespace
