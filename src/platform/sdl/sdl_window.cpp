/*
 * Opens the window in a fixed order: hint, video system, GL attributes, window, context. Each
 * failure undoes the steps that had succeeded and returns null, so a caller gets either a complete
 * window or none. While it lives, the host pumps events through the mapper and presents frames,
 * and the destructor takes the pieces down in reverse order.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include "engine/log.h"

namespace platform {

namespace {

// SDL reads these attributes when it creates the window and context, so they must be set before
// SDL_CreateWindow.
void RequestGles3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title) {
  // Desktop Mesa offers ES contexts through EGL more reliably than through GLX.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error("Could not open the video system: {0}", std::string(SDL_GetError()));
    return nullptr;
  }
  RequestGles3();
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window) {
    engine::Log::Error("Could not open a {0}x{1} window: {2}", width, height, std::string(SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    // The error text is copied before the cleanup, whose SDL calls may overwrite it.
    engine::Log::Error("Could not create an OpenGL ES 3.0 context: {0}", std::string(SDL_GetError()));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
  // this one. A refusal is only logged, as the game can run without vsync.
  if (SDL_GL_SetSwapInterval(1) != 0) engine::Log::Warning("No vsync: {0}", std::string(SDL_GetError()));
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowSignals SdlWindow::PumpEvents(engine::Input& input) {
  WindowSignals signals;
  SDL_Event event;
  while (SDL_PollEvent(&event)) mapper_.Apply(event, input, signals);
  return signals;
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

int SdlWindow::width() const {
  int w = 0;
  // SDL accepts null for the dimension that is not wanted.
  SDL_GL_GetDrawableSize(window_, &w, nullptr);
  return w;
}

int SdlWindow::height() const {
  int h = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &h);
  return h;
}

}  // namespace platform
