#pragma once
// Web servers on the loopback address for hot-update tests, never an outside one.
// LoopbackHttpServer serves a folder with Python's standard http.server on a free port, started
// and stopped with the object. SilentServer listens on a free port and never answers: the
// kernel completes each connection, nobody reads the request, so a client waits until its
// time-out; it counts the connections made to it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace game_test {

// A port the system hands out as free, with a listening socket on it (or -1).
inline int ListenOnFreePort(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

inline bool CanConnect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(const std::filesystem::path& folder) {
    int probe = ListenOnFreePort(port_);
    if (probe < 0) return;
    close(probe);
    pid_ = fork();
    if (pid_ == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      std::string port = std::to_string(port_);
      std::string dir = folder.string();
      execl(ARENA_PYTHON3, ARENA_PYTHON3, "-m", "http.server", port.c_str(), "--bind", "127.0.0.1", "--directory",
            dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once it takes connections; a server that never comes up leaves the test to fail on
    // its first request.
    for (int i = 0; i < 500 && !CanConnect(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int port_ = 0;
  pid_t pid_ = -1;
};

class SilentServer {
 public:
  SilentServer() : fd_(ListenOnFreePort(port_)) {}
  ~SilentServer() {
    if (fd_ >= 0) close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // The connections waiting in the queue, taken (and closed) now.
  int TakeConnections() {
    int count = 0;
    timeval none{0, 0};
    for (;;) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(fd_, &ready);
      if (select(fd_ + 1, &ready, nullptr, nullptr, &none) <= 0) return count;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return count;
      close(client);
      ++count;
    }
  }

 private:
  int port_ = 0;
  int fd_ = -1;
};

}  // namespace game_test
