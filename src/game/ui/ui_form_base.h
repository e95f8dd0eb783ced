#pragma once
// UIFormBase: the base of every form of the game. It gives each form its own canvas (sorted by
// the "SortOrder" it was opened with) and canvas group, fades it in and out on real time, keeps
// it from taking input until it has finished opening, localizes its labels once, moves its top
// bar below a notch, wires the layout's buttons to ClickUIButton by their ids and hands it the
// back key when it is the top form and no ad is on screen (OnBackKey: by default the form closes
// when its row lets the back key close it). Forms read their own keys from UIParms().
//
// It does not decide which forms exist or in which group they open: the UI table does, through
// UIExtension::ShowUIForm, which is the only way a form may be opened (it fills the keys read
// here).

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "framework/event_pool.h"
#include "framework/ui_form.h"
#include "framework/ui_form_logic.h"
#include "game/data/param_map.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

namespace game {

class UIFormBase : public framework::UIFormLogic {
 public:
  static constexpr float kOpenFadeSeconds = 0.4f;
  static constexpr float kCloseFadeSeconds = 0.2f;
  static constexpr const char* kClickSound = "ui_click.wav";

  // The bar a notch would cover; set in the form's layout, optional.
  engine::Ref<engine::RectTransform> topBar;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnClose(bool isShutdown, const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  // The end of the opening animation: the form starts taking input.
  virtual void OnUIShowComplete();
  // Close buttons and the back key: a click, then the closing animation.
  virtual void OnClickClose();
  // Forms with buttons call this first, then test `btId` against their own ids.
  virtual void OnButtonClick(engine::Object* sender, const std::string& btId);
  // What every button of the layout calls with its own id.
  void ClickUIButton(const std::string& btTag);

  void OpenUIAnim(int style, std::function<void()> onAnimComplete);
  // Ignored while the form is already closing: a second close would restart the fade.
  void CloseUIAnim(std::function<void()> onAnimComplete = {});
  // Fades the canvas group from `s` to `e` on real time; `onComplete` runs only if the form is
  // still open when the fade ends.
  void DoFadeAnim(float s, float e, float time, std::function<void()> onComplete);

  int serialId() const { return uiForm() ? uiForm()->serialId() : -1; }
  const ParamMap& UIParms() const { return uiParms_; }
  engine::ui::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
  engine::ui::Canvas* UICanvas() const { return canvas_.get(); }
  bool Interactable() const;
  void SetInteractable(bool interactable);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The back key went down while this form was on top; true when the form acted on it, which
  // uses the press up. A form the back key may close closes as its close button does.
  virtual bool OnBackKey();
  // Holds the event subscription until the form closes; closing unsubscribes it first.
  void KeepWhileOpen(framework::EventSubscription subscription);
  void InitLocalization();
  void AdaptHoleScreen();

 private:
  void WireButtons();

  ParamMap uiParms_;
  std::vector<framework::EventSubscription> openSubscriptions_;
  bool isOnEscape_ = false;
  bool closing_ = false;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
  engine::Ref<engine::ui::Canvas> canvas_;
};

}  // namespace game
