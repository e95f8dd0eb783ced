#pragma once
// SdlWindow: the game's desktop window: portrait and resizable, with an OpenGL ES 3.0 context
// and vsync. Each frame the host pumps its events into engine::Input and presents what was
// drawn. It does not draw: that is the GLES backend's, in this window's context.

#include <memory>
#include <string>

#include "engine/input.h"
#include "platform/sdl/sdl_input_mapper.h"
#include "platform/sdl/window_signals.h"

struct SDL_Window;

namespace platform {

class SdlWindow {
 public:
  // Null, with an error line, when there is no display or no OpenGL ES 3.0.
  static std::unique_ptr<SdlWindow> Open(int width, int height, const std::string& title);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Applies every waiting event to the input and reports quit and background.
  WindowSignals PumpEvents(engine::Input& input);
  // Shows the frame drawn since the last call, waiting for the display's refresh.
  void Present();

  // The drawable size in pixels.
  int width() const;
  int height() const;

 private:
  SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

  SDL_Window* window_;
  void* context_;
  SdlInputMapper mapper_;
};

}  // namespace platform
