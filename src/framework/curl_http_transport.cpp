/*
 * Runs HTTP requests side by side on one libcurl multi handle. Begin only registers a request; the
 * data moves in Update, which the owner must keep calling, and Finish then frees the handle and
 * reports the result. transfers_ owns the buffers libcurl writes into, keyed by easy handle, so an
 * entry must outlive its handle's use.
 */
#include "framework/curl_http_transport.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "engine/format.h"

namespace framework {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
  // The data is not null-terminated, hence the explicit length. Returning any other count than the
  // one received would make libcurl abort the transfer.
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

// Held by pointer, so the addresses given to libcurl stay put when the map changes.
struct CurlHttpTransport::Transfer {
  std::string uri;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
  Completion done;
};

CurlHttpTransport::CurlHttpTransport() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
  // Easy handles have to leave the multi handle before it is cleaned up.
  CancelAll();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlHttpTransport::Accepts(std::string_view uri) const {
  return uri.starts_with("http://") || uri.starts_with("https://");
}

void CurlHttpTransport::Begin(std::string uri, Completion done) {
  CURL* easy = curl_easy_init();
  auto transfer = std::make_unique<Transfer>();
  transfer->uri = std::move(uri);
  transfer->done = std::move(done);
  const long timeout = static_cast<long>(timeout_.count());
  curl_easy_setopt(easy, CURLOPT_URL, transfer->uri.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  // Makes a status of 400 or above a failure, instead of a success carrying an error page.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  transfers_.emplace(easy, std::move(transfer));
}

void CurlHttpTransport::Update() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  if (running > 0 && frameWait_.count() > 0) {
    // Waits at most frameWait_ for network activity, then lets libcurl handle what arrived within
    // this same frame; with a zero wait Update does not pause here.
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(frameWait_.count()), nullptr);
    curl_multi_perform(multi, &running);
  }
  // Collected first, because a message does not survive the removal of its handle, and a
  // completion may start or cancel transfers.
  std::vector<std::pair<CURL*, CURLcode>> finished;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE) finished.emplace_back(message->easy_handle, message->data.result);
  }
  for (auto [easy, code] : finished) Finish(easy, code);
}

void CurlHttpTransport::Finish(void* easy, int curlCode) {
  auto it = transfers_.find(easy);
  // A completion earlier in the batch may have called CancelAll, leaving nothing to finish here.
  if (it == transfers_.end()) return;
  // Taken out of the map before `done` runs, so the completion can change transfers_ freely while
  // the body and error text stay alive.
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    transfer->done(WebResponse{true, std::move(transfer->body), {}});
    return;
  }
  // libcurl does not fill the error buffer for every failure; the general text for the code stands
  // in when it is empty.
  std::string reason = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
  transfer->done(WebResponse{false, {}, reason});
}

// Drops the transfers without calling their completions.
void CurlHttpTransport::CancelAll() {
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
  }
  transfers_.clear();
}

}  // namespace framework
