/*
 * Slides an offer's moving part between a hidden spot left of the screen and its resting place,
 * and switches the banner object on and off around those moves. Bind must come first, as it
 * resolves the references the other methods test before use. Show and Hide put their tweens on the
 * same target, so a new move kills the one under way, and IsShowing asks the tween manager about
 * that target too.
 */
#include "game/ui/bonus_banner.h"

#include <algorithm>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace game {

namespace {

constexpr int kSecondsPerMinute = 60;

// A missing child or component gives a null reference, so the setters below simply skip a view the
// layout leaves out.
template <class T>
engine::Ref<T> ChildComponent(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return engine::Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
  if (label && label->text != text) label->SetText(text);
}

}  // namespace

// Negative time counts as zero. 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05";
// minutes do not roll over into hours, and 3600 reads "60:00".
std::string BonusBanner::TimeText(int seconds) {
  int left = std::max(seconds, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", left / kSecondsPerMinute, left % kSecondsPerMinute);
  return text;
}

void BonusBanner::Bind(engine::GameObject* banner, engine::RectTransform* moving) {
  banner_ = engine::Ref<engine::GameObject>(banner);
  moving_ = engine::Ref<engine::RectTransform>(moving);
  // Returning here skips the lookup of the button and the labels.
  if (!banner || !moving) {
    engine::Log::Error("BonusBanner: the layout has no banner or no moving part; the offer stays hidden.");
    return;
  }
  engine::GameObject& part = moving->gameObject();
  button_ = engine::Ref<engine::ui::Button>(part.GetComponent<engine::ui::Button>());
  engine::GameObject* timerView = part.Find("TimerView");
  timerView_ = engine::Ref<engine::GameObject>(timerView);
  timerText_ = ChildComponent<engine::ui::Text>(part, "TimerView/TimerText");
  keepTimeText_ = ChildComponent<engine::ui::Text>(part, "KeepTimeText");
}

float BonusBanner::HiddenX() const { return moving_ ? -moving_->rect().width : 0; }

void BonusBanner::Show(engine::World& world, std::function<void()> onStart) {
  engine::RectTransform* moving = moving_.get();
  engine::GameObject* banner = banner_.get();
  if (!moving || !banner) return;
  // An unfinished Hide would go on pulling the part out and switch the banner off at its end.
  world.tweens().Kill(*moving);
  moving->SetAnchoredPosition({HiddenX(), moving->anchoredPosition().y});
  engine::Ref<engine::GameObject> shown(banner);
  world.tweens()
      .AnchorPosX(*moving, kRestX, kShowSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(*moving)
      .OnStart([shown, onStart = std::move(onStart)] {
        // The banner may be gone by the time the tween starts; onStart is then skipped as well.
        if (!shown) return;
        shown->SetActive(true);
        if (onStart) onStart();
      });
}

void BonusBanner::Hide(engine::World& world, std::function<void()> onHidden) {
  engine::RectTransform* moving = moving_.get();
  if (!moving) return;
  // The new slide begins wherever the part stands, so a Show cut short turns back without a jump.
  world.tweens().Kill(*moving);
  engine::Ref<engine::GameObject> hidden(banner_.get());
  world.tweens()
      .AnchorPosX(*moving, HiddenX(), kHideSeconds)
      .SetEase(engine::Ease::Linear)
      .SetTarget(*moving)
      .OnComplete([hidden, onHidden = std::move(onHidden)] {
        if (hidden) hidden->SetActive(false);
        if (onHidden) onHidden();
      });
}

void BonusBanner::HideAtOnce(engine::World& world) {
  if (engine::RectTransform* moving = moving_.get()) {
    world.tweens().Kill(*moving);
    moving->SetAnchoredPosition({HiddenX(), moving->anchoredPosition().y});
  }
  if (engine::GameObject* banner = banner_.get()) banner->SetActive(false);
}

bool BonusBanner::IsShowing() const {
  const engine::GameObject* banner = banner_.get();
  const engine::RectTransform* moving = moving_.get();
  if (!banner || !moving) return false;
  // Between Show and the start of its tween the banner is still inactive, and only the tween tells
  // that it is coming. The banner stays active while Hide slides it out, so that counts as showing
  // too.
  return banner->activeSelf() || moving->gameObject().world().tweens().IsTweening(*moving);
}

// The button is switched off rather than greyed: a running bonus keeps its banner bright.
void BonusBanner::SetButtonEnabled(bool enabled) {
  if (engine::ui::Button* button = button_.get()) button->SetEnabled(enabled);
}

void BonusBanner::ShowTimerView(bool show) {
  if (engine::GameObject* view = timerView_.get()) view->SetActive(show);
}

void BonusBanner::SetTimerText(const std::string& text) { SetLabel(timerText_.get(), text); }

void BonusBanner::ShowKeepTime(bool show) {
  if (engine::ui::Text* label = keepTimeText_.get()) label->gameObject().SetActive(show);
}

void BonusBanner::SetKeepTimeText(const std::string& text) { SetLabel(keepTimeText_.get(), text); }

}  // namespace game
