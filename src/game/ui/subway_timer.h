#pragma once
// SubwayTimer: the HUD's subway countdown on the subway button. It counts 300 seconds of game
// time down from each HUD start and each return from the subway's mini-game, tells the subway
// entrance every second left (SubwayTimeListeners) and stores what is left under
// "Subway_Entrance_Time"; at the end the button reads "READY", pulsing. It opens nothing
// itself: the entrance opens when it hears 0.

#include <string_view>

#include "engine/object.h"
#include "engine/scheduler.h"
#include "engine/tween_handle.h"

namespace engine {
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class SubwayTimer {
 public:
  static constexpr std::string_view kPrefsKey = "Subway_Entrance_Time";
  static constexpr int kFullSeconds = 300;
  static constexpr std::string_view kReadyText = "READY";

  // The label the countdown writes; `owner` going away stops it.
  void Bind(engine::World& world, const engine::Object& owner, engine::ui::Text* label);
  // The first start of a HUD starts over from 300 seconds; later ones go on from the stored
  // value. The entrance hears where the count starts.
  void Begin();
  // Opened early: nothing left to count, the button reads "READY" at once.
  void Stop();
  // Back from the mini-game: the countdown starts over.
  void Restart();
  // Stops counting without touching the stored value (the HUD closes).
  void Halt();
  int secondsLeft() const { return count_; }
  bool IsCounting() const { return step_.IsPending(); }

 private:
  void Step();
  void ShowCount();
  void ShowReady();

  engine::World* world_ = nullptr;
  const engine::Object* owner_ = nullptr;
  engine::Ref<engine::ui::Text> label_;
  bool isSubwayTimerInit_ = false;
  int count_ = kFullSeconds;
  engine::DelayedCallHandle step_;
  engine::TweenHandle pulse_;
};

}  // namespace game
