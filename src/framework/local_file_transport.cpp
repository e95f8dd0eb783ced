/*
 * Queues each request with its completion and answers it from Update, reading the file
 * synchronously there. Failures come back as a response with a message.
 */
#include "framework/local_file_transport.h"

#include <fstream>
#include <sstream>

#include "engine/format.h"
#include "framework/file_uri.h"

namespace framework {

bool LocalFileTransport::Accepts(std::string_view uri) const {
  return !uri.empty() && (!HasUriScheme(uri) || FilePathFromUri(uri).has_value());
}

void LocalFileTransport::Begin(std::string uri, Completion done) {
  pending_.push_back(Read{std::move(uri), std::move(done)});
}

void LocalFileTransport::Update() {
  // Swapping the queue out first lets a completion call Begin safely: the new request waits for
  // the next Update instead of growing the list being walked.
  std::vector<Read> due;
  due.swap(pending_);
  for (Read& read : due) read.done(ReadFile(read.uri));
}

WebResponse LocalFileTransport::ReadFile(const std::string& uri) {
  std::filesystem::path path =
      HasUriScheme(uri) ? FilePathFromUri(uri).value_or(std::filesystem::path()) : std::filesystem::path(uri);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return WebResponse{false, {}, engine::Format("there is no file '{0}'", path.string())};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return WebResponse{false, {}, engine::Format("the file '{0}' could not be opened", path.string())};
  // An empty file sets only the stream's fail state, so it still succeeds with an empty body.
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return WebResponse{true, std::move(bytes).str(), {}};
}

}  // namespace framework
