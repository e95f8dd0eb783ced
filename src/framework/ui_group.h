#pragma once
// UIGroup: a layer of forms with a depth ("UIForm" under "Dialog" under "Tips"). Its root is a
// rectangle stretched over the UI canvas; groups of higher depth are drawn later, over lower
// ones. Within a group the newest form is on top (the current form) and the objects are kept in
// that order, bottom first. Every form below the top is covered; a form is also paused while a
// form above it was opened with pauseCoveredUIForm. The group tells each form when that
// changes, and when its depth does. It is changed only by the UI manager; callers read it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace framework {

class UIForm;
class UIManager;

class UIGroup {
 public:
  UIGroup(UIManager& manager, std::string name, int depth, engine::GameObject& root);

  const std::string& name() const { return name_; }
  int depth() const { return depth_; }
  // Reorders the groups and tells every form of this one its new depth.
  void SetDepth(int depth);
  // Null only if something outside the framework destroyed it.
  engine::GameObject* root() const { return root_.get(); }

  // The top form, or null when the group is empty.
  UIForm* CurrentUIForm() const;
  // The open forms, top first.
  std::vector<UIForm*> GetAllUIForms() const;
  // Visits the open forms top first without building a list, for work done every frame.
  template <class F>
  void ForEachUIForm(F&& visit) const {
    for (const auto& form : forms_) {
      if (form) visit(*form.get());
    }
  }
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  // The topmost open form of that asset.
  UIForm* GetUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;

 private:
  friend class UIManager;
  void AddOnTop(UIForm& form);
  void Remove(const UIForm& form);
  void MoveToTop(UIForm& form);
  bool Contains(const UIForm* form) const;
  // Brings every form's cover, pause and depth up to date. Hooks may open, close or refocus
  // forms of the group; the pass then starts over on the new order.
  void Refresh();
  void RefreshOnce();

  UIManager& manager_;
  std::string name_;
  int depth_;
  engine::Ref<engine::GameObject> root_;
  std::vector<engine::Ref<UIForm>> forms_;  // top first
  bool refreshing_ = false;
  bool refreshAgain_ = false;
  bool depthChanged_ = false;
};

}  // namespace framework
