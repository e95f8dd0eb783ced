/*
 * Works out gate results, crowd sizes, map numbers and label texts from its arguments alone. The
 * runner applies a `GateOutcome` in two parts, bodies first and then the count, so its three
 * numbers must agree: the old count, taken as at least 0, plus `created` minus `removed` gives
 * `count`.
 */
#include "game/minigames/runner/runner_rules.h"

#include <algorithm>

#include "engine/format.h"

namespace game::MiniGame_RunnerGame {

namespace {

// Multiply gates compound; the crowd stops growing here long before a count could overflow.
constexpr int kMaxCrowd = 999;

std::string_view GateOperatorText(ZoneChangeType type) {
  switch (type) {
    case ZoneChangeType::Add:
      return "+";
    case ZoneChangeType::Multi:
      return "x";
    case ZoneChangeType::Minus:
      return "-";
    case ZoneChangeType::Divide:
      return "÷";
  }
  return "";
}

std::string_view SignShapeName(ZoneSignType sign) {
  switch (sign) {
    case ZoneSignType::Circle:
      return "Circle";
    case ZoneSignType::Triangle:
      return "Triangle";
    case ZoneSignType::Rectangle:
      return "Rectangle";
    case ZoneSignType::None:
      break;
  }
  return "";
}

// The target comes in as `long long` so that a large product is capped before it is narrowed. 400
// people through x3 would be 1200, so 999 remain and 599 are created. A crowd already above the
// cap keeps its size.
GateOutcome GrowCrowd(int count, long long target) {
  int next = static_cast<int>(std::min<long long>(target, kMaxCrowd));
  return {std::max(next, count), std::max(next - count, 0), 0};
}

GateOutcome ShrinkCrowd(int count, int next) { return {next, 0, count - next}; }

}  // namespace

// A negative count is taken as 0, and a negative gate number changes nothing. Division drops the
// remainder: 10 people through ÷3 leave 3 and lose 7, and 3 people through ÷5 leave none.
GateOutcome ApplyGate(ZoneChangeType type, int number, int count) {
  count = std::max(count, 0);
  if (number < 0) return {count, 0, 0};
  switch (type) {
    case ZoneChangeType::Add:
      return GrowCrowd(count, static_cast<long long>(count) + number);
    case ZoneChangeType::Multi:
      if (number == 0) return ShrinkCrowd(count, 0);
      return GrowCrowd(count, static_cast<long long>(count) * number);
    case ZoneChangeType::Minus:
      return ShrinkCrowd(count, std::max(count - number, 0));
    case ZoneChangeType::Divide:
      if (number == 0) return {count, 0, 0};
      return ShrinkCrowd(count, count / number);
  }
  return {count, 0, 0};
}

float RoadClamp(float scopeRadius) { return kRoadEdge - scopeRadius / 2; }

float ScopeRadiusFor(int count) {
  if (count < 10) return 4;
  if (count < 50) return 5;
  if (count < 100) return 6;
  if (count < 200) return 8;
  return 10;
}

// Takes an index, not a count: the tenth person has index 9 and ring 2, the eleventh index 10 and
// ring 4.
float RingRadiusFor(int index) {
  if (index < 10) return 2;
  if (index < 50) return 4;
  if (index < 100) return 6;
  if (index < 200) return 8;
  if (index < 500) return 12;
  return 14;
}

int RunnerMapFor(int storedLevel) {
  // The upper limit is one past the last map, so that too high a level can still be told from the
  // last one. 12 stays 12, while 13 and 50 both become 13 and wrap to 3; 0 is raised to 3.
  int level = std::clamp(storedLevel, kFirstMap, kLastMap + 1);
  return level > kLastMap ? kFirstMap : level;
}

int NextRunnerMap(int level) { return RunnerMapFor(level + 1); }

std::string RunnerMapAsset(int level) { return engine::Format("Runner_Map_{0}", level); }

std::string GateText(ZoneChangeType type, int number) {
  return engine::Format("{0}{1}", GateOperatorText(type), number);
}

std::string GateTextWithSign(ZoneChangeType type, int number, int hidden, ZoneSignType sign) {
  std::string digits = std::to_string(number);
  std::string shown = std::to_string(hidden);
  // The replacement below compares single characters, so `hidden` must be one digit.
  if (sign == ZoneSignType::None || hidden < 0 || hidden > 9 || digits.find(shown) == std::string::npos)
    return GateText(type, number);
  std::string shape = engine::Format("<size=30><sprite name={0}></size>", SignShapeName(sign));
  std::string text;
  // Replaces every matching digit: with 5 hidden, 15 shows "1" and the shape, and 55 shows the
  // shape twice.
  for (char c : digits) text += c == shown[0] ? shape : std::string(1, c);
  return engine::Format("{0}{1}", GateOperatorText(type), text);
}

std::string SignBoardText(ZoneSignType sign, int number) {
  return engine::Format("<size=50><sprite name={0}><sprite name=Equal></size>{1}", SignShapeName(sign), number);
}

std::string SignBannerText(ZoneSignType sign, int number) {
  return engine::Format("<size=95><sprite name={0}><sprite name=Equal></size>{1}", SignShapeName(sign), number);
}

bool IsGoodGate(ZoneChangeType type) { return type == ZoneChangeType::Add || type == ZoneChangeType::Multi; }

}  // namespace game::MiniGame_RunnerGame
