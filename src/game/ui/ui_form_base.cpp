/*
 * Gives forms a shared life cycle. OnInit prepares the canvas, texts and buttons once; OnOpen
 * takes the parameter map, blocks input and starts the opening animation, whose end allows input
 * again. While the form is open, clicks reach OnButtonClick through ClickUIButton, and OnUpdate
 * offers the back key to the top form. CloseUIAnim blocks input, fades if asked and has GF::UI
 * close the form; OnClose then drops subscriptions and tweens. Overrides of OnInit and OnOpen need
 * to call the base version first, since canvasGroup_ and uiParms_ are set there.
 */
#include "game/ui/ui_form_base.h"

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/ui_manager.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/data/ui_actions.h"
#include "game/ui/localization_extension.h"
#include "game/ui/localization_key.h"
#include "game/ui/ui_extension.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

// The press of the back key that has already closed a form: one press closes one form, even
// when the form above closed at once and left the next one on top within the same update. A
// press is known by the frame and the UI canvas, which is new with every framework.
struct BackPress {
  int canvasId = 0;
  int frame = -1;
  friend bool operator==(const BackPress&, const BackPress&) = default;
};
// Shared by all forms, since the next form on top must see that this press is used up. Frame -1
// stands for no press handled yet.
BackPress handledBackPress;

template <class T>
T* FetchOrAdd(engine::GameObject& object) {
  T* found = object.GetComponent<T>();
  return found ? found : object.AddComponent<T>();
}

}  // namespace

void UIFormBase::OnInit(const framework::UserData&) {
  engine::GameObject& root = gameObject();
  canvas_ = FetchOrAdd<engine::ui::Canvas>(root);
  canvasGroup_ = FetchOrAdd<engine::ui::CanvasGroup>(root);
  if (engine::RectTransform* rect = root.rectTransform()) rect->StretchToParent();
  // The engine hit-tests every canvas in the world, so a form needs no raycaster of its own.
  InitLocalization();
  AdaptHoleScreen();
  // Done here and not in OnOpen, because each call adds listeners and a reopened form would react
  // twice to one tap.
  WireButtons();
}

void UIFormBase::InitLocalization() {
  for (LocalizationKey* marker : gameObject().GetComponentsInChildren<LocalizationKey>(true)) {
    if (auto* label = marker->gameObject().GetComponent<engine::ui::Text>()) {
      label->SetText(LocalizationExtension::GetLocalString(marker->key));
    }
  }
}

void UIFormBase::AdaptHoleScreen() {
  engine::RectTransform* bar = topBar.get();
  if (!bar) return;
  const engine::Input& input = world().input();
  // With a 2400-high screen and a 2300-high safe area, covered is 100 and the bar moves to y =
  // -100; its x stays.
  float covered = input.screenSize.y - input.SafeAreaHeight();
  if (covered < 1) return;
  bar->SetAnchoredPosition({bar->anchoredPosition().x, -covered});
}

void UIFormBase::WireButtons() {
  for (engine::ui::Button* button : gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
    if (button->id.empty()) continue;
    // The id is copied now, so changing button->id later does not change what the click sends.
    button->onClick.AddListener([this, id = button->id] { ClickUIButton(id); });
  }
}

void UIFormBase::OnOpen(const framework::UserData& userData) {
  const ParamMap* parms = userData.As<ParamMap>();
  uiParms_ = parms ? *parms : ParamMap();
  // A form may be opened again after closing; without this reset CloseUIAnim would return at once.
  closing_ = false;
  if (engine::ui::Canvas* canvas = canvas_.get()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = uiParms_.Get(Const::UIParmKey::SortOrder);
  }
  // Must come before OpenUIAnim: without a fade the callback runs inside that call and enables
  // input, and disabling it afterwards would leave the form deaf to taps.
  SetInteractable(false);
  OpenUIAnim(uiParms_.Get(Const::UIParmKey::OpenAnimType), [this] { OnUIShowComplete(); });
  isOnEscape_ = uiParms_.Get(Const::UIParmKey::EscapeClose);
  if (const auto* onShow = uiParms_.Find(Const::UIParmKey::OnShow); onShow && *onShow) {
    (*onShow)(this);
  }
}

void UIFormBase::KeepWhileOpen(framework::EventSubscription subscription) {
  openSubscriptions_.push_back(subscription);
}

