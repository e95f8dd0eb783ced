#pragma once
// SdlInputMapper: turns SDL events into engine::Input, one event at a time. The mouse and the
// first finger down are one pointer, in pixels from the top-left of the window; Escape and the
// Android back key are the back key; a resize updates the screen size. It reads events only:
// pumping them is the window's, so tests can feed it events without a window.

#include <cstdint>
#include <optional>

#include "engine/input.h"
#include "platform/sdl/window_signals.h"

union SDL_Event;

namespace platform {

class SdlInputMapper {
 public:
  void Apply(const SDL_Event& event, engine::Input& input, WindowSignals& signals);

 private:
  void ApplyFinger(const SDL_Event& event, engine::Input& input);

  // The finger that owns the pointer while it is down; later fingers are ignored, as the game
  // reads one touch.
  std::optional<std::int64_t> finger_;
};

}  // namespace platform
