#pragma once
// BonusBanner: one of the HUD's timed bonus offers at the screen's left edge: the banner, its
// moving part with the ad button, the offer's own countdown ("KeepTimeText", the starter offer
// has one) and the view of the running bonus ("TimerView" with "TimerView/TimerText"). It slides
// the offer in and out and writes its labels.
//
// It decides nothing: the HUD says when an offer shows, what it counts and what a tap buys.

#include <functional>
#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
class RectTransform;
class World;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BonusBanner {
 public:
  static constexpr float kShowSeconds = 0.75f;
  static constexpr float kHideSeconds = 0.5f;
  // The moving part rests this far past the left edge, so its rounded end tucks under it.
  static constexpr float kRestX = -30;

  // "mm:ss" of whole minutes and seconds; no time left reads "00:00".
  static std::string TimeText(int seconds);

  void Bind(engine::GameObject* banner, engine::RectTransform* moving);

  // Slides in from beyond the left edge; `onStart` runs as the move begins, when the banner shows.
  void Show(engine::World& world, std::function<void()> onStart);
  // Slides out beyond the left edge, then the banner hides and `onHidden` runs.
  void Hide(engine::World& world, std::function<void()> onHidden);
  // Gone at once, without a move (the HUD opening or closing).
  void HideAtOnce(engine::World& world);
  // Shown, or on its way in.
  bool IsShowing() const;

  void SetButtonEnabled(bool enabled);
  void ShowTimerView(bool show);
  void SetTimerText(const std::string& text);
  void ShowKeepTime(bool show);
  void SetKeepTimeText(const std::string& text);

  engine::GameObject* banner() const { return banner_.get(); }
  engine::ui::Text* timerText() const { return timerText_.get(); }
  engine::ui::Text* keepTimeText() const { return keepTimeText_.get(); }
  engine::ui::Button* button() const { return button_.get(); }

 private:
  float HiddenX() const;

  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::RectTransform> moving_;
  engine::Ref<engine::ui::Button> button_;
  engine::Ref<engine::GameObject> timerView_;
  engine::Ref<engine::ui::Text> timerText_;
  engine::Ref<engine::ui::Text> keepTimeText_;
};

}  // namespace game
