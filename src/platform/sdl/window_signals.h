#pragma once
// WindowSignals: what a window tells its host beyond the player's input: that the player asked
// to quit, or that the app went to the background. The host decides what each means; the
// window only reports.

namespace platform {

struct WindowSignals {
  bool quit = false;
  bool background = false;
};

}  // namespace platform