void UIFormBase::OnClose(bool isShutdown, const framework::UserData&) {
  // Subscriptions and tweens are released on shutdown too; only OnHide is skipped then.
  for (framework::EventSubscription subscription : openSubscriptions_) GF::Event->Unsubscribe(subscription);
  openSubscriptions_.clear();
  world().tweens().Kill(*this);
  if (isShutdown) return;
  if (const auto* onHide = uiParms_.Find(Const::UIParmKey::OnHide); onHide && *onHide) (*onHide)();
}

void UIFormBase::OnUpdate(float, float) {
  // An ad on screen takes the back key itself.
  if (!world().input().backPressed || GF::AD->AdViewShowing()) return;
  engine::GameObject* canvas = GF::UI->canvasRoot();
  BackPress press{canvas ? canvas->GetInstanceID() : 0, world().time().frameCount};
  if (press == handledBackPress || UIExtension::GetTopUIFormId() != serialId()) return;
  // A form that turns the key down leaves the press unrecorded.
  if (OnBackKey()) handledBackPress = press;
}

bool UIFormBase::OnBackKey() {
  if (!isOnEscape_) return false;
  // Closing goes through OnClickClose so that an override, such as the one in TopGuardHireDialog,
  // also handles the back key.
  OnClickClose();
  return true;
}

void UIFormBase::OnUIShowComplete() { SetInteractable(true); }

void UIFormBase::OnClickClose() {
  SoundExtension::PlayEffect(kClickSound);
  UIExtension::HideUIForm(serialId());
}

// StarRatingDialog and TopGuardHireDialog call this first, so the opener's action runs before
// their own handling. For a tap, sender is the form and not the button.
void UIFormBase::OnButtonClick(engine::Object* sender, const std::string& btId) {
  const auto* action = uiParms_.Find(Const::UIParmKey::OnButtonClick);
  if (action && *action) (*action)(sender, btId);
}

void UIFormBase::ClickUIButton(const std::string& btTag) {
  SoundExtension::PlayEffect(kClickSound);
  OnButtonClick(this, btTag);
}

void UIFormBase::OpenUIAnim(int style, std::function<void()> onAnimComplete) {
  if (!canvasGroup_ || style != 1) {
    if (onAnimComplete) onAnimComplete();
    return;
  }
  DoFadeAnim(0, 1, kOpenFadeSeconds, std::move(onAnimComplete));
}

void UIFormBase::CloseUIAnim(std::function<void()> onAnimComplete) {
  // A second request during the fade is dropped, and its onAnimComplete never runs.
  if (closing_) return;
  closing_ = true;
  SetInteractable(false);
  // The form is closed by the pointer it has now: by the time a fade ends its serial id may
  // belong to nothing.
  auto close = [this, onAnimComplete = std::move(onAnimComplete)] {
    if (GF::UI->IsValidUIForm(uiForm())) GF::UI->CloseUIForm(uiForm());
    if (onAnimComplete) onAnimComplete();
  };
  if (uiParms_.Get(Const::UIParmKey::CloseAnimType) == 1 && canvasGroup_) {
    DoFadeAnim(1, 0, kCloseFadeSeconds, std::move(close));
  } else {
    close();
  }
}

void UIFormBase::DoFadeAnim(float s, float e, float time, std::function<void()> onComplete) {
  engine::ui::CanvasGroup* group = canvasGroup_.get();
  // This path does not call onComplete, so OpenUIAnim and CloseUIAnim check canvasGroup_ before
  // they fade.
  if (!group) return;
  group->alpha = s;
  // The tween outlives this call, so its callbacks hold a Ref and test it instead of keeping the
  // raw pointer.
  engine::Ref<engine::ui::CanvasGroup> fading(group);
  world()
      .tweens()
      .To([fading] { return fading ? fading->alpha : 0.0f; },
          [fading](float alpha) {
            if (fading) fading->alpha = alpha;
          },
          e, time)
      .SetEase(engine::Ease::InOutFlash)
      .SetUpdate(true)
      .SetTarget(*this)
      .OnComplete([this, onComplete = std::move(onComplete)] {
        // The form may have been closed by other means during the fade; its completion must then
        // do nothing.
        if (onComplete && GF::UI->IsValidUIForm(uiForm())) onComplete();
      });
}

bool UIFormBase::Interactable() const { return canvasGroup_ && canvasGroup_->interactable; }

void UIFormBase::SetInteractable(bool interactable) {
  if (engine::ui::CanvasGroup* group = canvasGroup_.get()) group->interactable = interactable;
}

void UIFormBase::Reflect(engine::FieldVisitor& v) { v.Field("topBar", topBar); }

}  // namespace game
