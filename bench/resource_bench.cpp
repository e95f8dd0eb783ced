// Hot update's two costs at start: a resource check against a loopback server when nothing
// changed (the version document, the cached list and every cached package verified), and
// verifying and mounting 20 MB of cached packages before the preload reads them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_registry.h"
#include "engine/log.h"
#include "framework/curl_http_transport.h"
#include "framework/event_pool.h"
#include "framework/loopback_http_server.h"
#include "framework/resource_manager.h"
#include "framework/resource_packer.h"
#include "framework/web_request_manager.h"

namespace {

// One package comes from each content folder, so 20 folders of 1,048,576 bytes make 20,971,520
// bytes to verify and mount.
constexpr int kPackages = 20;
constexpr std::size_t kPackageBytes = 1 << 20;

// Clears what an earlier run left, so no old cache or published file is picked up. The folder is
// not created here; WriteContent does that.
std::filesystem::path BenchFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

// Content of `count` folders of one file each, `bytes` long and not compressible to nothing.
void WriteContent(const std::filesystem::path& root, int count, std::size_t bytes) {
  std::uint32_t seed = 7;
  for (int i = 0; i < count; ++i) {
    std::filesystem::create_directories(root / ("Folder" + std::to_string(i)));
    std::string data(bytes, '\0');
    for (char& c : data) {
      // The seed is fixed and runs on from file to file, so each run writes the same data while
      // the files differ. The top byte picks the letter: 200 % 26 is 18, which gives 's'.
      seed = seed * 1664525u + 1013904223u;
      c = static_cast<char>('a' + (seed >> 24) % 26);
    }
    std::ofstream(root / ("Folder" + std::to_string(i)) / "Data.txt", std::ios::binary) << data;
  }
}

// Packages are published with their bytes as they are, so the figures hold no decoding cost.
framework::ResourcePacker::Encode Identity() {
  return [](std::string bytes) { return bytes; };
}

// One update run to the end into `cache`, so that the benchmarks start from an updated cache.
bool FillCache(framework::WebRequestManager& web, framework::ResourceManager& resources, const std::string& url) {
  // Empty until the answer has arrived and parsed. Requests move on only while web.Update() is
  // called, so the loop below drives them, with a limit that turns a missing answer into false.
  std::optional<framework::VersionInfo> info;
  web.Fetch(url + "version.txt", [&](framework::WebResponse r) { info = framework::VersionInfo::Parse(r.bytes); });
  for (int i = 0; i < 10000 && !info; ++i) web.Update();
  if (!info) return false;
  // Three states: empty while the update runs, then true or false. The version list must be in
  // place before the check, and the check before the download, so each step starts from the
  // callback of the one before.
  std::optional<bool> done;
  resources.UpdateVersionList(
      *info,
      [&] {
        resources.CheckResources([&](int, std::int64_t) { resources.UpdateResources([&](bool ok) { done = ok; }); });
      },
      [&](const std::string&) { done = false; });
  for (int i = 0; i < 100000 && !done; ++i) web.Update();
  return done.value_or(false);
}

// Packs the content, serves it over loopback and fills the cache through the same steps a client
// takes. Publishing comes before the server starts, and the server before its url is used.
// Benchmarks must look at ready first.
struct UpdateSetup {
  explicit UpdateSetup(const char* name, int packages, std::size_t bytes) : folder(BenchFolder(name)) {
    WriteContent(folder / "content", packages, bytes);
    std::string error;
    framework::ResourcePacker::Pack(folder / "content", folder / "published", Identity(), 1, error);
    server = std::make_unique<game_test::LoopbackHttpServer>(folder / "published");
    auto http = std::make_unique<framework::CurlHttpTransport>();
    // Wait on the sockets instead of spinning while the server answers.
    http->SetFrameWait(std::chrono::milliseconds(1));
    web.AddTransport(std::move(http));
    resources.SetResourceMode(framework::ResourceMode::Updatable);
    resources.SetCacheFolder(folder / "cache");
    resources.SetUpdatePrefixUri(server->url() + "Android");
    // The callback keeps this, so the setup has to stay where it was built for as long as
    // resources may download.
    resources.SetDownloader([this](std::string uri, std::function<void(framework::WebResponse)> done) {
      web.Fetch(std::move(uri), std::move(done));
    });
    ready = FillCache(web, resources, server->url());
  }
  ~UpdateSetup() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  std::unique_ptr<game_test::LoopbackHttpServer> server;
  framework::EventPool events;
  // Built from events, as resources is from assets, so each must stay declared after what it
  // refers to.
  framework::WebRequestManager web{events};
  engine::AssetRegistry assets;
  framework::ResourceManager resources{assets};
  bool ready = false;
};

void BM_ResourceCheckWithNothingToUpdate(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  UpdateSetup setup("arena-resource-bench-check", 16, 64 * 1024);
  if (!setup.ready) return state.SkipWithError("the update did not complete");
  for (auto _ : state) {
    // Empty while the check runs, -1 when the version document or list is not as expected,
    // otherwise the number of packages to update. The wait below keeps this local alive until a
    // callback has written it.
    std::optional<int> toUpdate;
    setup.web.Fetch(setup.server->url() + "version.txt", [&](framework::WebResponse r) {
      auto info = framework::VersionInfo::Parse(r.bytes);
      if (!info || setup.resources.CheckVersionList(info->InternalResourceVersion) !=
                       framework::CheckVersionListResult::Updated) {
        toUpdate = -1;
        return;
      }
      setup.resources.CheckResources([&](int count, std::int64_t) { toUpdate = count; });
    });
    while (!toUpdate) setup.web.Update();
    if (*toUpdate != 0) state.SkipWithError("the check found something to update");
  }
}
BENCHMARK(BM_ResourceCheckWithNothingToUpdate)->Unit(benchmark::kMillisecond);

void BM_VerifyAndMount20MBOfCachedPackages(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  UpdateSetup setup("arena-resource-bench-mount", kPackages, kPackageBytes);
  if (!setup.ready) return state.SkipWithError("the update did not complete");
  for (auto _ : state) {
    // A new registry and manager each pass, so nothing is mounted yet and only the cache on disk
    // is reused. Building and destroying them counts in the time.
    engine::AssetRegistry assets;
    framework::ResourceManager resources(assets);
    resources.SetResourceMode(framework::ResourceMode::Updatable);
    resources.SetCacheFolder(setup.folder / "cache");
    resources.InitResources([] {});
    resources.Update();
    // Checked after a single Update: all 20 packages must be mounted, or the time would stand for
    // less work than reported.
    if (!resources.resourcesReady() || assets.overlaySize() != kPackages) state.SkipWithError("nothing was mounted");
  }
  // Gives the throughput: 10 passes count as 209,715,200 bytes. Casting the iterations first keeps
  // the whole product in 64 bits.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPackages * static_cast<int64_t>(kPackageBytes));
}
BENCHMARK(BM_VerifyAndMount20MBOfCachedPackages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
