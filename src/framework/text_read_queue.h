#pragma once
// TextReadQueue: the asynchronous manner shared by the framework's loaders. A read requested
// now is served on a later Update(): the asset's text comes from the engine's asset registry
// (null when it could not be read) and is handed to the request's completion. A completion that
// requests another read leaves it for the next Update(). The queue parses nothing and fires
// nothing itself; each loader does that in its completion.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace framework {

class TextReadQueue {
 public:
  using Completion = std::function<void(std::shared_ptr<const std::string> text)>;

  void Add(std::string address, Completion completion);
  void Update(engine::AssetRegistry& assets);

 private:
  struct Read {
    std::string address;
    Completion completion;
  };
  std::vector<Read> pending_;
};

}  // namespace framework
