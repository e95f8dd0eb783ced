/*
 * Turns the argument list into a CommandLine, or into a one-line error at the first argument that
 * doesn't fit. Plain flags are set directly in the parsing loop, while options that take a value
 * are looked up in a table of setters, each of which checks its text and stores the result. A
 * setter only answers yes or no; the loop words the message. Repeating an option overwrites its
 * earlier value, except for settings, which pile up in the order given.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

namespace app {

namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do a leading space or plus
// sign and a value too big for long long. After a failure out may already hold the leading digits,
// so it counts only when this returns true.
bool ParseInt(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// The finite check matters because from_chars also reads "inf" and "nan". A NaN would slip through
// the callers' range tests, since each comparison with it is false, and a run of NaN seconds would
// never reach its end.
bool ParseDouble(const std::string& text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// "540x960" splits at the first x into 540 and 960; "540x960x2" fails because "960x2" is not a
// whole number. Both sides must lie within 64 to 8192, and w and h stay untouched unless both
// pass.
bool ParseWindow(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long lw = 0, lh = 0;
  if (!ParseInt(text.substr(0, x), lw) || !ParseInt(text.substr(x + 1), lh)) return false;
  if (lw < 64 || lh < 64 || lw > 8192 || lh > 8192) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

// The frame time of headless runs: below a ten-thousandth of a second a run of any game length
// takes for ever; above a second the game's own clamp takes over.
constexpr double kShortestDt = 0.0001;
constexpr double kLongestDt = 1;

using Setter = std::function<bool(CommandLine&, const std::string&)>;

// The error_code form doesn't throw, so a path that is missing or cannot be examined simply counts
// as no folder.
bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// A file the run can write at its end: one there already that takes writes (an earlier report,
// /dev/stdout), or a new one in a folder that takes files; never a folder. Checked before the
// run, so hours of play never end in an unwritable report.
bool IsWritableFile(const std::filesystem::path& path) {
  std::error_code error;
  if (IsFolder(path)) return false;
  if (std::filesystem::exists(path, error)) return ::access(path.c_str(), W_OK) == 0;
  // A bare name such as "report.json" has an empty parent path, which stands for the current
  // folder.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  return IsFolder(folder) && ::access(folder.c_str(), W_OK) == 0;
}

// An option whose value is any non-empty text (a path).
Setter TextOption(std::optional<std::string> CommandLine::*field) {
  // The lambda keeps a pointer to the member, so the same code fills whichever field it was made
  // for. Only emptiness is refused here; whether the path exists is not looked at.
  return [field](CommandLine& c, const std::string& v) {
    if (v.empty()) return false;
    c.*field = v;
    return true;
  };
}

// Built on the first call and shared by later ones. A new option with a value needs an entry here
// and a mention in UsageText; the parsing loop stays as it is.
const std::map<std::string, Setter>& ValueOptions() {
  static const std::map<std::string, Setter> options = {
      {"--frames",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         // The range is checked while the number is still a long long, so the cast to int cannot
         // lose anything. Zero is accepted.
         if (!ParseInt(v, n) || n < 0 || n > 100000000) return false;
         c.frames = static_cast<int>(n);
         return true;
       }},
      {"--seconds",
       [](CommandLine& c, const std::string& v) {
         double s = 0;
         if (!ParseDouble(v, s) || s < 0) return false;
         c.seconds = s;
         return true;
       }},
      {"--dt",
       [](CommandLine& c, const std::string& v) {
         double dt = 0;
         if (!ParseDouble(v, dt) || dt < kShortestDt || dt > kLongestDt) return false;
         c.dt = dt;
         return true;
       }},
      {"--seed",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         // The upper limit is the largest 32-bit unsigned value, so a larger seed is refused
         // instead of silently wrapping to another one.
         if (!ParseInt(v, n) || n < 0 || n > 0xffffffffLL) return false;
         c.seed = static_cast<std::uint32_t>(n);
         return true;
       }},
      {"--save-dir", TextOption(&CommandLine::saveDir)},
      {"--assets",
       [](CommandLine& c, const std::string& v) {
         if (!IsFolder(v)) return false;
         c.assetsDir = v;
         return true;
       }},
      {"--setting",
       [](CommandLine& c, const std::string& v) {
         auto eq = v.find('=');
         // Only the first equals sign splits: "a=b=c" gives key "a" and text "b=c". "a=" is a
         // valid empty text, while "=5" has no key and is refused.
         if (eq == std::string::npos || eq == 0) return false;
         c.settings.push_back({v.substr(0, eq), ParseSettingValue(v.substr(eq + 1))});
         return true;
       }},
      {"--script", TextOption(&CommandLine::script)},
      {"--report",
       [](CommandLine& c, const std::string& v) {
         if (v.empty() || !IsWritableFile(v)) return false;
         c.report = v;
         return true;
       }},
      {"--screenshot", TextOption(&CommandLine::screenshot)},
      {"--window", [](CommandLine& c, const std::string& v) { return ParseWindow(v, c.windowWidth, c.windowHeight); }},
      {"--log-level", [](CommandLine& c, const std::string& v) { return engine::Log::ParseLevel(v, c.logLevel); }},
  };
  return options;
}

}  // namespace

SettingValue ParseSettingValue(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  long long n = 0;
  // A whole number outside the int range, such as 3000000000, falls through; having no dot or
  // exponent it isn't tried as a float either and ends as text.
  if (ParseInt(text, n) && n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
  // A float needs a dot or an exponent in its text, so "1e3" becomes 1000.0 while "nan" and "inf"
  // stay text.
  double d = 0;
  // A number beyond the float's range has no float: converting it would be undefined.
  if (text.find_first_of(".eE") != std::string::npos && ParseDouble(text, d) &&
      std::fabs(d) <= std::numeric_limits<float>::max()) {
    return static_cast<float>(d);
  }
  return text;
}

// Expects the arguments without the program's name, which would be refused as an unknown option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      c.headless = true;
    } else if (arg == "--autoplay") {
      c.autoplay = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still gives an error
      // instead of the help.
      c.help = true;
    } else if (auto it = ValueOptions().find(arg); it != ValueOptions().end()) {
      if (i + 1 >= args.size()) return {std::nullopt, "arena: option " + arg + " needs a value"};
      // The next argument is taken as the value whatever it looks like: "--script --headless"
      // makes "--headless" the script path and leaves the flag unset. Moving i on keeps the loop
      // from reading it again as an option.
      const std::string& value = args[++i];
      if (!it->second(c, value)) return {std::nullopt, "arena: bad value '" + value + "' for option " + arg};
    } else {
      return {std::nullopt, "arena: unknown option '" + arg + "' (see --help)"};
    }
  }
  // Tested after the loop so the order of the two doesn't matter. It asks whether each was given,
  // not its value, so "--frames 0 --seconds 5" is refused too.
  if (c.frames && c.seconds) return {std::nullopt, "arena: options --frames and --seconds exclude each other"};
  return {c, {}};
}

const char* UsageText() {
  return "usage: arena [--headless] [--frames N | --seconds S] [--dt SEC] [--seed N]\n"
         "             [--save-dir DIR] [--assets DIR] [--setting KEY=VALUE]... [--script FILE]\n"
         "             [--autoplay] [--report FILE] [--screenshot FILE] [--window WxH]\n"
         "             [--log-level debug|info|warning|error|fatal|none]\n";
}

}  // namespace app
