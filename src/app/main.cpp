// The arena program: parses the command line and runs the game.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_host.h"
#include "app/input_script.h"

// Checks the command line, then the optional script, and only then builds the host, so a mistake
// in either ends with exit code 2 before the game is set up. The script path is read before the
// options are moved into the host. Otherwise the exit code is the host's own.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  std::vector<app::ScriptStep> script;
  if (parsed.options->script) {
    app::InputScriptParse loaded = app::LoadInputScript(*parsed.options->script);
    if (!loaded.steps) {
      std::fprintf(stderr, "%s\n", loaded.error.c_str());
      return 2;
    }
    script = std::move(*loaded.steps);
  }
  app::GameHost host(std::move(*parsed.options));
  if (!script.empty()) host.SetScript(std::move(script));
  return host.Run();
}
