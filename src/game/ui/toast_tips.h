#pragma once
// ToastTips: a short message that fades in over everything, stays `duration` seconds of real
// time and closes itself. The pill grows with the message up to maxWidth, beyond which the
// text wraps: the label's layout element is released for one frame so the label takes its
// natural width, then held at no more than maxWidth. It takes no input and never pauses.

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/ui/ui_form_base.h"

namespace game {

class ToastTips : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "ToastTips";
  static constexpr float maxWidth = 500;
  static constexpr float kDefaultDuration = 2;
  // Opened without "content" the toast closes at once; without "duration" it stays
  // kDefaultDuration seconds.
  struct Params {
    static constexpr ParamKey<std::string> Content{"content"};
    static constexpr ParamKey<float> Duration{"duration"};
  };

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;

  engine::ui::Text* toastText() const { return toastText_.get(); }
  engine::ui::LayoutElement* toastEle() const { return toastEle_.get(); }
  float duration() const { return duration_; }

 private:
  void FitAndStartTimer();

  engine::Ref<engine::ui::Text> toastText_;
  engine::Ref<engine::ui::LayoutElement> toastEle_;
  float duration_ = kDefaultDuration;
};

}  // namespace game
