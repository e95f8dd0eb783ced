// Saving the settings store: the level record (one 100 kB text) that the game writes whenever a
// level is recorded, and the handful of small values a quit writes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "framework/settings_store.h"

namespace {

std::filesystem::path BenchFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

void BM_SaveLevelRecord(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const auto folder = BenchFolder("arena-settings-bench-record");
  {
    framework::SettingsStore store(folder);
    std::string record(static_cast<std::size_t>(state.range(0)), 'r');
    int n = 0;
    for (auto _ : state) {
      // A different record each time, so that every save really writes it.
      record[static_cast<std::size_t>(n) % record.size()] = static_cast<char>('a' + n % 26);
      ++n;
      store.SetString("LV_1", record);
      if (!store.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveLevelRecord)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

void BM_SaveOnQuit(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const auto folder = BenchFolder("arena-settings-bench-quit");
  {
    framework::SettingsStore store(folder);
    int n = 0;
    for (auto _ : state) {
      ++n;
      store.SetString("UserData.EXIT_TIME", "18/12/2026 00:10:" + std::to_string(n % 60));
      store.SetInt("UserData.DIAMOND", n);
      store.SetInt("Exp_CurLevelExp", n * 3);
      store.SetFloat("Music.Volume", 0.5f + static_cast<float>(n % 10) / 100);
      if (!store.Save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOnQuit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
