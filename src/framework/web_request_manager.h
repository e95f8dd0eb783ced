#pragma once
// WebRequestManager: fetches URIs for the game and answers through the event pool:
// WebRequestSuccessEventArgs with the response bytes, or WebRequestFailureEventArgs with the
// reason (also logged), each carrying the caller's user data. Answers always come on a later
// Update(), never during AddWebRequest().
//
// Requests go to transports: the local file transport ("file://" URIs and plain paths) is always
// there, the framework adds HTTP; a scheme no transport takes fails with a log line that says
// so. Fetch() is the same request answered to a callback instead of the event pool, for the
// framework's own downloads. The manager sends no request body and keeps no cookies; the
// time-out goes to every transport.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/user_data.h"
#include "framework/web_request_transport.h"

namespace framework {

class EventPool;

class WebRequestManager {
 public:
  // Starts with the local file transport.
  explicit WebRequestManager(EventPool& events);
  ~WebRequestManager();
  WebRequestManager(const WebRequestManager&) = delete;
  WebRequestManager& operator=(const WebRequestManager&) = delete;

  // Asked before the transports added earlier, so a new transport can take over a scheme.
  void AddTransport(std::unique_ptr<WebRequestTransport> transport);

  // The request's serial id (1, 2, 3 ...).
  int AddWebRequest(std::string webRequestUri, UserData userData = {});
  // Drops a request in flight: its answer is never fired. False when it is not in flight.
  // Answers `done` on a later Update() instead of firing an event; a failure is not logged here.
  int Fetch(std::string uri, std::function<void(WebResponse)> done);
  bool RemoveWebRequest(int serialId);
  // The longest a request begun from now on may take, for every transport.
  void SetTimeout(std::chrono::milliseconds timeout);
  void RemoveAllWebRequests();
  bool HasWebRequest(int serialId) const { return inFlight_.contains(serialId); }
  std::size_t webRequestCount() const { return inFlight_.size(); }

  // Delivers the answers that are ready.
  void Update();

 private:
  struct InFlight {
    std::string uri;
    UserData userData;
    std::function<void(WebResponse)> done;  // set for Fetch()
  };
  int Start(std::string uri, InFlight request);
  WebRequestTransport* FindTransport(std::string_view uri) const;
  void Complete(int serialId, WebResponse response);

  EventPool& events_;
  std::vector<std::unique_ptr<WebRequestTransport>> transports_;  // most recently added first
  std::map<int, InFlight> inFlight_;
  std::vector<int> unserved_;  // no transport accepted them; they fail on the next Update()
  int nextSerialId_ = 1;
};

}  // namespace framework
