#pragma once
// InputScript: a timed list of player actions read from JSON lines, so a run can be steered the
// way a person would (stick, taps, swipes, button clicks, the back key). Each line is one object with
// "at" (unscaled seconds since start) and exactly one action. The script only describes the
// actions; the InputDriver performs them. Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace app {

struct HoldStick {
  engine::Vector2 direction;  // -1..1 on both axes; (0, 0) releases the stick
};
struct WalkTo {
  std::string objectName;
};
struct TapAt {
  engine::Vector2 screenFraction;  // 0..1 from the top left
};
struct ClickButton {
  std::string buttonId;
};
struct PressBack {};
struct SwipeAcross {
  engine::Vector2 from, to;  // 0..1 from the top left
  float seconds = 0;
};
// Leaves the level for a mini-game scene the way its entrance does ("RunnerGame"); until the
// subway entrance is in the level, scripts go in through this.
struct EnterMiniGame {
  std::string sceneName;
};

using ScriptAction = std::variant<HoldStick, WalkTo, TapAt, ClickButton, PressBack, SwipeAcross, EnterMiniGame>;

struct ScriptStep {
  double at = 0;
  int line = 0;  // 1-based, for messages
  ScriptAction action;
};

struct InputScriptParse {
  std::optional<std::vector<ScriptStep>> steps;  // in time order; ties keep file order
  std::string error;                             // one line naming the line, when steps is empty
};

// `name` (the file) goes into the error when given: "script 'walk.jsonl' line 3: ...".
InputScriptParse ParseInputScript(const std::string& text, const std::string& name = {});
InputScriptParse LoadInputScript(const std::string& path);

}  // namespace app
