/*
 * Keeps a record of each request under its serial id and lets a transport do the fetching. The
 * transport's completion brings back only the id; Complete looks up the record, and an id no
 * longer there means the answer is dropped. Requests that no transport takes wait in a separate
 * list and fail on the next Update().
 */
#include "framework/web_request_manager.h"

#include "engine/log.h"
#include "framework/event_pool.h"
#include "framework/local_file_transport.h"
#include "framework/web_request_events.h"

namespace framework {

using engine::Log;

WebRequestManager::WebRequestManager(EventPool& events) : events_(events) {
  transports_.push_back(std::make_unique<LocalFileTransport>());
}

WebRequestManager::~WebRequestManager() = default;

void WebRequestManager::AddTransport(std::unique_ptr<WebRequestTransport> transport) {
  if (transport) transports_.insert(transports_.begin(), std::move(transport));
}

WebRequestTransport* WebRequestManager::FindTransport(std::string_view uri) const {
  for (const auto& transport : transports_) {
    if (transport->Accepts(uri)) return transport.get();
  }
  return nullptr;
}

int WebRequestManager::AddWebRequest(std::string webRequestUri, UserData userData) {
  // Two copies are needed: one moves into the transport, the other stays in the record for the
  // event and the log.
  std::string uri = webRequestUri;
  return Start(std::move(uri), InFlight{std::move(webRequestUri), std::move(userData), {}});
}

int WebRequestManager::Fetch(std::string uri, std::function<void(WebResponse)> done) {
  std::string copy = uri;
  return Start(std::move(copy), InFlight{std::move(uri), {}, std::move(done)});
}

void WebRequestManager::SetTimeout(std::chrono::milliseconds timeout) {
  // Reaches only the transports present now, so one added later does not get this time-out.
  for (const auto& transport : transports_) transport->SetTimeout(timeout);
}

int WebRequestManager::Start(std::string webRequestUri, InFlight request) {
  int serialId = nextSerialId_++;
  WebRequestTransport* transport = FindTransport(webRequestUri);
  // Recorded before Begin() so that the completion finds its entry.
  inFlight_.emplace(serialId, std::move(request));
  if (!transport) {
    unserved_.push_back(serialId);
    return serialId;
  }
  transport->Begin(std::move(webRequestUri),
                   [this, serialId](WebResponse response) { Complete(serialId, std::move(response)); });
  return serialId;
}

// The transport is not told and may still finish; Complete then ignores the answer.
bool WebRequestManager::RemoveWebRequest(int serialId) { return inFlight_.erase(serialId) > 0; }

void WebRequestManager::RemoveAllWebRequests() {
  inFlight_.clear();
  unserved_.clear();
  for (const auto& transport : transports_) transport->CancelAll();
}

void WebRequestManager::Update() {
  // The list is swapped out first, because a callback may start another unserved request. That one
  // lands in the emptied list and waits for the next Update() instead of disturbing this loop.
  std::vector<int> unserved;
  unserved.swap(unserved_);
  for (int serialId : unserved) {
    auto it = inFlight_.find(serialId);
    if (it == inFlight_.end()) continue;
    Complete(serialId, WebResponse{false, {}, engine::Format("no transport takes '{0}'", it->second.uri)});
  }
  for (const auto& transport : transports_) transport->Update();
}

void WebRequestManager::Complete(int serialId, WebResponse response) {
  auto it = inFlight_.find(serialId);
  if (it == inFlight_.end()) return;  // removed while in flight
  // The record leaves the map before anyone is told, so a callback can add or remove requests
  // freely and sees this one as finished.
  InFlight request = std::move(it->second);
  inFlight_.erase(it);
  if (request.done) {
    request.done(std::move(response));
    return;
  }
  if (response.success) {
    auto e = WebRequestSuccessEventArgs::Acquire();
    e->serialId = serialId;
    e->webRequestUri = std::move(request.uri);
    e->webResponseBytes = std::move(response.bytes);
    e->userData = std::move(request.userData);
    events_.Fire(this, std::move(e));
    return;
  }
  // Logged before the URI and the message are moved into the event.
  Log::Error("Web request {0} for '{1}' failed: {2}.", serialId, request.uri, response.errorMessage);
  auto e = WebRequestFailureEventArgs::Acquire();
  e->serialId = serialId;
  e->webRequestUri = std::move(request.uri);
  e->errorMessage = std::move(response.errorMessage);
  e->userData = std::move(request.userData);
  events_.Fire(this, std::move(e));
}

}  // namespace framework
