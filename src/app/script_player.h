#pragma once
// ScriptPlayer: plays an input script against the clock. Every step whose time has come is
// handed to the input driver before the frame runs; a step naming something that is not there
// is an error line and the script goes on.

#include <cstddef>
#include <vector>

#include "app/input_driver.h"
#include "app/input_script.h"

namespace app {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, InputDriver& driver) : steps_(std::move(steps)), driver_(driver) {}

  // Hands the steps due by `unscaledTime` to the driver; the driver writes the input.
  void Update(double unscaledTime);
  bool finished() const { return next_ >= steps_.size(); }

 private:
  void Perform(const ScriptAction& action);

  std::vector<ScriptStep> steps_;
  InputDriver& driver_;
  std::size_t next_ = 0;
};

}  // namespace app
