/*
 * Keeps the forms of one layer in a list, top first, and works out from that order which are
 * covered or paused and how deep each lies. The manager edits the list with AddOnTop, Remove and
 * MoveToTop and must call Refresh afterwards, since the edits themselves tell the forms nothing.
 * Handles of forms destroyed elsewhere turn empty in the list; the queries pass over them and
 * Remove drops them.
 */
#include "framework/ui_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"

namespace framework {

UIGroup::UIGroup(UIManager& manager, std::string name, int depth, engine::GameObject& root)
    : manager_(manager), name_(std::move(name)), depth_(depth), root_(&root) {}

void UIGroup::SetDepth(int depth) {
  if (depth_ == depth) return;
  depth_ = depth;
  // The forms' own places have not changed, so without this flag the pass would find nothing to
  // tell them.
  depthChanged_ = true;
  manager_.SortGroups();
  Refresh();
}

UIForm* UIGroup::CurrentUIForm() const {
  for (const auto& form : forms_) {
    if (form) return form.get();
  }
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
  std::vector<UIForm*> out;
  for (const auto& form : forms_) {
    if (form) out.push_back(form.get());
  }
  return out;
}

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (const auto& form : forms_) {
    if (form && form->serialId() == serialId) return form.get();
  }
  return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view uiFormAssetName) const {
  for (const auto& form : forms_) {
    if (form && form->uiFormAssetName() == uiFormAssetName) return form.get();
  }
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(std::string_view uiFormAssetName) const {
  std::vector<UIForm*> out;
  for (const auto& form : forms_) {
    if (form && form->uiFormAssetName() == uiFormAssetName) out.push_back(form.get());
  }
  return out;
}

void UIGroup::AddOnTop(UIForm& form) { forms_.insert(forms_.begin(), engine::Ref<UIForm>(&form)); }

void UIGroup::Remove(const UIForm& form) {
  std::erase_if(forms_, [&](const auto& f) { return !f || f.get() == &form; });
}

void UIGroup::MoveToTop(UIForm& form) {
  Remove(form);
  AddOnTop(form);
}

bool UIGroup::Contains(const UIForm* form) const {
  return std::any_of(forms_.begin(), forms_.end(), [&](const auto& f) { return f && f.get() == form; });
}

void UIGroup::Refresh() {
  // A hook called by the running pass has changed the group. Only a note is left here, so passes
  // never nest; the loop below runs another one once the current pass has returned.
  if (refreshing_) {
    refreshAgain_ = true;
    return;
  }
  refreshing_ = true;
  do {
    refreshAgain_ = false;
    RefreshOnce();
  } while (refreshAgain_);
  refreshing_ = false;
}

void UIGroup::RefreshOnce() {
  std::vector<UIForm*> forms = GetAllUIForms();
  // The flag is taken before any hook runs, so a SetDepth() made by a hook sets it anew for the
  // next pass.
  bool depthChanged = std::exchange(depthChanged_, false);
  bool pause = false;
  bool cover = false;
  int depth = static_cast<int>(forms.size());
  auto interrupted = [&] {
    // A pass that stops early puts the flag back, otherwise the forms it had not reached would
    // never hear of the group's new depth.
    if (refreshAgain_) depthChanged_ = depthChanged_ || depthChanged;
    return refreshAgain_;
  };
  // Top first: each form's state follows from the forms above it. A hook that changes the
  // group stops the pass; Refresh() starts it again.
  for (UIForm* form : forms) {
    int formDepth = depth--;
    // The values are read before this form adds its own, so a form never covers or pauses itself.
    // With A on top of B on top of C and only A pausing, A gets depth 3 and stays free, while B
    // (2) and C (1) are covered and paused.
    bool shouldPause = pause;
    bool shouldCover = cover;
    pause = pause || form->pauseCoveredUIForm_;
    cover = true;
    UIFormLogic* logic = form->logic();
    if (!logic) continue;
    if (depthChanged || form->depthInUIGroup_ != formDepth) {
      // Here and below, the new state is stored before the hook is called, so a pass that starts
      // over does not announce the same change twice.
      form->depthInUIGroup_ = formDepth;
      logic->OnDepthChanged(depth_, formDepth);
      if (interrupted()) return;
    }
    if (shouldCover && !form->covered_) {
      form->covered_ = true;
      logic->OnCover();
      if (interrupted()) return;
    }
    if (form->paused_ != shouldPause) {
      form->paused_ = shouldPause;
      shouldPause ? logic->OnPause() : logic->OnResume();
      if (interrupted()) return;
    }
    if (!shouldCover && form->covered_) {
      form->covered_ = false;
      logic->OnReveal();
      if (interrupted()) return;
    }
  }
  // Drawn bottom first, so the top form is the last child.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) (*it)->transform().SetAsLastSibling();
}

}  // namespace framework
