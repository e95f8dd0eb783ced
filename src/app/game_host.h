#pragma once
// GameHost: one running game. It builds the world, the framework and the game's root, runs the
// frame loop in the documented order, and ends the run the way a player's quit does: the exit
// is recorded and the store saved. A framework restart (after a failed scene load) builds the
// framework and the root anew inside the same run.

#include <memory>
#include <optional>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/error_collector.h"
#include "app/input_driver.h"
#include "app/input_script.h"
#include "app/run_report.h"
#include "app/script_player.h"

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace framework {
class Framework;
}

namespace app {

class GameHost {
 public:
  explicit GameHost(CommandLine options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Plays these steps through the input driver from the next frame on.
  void SetScript(std::vector<ScriptStep> steps);

  // Runs until the stop condition of the options; returns the process exit status (1 when the
  // screenshot or the report asked for could not be written).
  int Run();
  // One frame of `dt` seconds of real time, on the input the platform wrote since the last one.
  void Frame(float dt);
  // Quits as a player does: exit recorded, store saved, framework shut down.
  void Quit();

  engine::World& world() { return *world_; }
  InputDriver& inputDriver() { return *inputDriver_; }
  framework::Framework& framework() { return *framework_; }
  int frames() const { return frames_; }
  RunReport Report() const;

 private:
  void StartFramework();
  void StopFramework();
  void ApplySettingOverrides();
  bool ShouldStop() const;
  // Notes when the level's guide, seen running in this run, is finished.
  void WatchGuide();
  int RunHeadless();
  int RunWindowed();

  CommandLine options_;
  ErrorCollector errors_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ComponentRegistry> registry_;
  std::unique_ptr<framework::Framework> framework_;
  std::unique_ptr<InputDriver> inputDriver_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<Autoplay> autoplay_;
  int frames_ = 0;
  bool quit_ = false;
  bool musicStarted_ = false;
  std::optional<int> drawCalls_;  // of the last frame drawn, in windowed runs only
  bool guideRunning_ = false;
  std::optional<double> guideDoneAt_;
  bool reportFailed_ = false;
};

}  // namespace app
