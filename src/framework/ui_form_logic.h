#pragma once
// UIFormLogic: the base of the game's form classes (the HUD, dialogs, toasts). The form's
// prefab carries it on its root, and it hears the UI manager's hooks on top of the engine's:
//   OnInit     once per instance, when it is first built;
//   OnOpen     on every open, after the instance is active again;
//   OnClose    on every close, before the instance is deactivated and pooled;
//   OnCover / OnReveal   a newer form of the group lies over it / no longer does;
//   OnPause / OnResume   a form over it asked to pause the forms it covers / no longer does;
//   OnRefocus  it was brought back to the top of its group;
//   OnDepthChanged       its group's depth or its place in the group changed;
//   OnUpdate   once per frame while open and not paused, from the UI manager's update.
//
// A closed instance may be opened again as it was closed: everything a form shows is set up
// again in OnOpen.

#include "engine/component.h"
#include "framework/user_data.h"

namespace framework {

class UIForm;

class UIFormLogic : public engine::Component {
 public:
  // The form this logic belongs to; null before its first open.
  UIForm* uiForm() const { return uiForm_; }
  // Between OnOpen and OnClose.
  bool available() const { return available_; }
  bool visible() const { return visible_; }
  // Deactivates or reactivates the form's objects while it stays open.
  void SetVisible(bool visible);

  virtual void OnInit(const UserData& /*userData*/) {}
  virtual void OnOpen(const UserData& /*userData*/) {}
  virtual void OnClose(bool /*isShutdown*/, const UserData& /*userData*/) {}
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnRefocus(const UserData& /*userData*/) {}
  // `depthInUIGroup` counts from 1 for the bottom form of the group.
  virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}
  // `elapseSeconds` is the frame's game time (zero while paused), `realElapseSeconds` real time.
  virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

 private:
  friend class UIManager;
  UIForm* uiForm_ = nullptr;
  bool available_ = false;
  bool visible_ = false;
};

}  // namespace framework
