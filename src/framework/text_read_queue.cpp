/*
 * Collects reads and serves them all, in request order, on the next update.
 */
#include "framework/text_read_queue.h"

#include "engine/asset_registry.h"

namespace framework {

void TextReadQueue::Add(std::string address, Completion completion) {
  pending_.push_back(Read{std::move(address), std::move(completion)});
}

void TextReadQueue::Update(engine::AssetRegistry& assets) {
  std::vector<Read> due;
  // Swapped out because a completion may call Add while the loop runs.
  due.swap(pending_);
  for (Read& read : due) read.completion(assets.LoadText(read.address));
}

}  // namespace framework
