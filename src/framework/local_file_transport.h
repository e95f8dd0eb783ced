#pragma once
// LocalFileTransport: answers web requests for local files, named by "file://" URIs or by plain
// paths. A request is read on the transport's next Update(), so a file request behaves like a
// remote one for its caller: the answer always comes later. It reads whole files into memory
// and is meant for the small files the game asks for this way (version lists, packaged data).

#include <string>
#include <vector>

#include "framework/web_request_transport.h"

namespace framework {

class LocalFileTransport final : public WebRequestTransport {
 public:
  bool Accepts(std::string_view uri) const override;
  void Begin(std::string uri, Completion done) override;
  void Update() override;
  void CancelAll() override { pending_.clear(); }

 private:
  struct Read {
    std::string uri;
    Completion done;
  };
  static WebResponse ReadFile(const std::string& uri);

  std::vector<Read> pending_;
};

}  // namespace framework
