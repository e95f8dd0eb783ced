#include "framework/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace framework {

namespace {

constexpr std::filesystem::perms kOwnerOnlyFolder = std::filesystem::perms::owner_all;
constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;

// The files SQLite keeps beside a database while it writes.
constexpr const char* kDatabaseSidecars[] = {"-wal", "-shm", "-journal"};

void MakeOwnerOnly(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) ::chmod(file.c_str(), kOwnerOnlyFile);
}

}  // namespace

void CreatePrivateFolder(const std::filesystem::path& folder, std::error_code& error) {
  // True only when the folder itself was made now: an existing one keeps its mode.
  bool made = std::filesystem::create_directories(folder, error);
  if (made && !error) std::filesystem::permissions(folder, kOwnerOnlyFolder, error);
}

void MakePrivateDatabase(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) {
    // O_EXCL: if another process made it in between, its file is tightened below instead.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnlyFile);
    if (fd >= 0) ::close(fd);
  }
  MakeOwnerOnly(file);
  for (const char* sidecar : kDatabaseSidecars) MakeOwnerOnly(file.string() + sidecar);
}

}  // namespace framework
