#pragma once
// The arena program's command line. It is a contract: tests, tools and CI scripts rely on
// every option keeping its name and meaning. Paths are checked as they are read: --assets names
// an existing folder, --report a file that can be written; --dt runs from 0.0001 to 1 second.
//
//   arena [--headless] [--frames N | --seconds S] [--dt SEC] [--seed N]
//         [--save-dir DIR] [--assets DIR] [--setting KEY=VALUE]... [--script FILE]
//         [--autoplay] [--report FILE] [--screenshot FILE] [--window WxH] [--log-level LEVEL]

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/log.h"

namespace app {

// A value given with --setting, typed by its form: "12" is an int, "1.5" a float (within the
// float's range), "true"/"false" a bool, anything else text.
using SettingValue = std::variant<int, float, bool, std::string>;

struct SettingOverride {
  std::string key;
  SettingValue value;
};

struct CommandLine {
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;  // fixed frame time of headless runs
  std::uint32_t seed = 1;
  std::optional<std::string> saveDir;
  std::optional<std::string> assetsDir;
  std::vector<SettingOverride> settings;
  std::optional<std::string> script;
  bool autoplay = false;
  std::optional<std::string> report;
  std::optional<std::string> screenshot;
  int windowWidth = 540;
  int windowHeight = 960;
  engine::LogLevel logLevel = engine::LogLevel::Info;
  bool help = false;
};

struct ParseResult {
  std::optional<CommandLine> options;
  std::string error;  // one line naming the option, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
SettingValue ParseSettingValue(const std::string& text);
const char* UsageText();

}  // namespace app
