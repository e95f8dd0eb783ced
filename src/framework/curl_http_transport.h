#pragma once
// CurlHttpTransport: answers "http://" and "https://" requests through libcurl without blocking
// the frame: Update() moves every transfer on and delivers the finished ones. A request fails
// on a connection error, an HTTP status of 400 or more, or when it takes longer than the
// time-out (connecting included). Headless runs step frames far faster than the network
// answers, so they may ask Update() to wait up to a frame's time for the network while a
// request is in flight; the window never waits.

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "framework/web_request_transport.h"

namespace framework {

class CurlHttpTransport final : public WebRequestTransport {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  CurlHttpTransport();
  ~CurlHttpTransport() override;
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  bool Accepts(std::string_view uri) const override;
  void Begin(std::string uri, Completion done) override;
  void Update() override;
  void CancelAll() override;
  void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
  void SetFrameWait(std::chrono::milliseconds wait) { frameWait_ = wait; }
  std::size_t inFlight() const { return transfers_.size(); }

 private:
  struct Transfer;
  void Finish(void* easy, int curlCode);

  void* multi_ = nullptr;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::chrono::milliseconds frameWait_{0};
};

}  // namespace framework
