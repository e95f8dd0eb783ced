#pragma once
// The records the web request manager fires when a request is answered: the response bytes on
// success, the reason on failure, each with the request's serial id, URI and the caller's user
// data.

#include <string>

#include "framework/event_args.h"
#include "framework/user_data.h"

namespace framework {

class WebRequestSuccessEventArgs : public EventArgsOf<WebRequestSuccessEventArgs> {
 public:
  int serialId = 0;
  std::string webRequestUri;
  std::string webResponseBytes;
  UserData userData;

  void Clear() override {
    serialId = 0;
    webRequestUri.clear();
    webResponseBytes.clear();
    userData.Reset();
  }
};

class WebRequestFailureEventArgs : public EventArgsOf<WebRequestFailureEventArgs> {
 public:
  int serialId = 0;
  std::string webRequestUri;
  std::string errorMessage;
  UserData userData;

  void Clear() override {
    serialId = 0;
    webRequestUri.clear();
    errorMessage.clear();
    userData.Reset();
  }
};

}  // namespace framework
