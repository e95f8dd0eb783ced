#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "framework/temp_folder.h"

namespace {

// The whole windowed program under Xvfb and Mesa's software renderer, as CI runs it.
TEST(ScreenshotSmoke, AWindowedRunUnderXvfbSavesTheLastFrameAtTheWindowSize) {
  const std::string xvfb = XVFB_RUN;
  if (xvfb.empty() || !std::filesystem::exists(xvfb)) GTEST_SKIP() << "xvfb-run is not installed";
  TempFolder folder;
  const std::filesystem::path shot = folder.path() / "shot.png";
  const std::filesystem::path report = folder.path() / "report.json";
  // The program lets SDL unload Mesa's driver before its leak check, so the driver's leaks at
  // exit could not be told from ours: the program's leaks are checked in its headless runs.
  const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + xvfb +
                              " -a -s '-screen 0 540x960x24' " + ARENA_PROGRAM +
                              " --frames 60 --window 360x640 --log-level error --screenshot " + shot.string() +
                              " --report " + report.string() + " --save-dir " + (folder.path() / "save").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
  EXPECT_EQ(width, 360);
  EXPECT_EQ(height, 640);
  int differing = 0;
  for (int i = 0; i < width * height; ++i) {
    for (int c = 0; c < 3; ++c) differing += pixels[i * 4 + c] != pixels[c] ? 1 : 0;
  }
  stbi_image_free(pixels);
  EXPECT_GT(differing, width * height / 20) << "the screenshot is nearly one flat colour";

  std::ifstream in(report);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.value("frames", 0), 60);
  EXPECT_GT(j.value("draw_calls", 0), 0);
}

}  // namespace
