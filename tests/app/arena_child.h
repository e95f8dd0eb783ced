#pragma once
// Runs the `arena` program as a child process on a save folder, for tests that kill it or hand it
// damaged files. It does not read the child's output: a run tells what it saw through --report.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game_test {

class ArenaChild {
 public:
  // A run that takes longer than this is stuck: it is killed and reported as hung.
  static constexpr std::chrono::seconds kHangGuard{300};

  explicit ArenaChild(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{ARENA_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ != 0) return;
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ~ArenaChild() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  ArenaChild(const ArenaChild&) = delete;
  ArenaChild& operator=(const ArenaChild&) = delete;

  bool started() const { return pid_ > 0; }

  // Kills the child unless it already ended; true when the kill landed on a running process.
  bool Kill() {
    if (Poll()) return false;
    kill(pid_, SIGKILL);
    Wait();
    return WIFSIGNALED(*status_) && WTERMSIG(*status_) == SIGKILL;
  }

  // Waits for the end, killing the child once the hang guard runs out; the exit code, or
  // nullopt for a child that died of a signal or hung.
  std::optional<int> Finish() {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!Poll()) {
      if (std::chrono::steady_clock::now() > deadline) {
        hung_ = true;
        kill(pid_, SIGKILL);
        Wait();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(*status_)) return WEXITSTATUS(*status_);
    return std::nullopt;
  }

  bool hung() const { return hung_; }

 private:
  bool Poll() {
    if (status_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    return true;
  }
  void Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
  bool hung_ = false;
};

// The report a run wrote, or null when it wrote none or an unreadable one.
inline nlohmann::json ReadReport(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace game_test
