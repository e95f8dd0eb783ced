#pragma once
// UIForm: the component the UI manager puts on the root of every form it opens. It tells which
// form the instance currently is (serial id, asset, group, whether it pauses the forms it
// covers), which logic drives it, and where it stands in its group: covered by a newer form,
// paused by one. It does nothing on its own; the manager and the group keep it up to date.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/ui_form_logic.h"

namespace framework {

class UIGroup;

class UIForm final : public engine::Component {
 public:
  int serialId() const { return serialId_; }
  const std::string& uiFormAssetName() const { return assetName_; }
  UIGroup* uiGroup() const { return group_; }
  bool pauseCoveredUIForm() const { return pauseCoveredUIForm_; }
  UIFormLogic* logic() const { return logic_.get(); }
  bool covered() const { return covered_; }
  bool paused() const { return paused_; }
  // 1 for the bottom form of the group; 0 while closed.
  int depthInUIGroup() const { return depthInUIGroup_; }

 private:
  friend class UIManager;
  friend class UIGroup;
  int serialId_ = 0;
  std::string assetName_;
  UIGroup* group_ = nullptr;
  bool pauseCoveredUIForm_ = false;
  engine::Ref<UIFormLogic> logic_;
  bool covered_ = false;
  bool paused_ = false;
  int depthInUIGroup_ = 0;
};

}  // namespace framework
