#pragma once
// The records the scene service fires for loads (success with the time taken in real seconds,
// failure with the reason, progress from 0 to 1) and for unloads, each carrying the caller's
// user data so that a caller can tell its own requests from others'.

#include <string>

#include "framework/event_args.h"
#include "framework/user_data.h"

namespace framework {

class LoadSceneSuccessEventArgs : public EventArgsOf<LoadSceneSuccessEventArgs> {
 public:
  std::string sceneAssetName;
  float duration = 0;
  UserData userData;

  void Clear() override {
    sceneAssetName.clear();
    duration = 0;
    userData.Reset();
  }
};

class LoadSceneFailureEventArgs : public EventArgsOf<LoadSceneFailureEventArgs> {
 public:
  std::string sceneAssetName;
  std::string errorMessage;
  UserData userData;

  void Clear() override {
    sceneAssetName.clear();
    errorMessage.clear();
    userData.Reset();
  }
};

class LoadSceneUpdateEventArgs : public EventArgsOf<LoadSceneUpdateEventArgs> {
 public:
  std::string sceneAssetName;
  float progress = 0;
  UserData userData;

  void Clear() override {
    sceneAssetName.clear();
    progress = 0;
    userData.Reset();
  }
};

class UnloadSceneSuccessEventArgs : public EventArgsOf<UnloadSceneSuccessEventArgs> {
 public:
  std::string sceneAssetName;
  UserData userData;

  void Clear() override {
    sceneAssetName.clear();
    userData.Reset();
  }
};

class UnloadSceneFailureEventArgs : public EventArgsOf<UnloadSceneFailureEventArgs> {
 public:
  std::string sceneAssetName;
  std::string errorMessage;
  UserData userData;

  void Clear() override {
    sceneAssetName.clear();
    errorMessage.clear();
    userData.Reset();
  }
};

}  // namespace framework
