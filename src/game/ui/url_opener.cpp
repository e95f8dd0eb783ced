/*
 * Sends each address to a single replaceable opener, which logs it until another is installed.
 */
#include "game/ui/url_opener.h"

#include "engine/log.h"

namespace game::UrlOpener {

namespace {

void LogUrl(const std::string& url) { engine::Log::Info("open url: {0}", url); }

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener = LogUrl;
  return opener;
}

}  // namespace

void Open(const std::string& url) { Opener()(url); }

// The stored function is never left empty, so Open calls it without a test.
void SetOpener(std::function<void(const std::string&)> opener) { Opener() = opener ? std::move(opener) : LogUrl; }

}  // namespace game::UrlOpener
