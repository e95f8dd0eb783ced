/*
 * Shows one message and closes itself, in two stages. OnInit finds the label and makes sure it has
 * a layout element; OnOpen starts the fade, sets the text and puts off the rest to the end of the
 * frame, when FitAndStartTimer can measure the label, cap its width and start the closing clock.
 * The fade and the clock both target the form, so the base class's OnClose kills them.
 */
#include "game/ui/toast_tips.h"

#include <algorithm>

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/ui/ui_extension.h"

namespace game {

void ToastTips::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  toastText_ = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  if (engine::ui::Text* label = toastText_.get()) {
    engine::ui::LayoutElement* element = label->gameObject().GetComponent<engine::ui::LayoutElement>();
    toastEle_ = element ? element : label->gameObject().AddComponent<engine::ui::LayoutElement>();
  }
  duration_ = kDefaultDuration;
}

void ToastTips::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  DoFadeAnim(0, 1, kOpenFadeSeconds, {});
  // While disabled, the element cannot impose a preferredWidth left from an earlier opening, so
  // the text is measured at its own width.
  if (engine::ui::LayoutElement* element = toastEle_.get()) element->SetEnabled(false);
  const std::string* content = UIParms().Find(Params::Content);
  if (!content) {
    GF::UI->CloseUIForm(uiForm());
    return;
  }
  if (const float* given = UIParms().Find(Params::Duration)) duration_ = *given;
  if (engine::ui::Text* label = toastText_.get()) label->SetText(*content);
  // The label has its natural width only once this frame's layout has run.
  world().scheduler().CallAtEndOfFrame([this] { FitAndStartTimer(); }, this);
}

void ToastTips::FitAndStartTimer() {
  if (!available()) return;  // closed within the frame it opened
  engine::ui::Text* label = toastText_.get();
  engine::ui::LayoutElement* element = toastEle_.get();
  if (label && element) {
    element->SetEnabled(true);
    engine::RectTransform* rect = label->rectTransform();
    // A 320-wide label stays 320, and an 800-wide one is held at 500 and wraps.
    element->preferredWidth = std::min(maxWidth, rect ? rect->rect().width : maxWidth);
  }
  // The tween serves as a clock: it moves this shared number from 0 to duration_ over duration_
  // seconds, and only its completion matters.
  auto elapsed = std::make_shared<float>(0.0f);
  world()
      .tweens()
      .To([elapsed] { return *elapsed; }, [elapsed](float t) { *elapsed = t; }, duration_, duration_)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(*this)
      .OnComplete([this] { UIExtension::HideUIForm(*this); });
}

}  // namespace game
