#pragma once
// The base of tests that draw straight into a real window: it opens the window and the GLES
// backend, or skips the test where there is no display to open one on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/gles_backend.h"
#include "platform/sdl/sdl_window.h"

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
  }
  void TearDown() override {
    backend.reset();
    window.reset();
  }

  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::GlesBackend> backend;
};
