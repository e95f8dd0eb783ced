#pragma once
// UrlOpener: where the game sends a web address to be opened (links in texts, the privacy
// policy). A desktop build has no browser to hand it to, so the default writes the line
// "open url: <address>"; a platform installs its own opener. The address is passed as data,
// never through a shell.

#include <functional>
#include <string>

namespace game::UrlOpener {

void Open(const std::string& url);
// A null opener puts the logging default back.
void SetOpener(std::function<void(const std::string&)> opener);

}  // namespace game::UrlOpener
