#pragma once
// WebRequestManager: fetches URIs for the game and answers through the event pool:
// WebRequestSuccessEventArgs with the response bytes, or WebRequestFailureEventArgs with the
// reason (also logged), each carrying the caller's user data. Answers always come on a later
// Update(), never during AddWebRequest().
//
// Requests go to transports. This build has one, for local files ("file://" URIs and plain
// paths); it has no network transport, so any other scheme fails with a log line that says so.
// An HTTP transport plugs in through AddTransport(). The manager sends no request body, keeps
// no cookies and applies no time-out: a transport that needs them owns them.

#include <cstddef>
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
  bool RemoveWebRequest(int serialId);
  void RemoveAllWebRequests();
  bool HasWebRequest(int serialId) const { return inFlight_.contains(serialId); }
  std::size_t webRequestCount() const { return inFlight_.size(); }

  // Delivers the answers that are ready.
  void Update();

 private:
  struct InFlight {
    std::string uri;
    UserData userData;
  };
  WebRequestTransport* FindTransport(std::string_view uri) const;
  void Complete(int serialId, WebResponse response);

  EventPool& events_;
  std::vector<std::unique_ptr<WebRequestTransport>> transports_;  // most recently added first
  std::map<int, InFlight> inFlight_;
  std::vector<int> unserved_;  // no transport accepted them; they fail on the next Update()
  int nextSerialId_ = 1;
};

}  // namespace framework
