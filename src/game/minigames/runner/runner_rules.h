#pragma once
// RunnerRules: the arithmetic of the runner mini-game, apart from any object: what a gate does to
// the crowd, how wide the runner may steer with a crowd of a given size, the rings new people
// appear on, the cycle of runner maps and the texts of gates, sign boards and the sign banner.
// The scene's components call these; they hold no state of their own.

#include <string>
#include <string_view>

#include "engine/field_visitor.h"

namespace game::MiniGame_RunnerGame {

enum class ZoneChangeType { Add = 0, Multi = 1, Minus = 2, Divide = 3 };
enum class ZoneSignType { None = -1, Circle = 0, Triangle = 1, Rectangle = 2 };
// The crowd's clothes; the paid entrance's runner dresses it as participants.
enum class TestFollowerSkin { Homeless = 0, Participant = 1, SquidGuard = 2 };

// The road is this wide; the runner's centre keeps kRoadEdge − scopeRadius / 2 from its middle.
inline constexpr float PLATFORM_WIDTH = 22;
inline constexpr float kRoadEdge = 11.4f;
// The maps run from the first to the last, then start again at the first.
inline constexpr int kFirstMap = 3;
inline constexpr int kLastMap = 12;

// What passing a gate does: the new count and how many people appear or fall away.
struct GateOutcome {
  int count = 0;
  int created = 0;
  int removed = 0;
};
// A multiply gate of 0 empties the crowd like any other loss, and a divide gate of 0 changes
// nothing: a gate never leaves people running under a label that does not count them.
GateOutcome ApplyGate(ZoneChangeType type, int number, int count);

// How far the runner may stand from the road's middle.
float RoadClamp(float scopeRadius);
// The scope around the runner for a crowd of `count`: 4, 5, 6, 8 or 10.
float ScopeRadiusFor(int count);
// The ring new person number `index` (0-based over the whole crowd) appears on: 2 … 14.
float RingRadiusFor(int index);

// The map to play for the stored level: below the first plays the first, past the last starts
// the cycle again.
int RunnerMapFor(int storedLevel);
// The map after `level` in the cycle.
int NextRunnerMap(int level);
std::string RunnerMapAsset(int level);

// "+5", "x2", "-10", "÷3".
std::string GateText(ZoneChangeType type, int number);
// The gate text with the digits of `hidden` replaced by the sign's shape, when the number shows
// them; the plain text otherwise (and for no sign or a hidden number above 9).
std::string GateTextWithSign(ZoneChangeType type, int number, int hidden, ZoneSignType sign);
// The board's "shape = number" and the banner's larger one.
std::string SignBoardText(ZoneSignType sign, int number);
std::string SignBannerText(ZoneSignType sign, int number);
// A good gate (add, multiply) looks green, a bad one red.
bool IsGoodGate(ZoneChangeType type);

}  // namespace game::MiniGame_RunnerGame

template <>
struct engine::EnumNames<game::MiniGame_RunnerGame::ZoneChangeType> {
  static constexpr EnumEntry entries[] = {{"Add", 0}, {"Multi", 1}, {"Minus", 2}, {"Divide", 3}};
};

template <>
struct engine::EnumNames<game::MiniGame_RunnerGame::ZoneSignType> {
  static constexpr EnumEntry entries[] = {{"None", -1}, {"Circle", 0}, {"Triangle", 1}, {"Rectangle", 2}};
};

template <>
struct engine::EnumNames<game::MiniGame_RunnerGame::TestFollowerSkin> {
  static constexpr EnumEntry entries[] = {{"Homeless", 0}, {"Participant", 1}, {"SquidGuard", 2}};
};
