#pragma once
// WebRequestTransport: the seam between the web request manager and whatever fetches a URI.
// The manager hands each request to the first transport that accepts its URI; the transport
// answers exactly once, on the main thread, from inside its own Update() (never from Begin(),
// so that no caller hears the answer before the request call returns). The local file
// transport and the HTTP transport (libcurl) ship; a browser build plugs in its own here.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

struct WebResponse {
  bool success = false;
  std::string bytes;         // the body, on success
  std::string errorMessage;  // why it failed, otherwise
};

class WebRequestTransport {
 public:
  using Completion = std::function<void(WebResponse response)>;

  virtual ~WebRequestTransport() = default;
  virtual bool Accepts(std::string_view uri) const = 0;
  virtual void Begin(std::string uri, Completion done) = 0;
  // Delivers the answers that are ready.
  virtual void Update() = 0;
  // Forgets every request in flight; their answers are never delivered.
  virtual void CancelAll() = 0;
  // How long a request begun from now on may take in all before it fails; a transport that
  // cannot hang ignores it.
  virtual void SetTimeout(std::chrono::milliseconds) {}
};

}  // namespace framework
