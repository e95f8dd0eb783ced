/*
 * Fills a two-button dialog from the caller's parameters and runs the action behind the pressed
 * button. OnInit wires the buttons to ClickButton by their index; OnOpen replaces both stored
 * actions, so those of an earlier opening do not linger.
 */
#include "game/ui/common_dialog.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

namespace {

// A missing text is logged and shown as empty; it does not keep the dialog from opening.
std::string TextParam(const ParamMap& parms, const ParamKey<std::string>& key) {
  const std::string* text = parms.Find(key);
  if (!text) {
    engine::Log::Warning("CommonDialog opened without \"{0}\".", key.name());
    return {};
  }
  return *text;
}

}  // namespace

void CommonDialog::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    engine::ui::Button* button = buttons[i].get();
    if (!button) continue;
    // Old listeners go first, since a second one would run the action twice per press. The index
    // is captured by value because the loop variable is gone when the press comes.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, i] { ClickButton(i); });
  }
  if (engine::ui::Button* close = closeBt.get()) {
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([this] { OnClickClose(); });
  }
}

void CommonDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  positiveAction_ = UIParms().Get(Params::PositiveAction);
  negativeAction_ = UIParms().Get(Params::NegativeAction);
  if (engine::ui::Button* close = closeBt.get()) close->interactable = UIParms().Get(Params::ShowClose, true);
  if (engine::ui::Text* label = title.get()) label->SetText(TextParam(UIParms(), Params::Title));
  if (engine::ui::Text* label = content.get()) label->SetText(TextParam(UIParms(), Params::Content));
  if (!buttons.empty() && buttons[kNegativeButton]) {
    buttons[kNegativeButton]->gameObject().SetActive(static_cast<bool>(negativeAction_));
  }
}

// A button whose action is empty still closes the dialog.
void CommonDialog::ClickButton(int btTag) {
  if (btTag == kNegativeButton) {
    if (negativeAction_) negativeAction_();
  } else if (btTag == kPositiveButton) {
    if (positiveAction_) positiveAction_();
  } else {
    return;
  }
  OnClickClose();
}

void CommonDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("title", title);
  v.Field("content", content);
  v.Field("closeBt", closeBt);
  v.Field("buttons", buttons);
}

}  // namespace game
