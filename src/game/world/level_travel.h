#pragma once
// LevelTravel: how a level asks the game's flow to walk on to the next map or back to the
// previous one. The game procedure answers while a level is played; before and after there is
// no one to ask, and a request only says so in the log. It moves no player and fades nothing:
// the level-change area does that first.

#include <functional>

namespace game {

class LevelTravel {
 public:
  using Handler = std::function<void(bool isNext)>;

  static void SetHandler(Handler handler);
  static void ClearHandler();
  // Walks on (`isNext`) or back; false when no one answered.
  static bool EnterNextLevel(bool isNext);

 private:
  static Handler& Current();
};

}  // namespace game
