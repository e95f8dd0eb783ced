#pragma once
// The records the UI manager fires: a form that opened (the form, how long the open took in
// real seconds, the caller's user data), an open that failed (what was asked for and why), and
// a close that completed. The form handle is weak: a record dispatched after its form was
// destroyed holds an empty handle, never a dangling one.

#include <string>

#include "engine/object.h"
#include "framework/event_args.h"
#include "framework/ui_form.h"
#include "framework/user_data.h"

namespace framework {

class OpenUIFormSuccessEventArgs : public EventArgsOf<OpenUIFormSuccessEventArgs> {
 public:
  engine::Ref<UIForm> uiForm;
  float duration = 0;
  UserData userData;

  void Clear() override {
    uiForm.reset();
    duration = 0;
    userData.Reset();
  }
};

class OpenUIFormFailureEventArgs : public EventArgsOf<OpenUIFormFailureEventArgs> {
 public:
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  bool pauseCoveredUIForm = false;
  std::string errorMessage;
  UserData userData;

  void Clear() override {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    pauseCoveredUIForm = false;
    errorMessage.clear();
    userData.Reset();
  }
};

class CloseUIFormCompleteEventArgs : public EventArgsOf<CloseUIFormCompleteEventArgs> {
 public:
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  UserData userData;

  void Clear() override {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    userData.Reset();
  }
};

}  // namespace framework
