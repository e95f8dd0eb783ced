/*
 * Turns the parameters a form is opened with into two labels and two stored actions, and routes
 * button presses to them. OnInit binds each button to its index in the list; OnOpen then refreshes
 * what those bindings reach, so the listeners need no rebinding between openings. A press ends in
 * ClickButton, which runs the stored action before it closes the form.
 */
#include "game/ui/common_dialog.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/ui/param_text.h"

namespace game {

namespace {

UIAction ActionParam(const ParamMap& parms, std::string_view key) {
  const UIAction* action = FindParam<UIAction>(parms, key);
  return action ? *action : UIAction();
}

// A missing key is logged and gives an empty string, so the label is cleared rather than left with
// the text of an earlier opening.
std::string TextParam(const ParamMap& parms, std::string_view key) {
  auto it = parms.find(key);
  if (it == parms.end()) {
    engine::Log::Warning("CommonDialog opened without \"{0}\".", key);
    return {};
  }
  return ParamText(it->second);
}

}  // namespace

void CommonDialog::OnInit(const framework::UserData& userData) {
  UIFormBase::OnInit(userData);
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    engine::ui::Button* button = buttons[i].get();
    if (!button) continue;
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
  positiveAction_ = ActionParam(UIParms(), "PositiveAction");
  negativeAction_ = ActionParam(UIParms(), "NegativeAction");
  if (engine::ui::Button* close = closeBt.get()) close->interactable = GetParam<bool>(UIParms(), "ShowClose", true);
  if (engine::ui::Text* label = title.get()) label->SetText(TextParam(UIParms(), "Title"));
  if (engine::ui::Text* label = content.get()) label->SetText(TextParam(UIParms(), "Content"));
  if (!buttons.empty() && buttons[kNegativeButton]) {
    // Set both ways at each opening, so a button hidden by one caller returns for the next that
    // brings a negative action.
    buttons[kNegativeButton]->gameObject().SetActive(static_cast<bool>(negativeAction_));
  }
}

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
