#pragma once
// The base of tests that draw straight into a real window: it opens the window and the GLES
// backend, or skips the test where there is no display to open one on, and reads drawn frames
// back for the tests to look at.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/sdl/gles_backend.h"
#include "platform/sdl/sdl_window.h"
#include "render/draw_list.h"
#include "render/image.h"
#include "render/ui_draw_list.h"

class GlesWindowTest : public ::testing::Test {
 protected:
  // Skips the test (check IsSkipped() after it) when no window of exactly this size can be had.
  void OpenWindow(int width, int height, const char* title) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    window = platform::SdlWindow::Open(width, height, title);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 window on this display";
    if (window->width() != width || window->height() != height) GTEST_SKIP() << "window size not granted";
    backend = std::make_unique<platform::GlesBackend>();
    ASSERT_TRUE(backend->ready());
    width_ = width;
    height_ = height;
  }
  // Draws one frame of `scene` with `ui` over it (when given), reads it back, then presents it.
  render::Image DrawFrame(const render::DrawList& scene, const render::UiDrawList* ui = nullptr) {
    backend->SetUiPass(ui);
    backend->BeginFrame(width_, height_);
    backend->Draw(scene);
    backend->EndFrame();
    return ReadFrame();
  }
  // Reads back the frame drawn so far, then presents it: after that the back buffer is gone.
  render::Image ReadFrame() {
    render::Image image;
    EXPECT_TRUE(backend->ReadPixels(image));
    window->Present();
    return image;
  }
  static const std::uint8_t* Pixel(const render::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  }
  void TearDown() override {
    backend.reset();
    window.reset();
  }

  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::GlesBackend> backend;

 private:
  int width_ = 0;
  int height_ = 0;
};
