/*
 * Turns JSON-lines text into a time-sorted list of steps, or into one error text about the first
 * bad line. Loading reads the whole file and passes it to the parser, which checks each line's
 * time and hands the other key to a reader that validates the value for that action. The step and
 * action readers return either a result or an error string, so a failure travels up as plain text
 * and gains the script name and line number only at the top. One bad line rejects the whole
 * script.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/format.h"
#include "engine/json_bindings.h"

namespace app {

namespace {

using nlohmann::json;

// Reads an [x, y] pair of numbers, or nothing when the value has another shape or a number
// beyond a float.
std::optional<engine::Vector2> ReadPair(const json& value) {
  engine::Vector2 pair;
  // The array test comes first, so an object such as {"x": 1, "y": 2} is refused whatever
  // ParseJson accepts.
  if (!value.is_array() || !engine::ParseJson(value, pair)) return std::nullopt;
  return pair;
}

// A finger held longer than this is no swipe.
constexpr float kLongestSwipe = 60;

bool OnScreen(engine::Vector2 fraction) {
  // Both edges count as on screen, so 0 and 1 pass; a NaN fails every comparison and is refused.
  return fraction.x >= 0 && fraction.x <= 1 && fraction.y >= 0 && fraction.y <= 1;
}

// The action of one line, or an error text without the line number.
std::variant<ScriptAction, std::string> ReadAction(const std::string& key, const json& value) {
  if (key == "joystick") {
    auto pair = ReadPair(value);
    if (!pair) return std::string("\"joystick\" needs [x, y]");
    // Each axis is clamped on its own, so [3, -0.5] becomes (1, -0.5) instead of an error.
    return ScriptAction{HoldStick{glm::clamp(*pair, engine::Vector2(-1), engine::Vector2(1))}};
  }
  if (key == "tap") {
    auto pair = ReadPair(value);
    if (!pair || !OnScreen(*pair)) return std::string("\"tap\" needs [x, y] as fractions of the screen");
    return ScriptAction{TapAt{*pair}};
  }
  if (key == "walk_to" || key == "click") {
    // The type test must precede get, which throws on a value that is not a string.
    if (!value.is_string() || value.get<std::string>().empty()) return engine::Format("\"{0}\" needs a name", key);
    if (key == "walk_to") return ScriptAction{WalkTo{value.get<std::string>()}};
    return ScriptAction{ClickButton{value.get<std::string>()}};
  }
  if (key == "swipe") {
    std::vector<float> v;
    if (value.is_array() && value.size() == 5) {
      for (const json& n : value) {
        // Stopping early leaves fewer than five numbers in v, and that short count is what makes
        // the check below refuse the line.
        if (!n.is_number() || !std::isfinite(n.get<double>())) break;
        v.push_back(n.get<float>());
      }
    }
    // The size test has to stay first, because the tests after it index v. Durations of 0 and 60
    // pass, 61 does not.
    if (v.size() != 5 || !OnScreen({v[0], v[1]}) || !OnScreen({v[2], v[3]}) || v[4] < 0 || v[4] > kLongestSwipe)
      return std::string("\"swipe\" needs [x0, y0, x1, y1, seconds] with fractions of the screen");
    return ScriptAction{SwipeAcross{{v[0], v[1]}, {v[2], v[3]}, v[4]}};
  }
  if (key == "enter_minigame") {
    if (!value.is_string() || value.get<std::string>().empty())
      return std::string("\"enter_minigame\" needs a scene name");
    return ScriptAction{EnterMiniGame{value.get<std::string>()}};
  }
  if (key == "key") {
    // A JSON value of another type simply compares unequal to the text, so no type test is needed
    // here.
    if (value != "back") return std::string("\"key\" knows only \"back\"");
    return ScriptAction{PressBack{}};
  }
  return engine::Format("unknown action \"{0}\"", key);
}

std::variant<ScriptStep, std::string> ReadStep(const std::string& text) {
  // The false turns exceptions off; a syntax error then comes back as a discarded value, tested
  // next.
  json line = json::parse(text, nullptr, false);
  if (line.is_discarded() || !line.is_object()) return std::string("not a JSON object");
  auto at = line.find("at");
  if (at == line.end() || !at->is_number() || at->get<double>() < 0)
    return std::string("\"at\" must be a time in seconds");
  // "at" is known to be present here, so a size of two leaves exactly one action key.
  if (line.size() != 2) return std::string("each line holds \"at\" and exactly one action");
  for (auto& [key, value] : line.items()) {
    if (key == "at") continue;
    auto action = ReadAction(key, value);
    if (auto* error = std::get_if<std::string>(&action)) return *error;
    // The line number is not known here; the 0 is replaced by ParseInputScript.
    return ScriptStep{at->get<double>(), 0, std::get<ScriptAction>(action)};
  }
  return std::string("no action");
}

bool IsSkipped(const std::string& line) {
  // Carriage return counts as blank, so an empty line in a file with Windows line ends is skipped
  // too. An indented '#' also starts a comment.
  auto first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

}  // namespace

InputScriptParse ParseInputScript(const std::string& text, const std::string& name) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  // The count also advances on skipped lines, so the number in an error matches the one an editor
  // shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (IsSkipped(line)) continue;
    auto step = ReadStep(line);
    if (auto* error = std::get_if<std::string>(&step)) {
      std::string where = name.empty() ? std::string("script") : engine::Format("script '{0}'", name);
      return {std::nullopt, engine::Format("{0} line {1}: {2}", where, number, *error)};
    }
    steps.push_back(std::get<ScriptStep>(step));
    steps.back().line = number;
  }
  // Lines timed 2, 1, 1 end up in the order second, third, first. A script without any steps
  // yields an empty list, not an error.
  std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return {std::move(steps), {}};
}

InputScriptParse LoadInputScript(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {std::nullopt, engine::Format("script '{0}' cannot be read", path)};
  std::stringstream text;
  text << file.rdbuf();
  return ParseInputScript(text.str(), path);
}

}  // namespace app
