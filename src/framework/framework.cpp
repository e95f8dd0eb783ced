#include "framework/framework.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/curl_http_transport.h"

namespace framework {

engine::GameObject& Framework::CreateRoot(engine::World& world) {
  // A scene of its own: the game's scene changes unload the scenes they loaded, never this one.
  engine::Scene& scene = world.CreateScene(std::string(kRootName));
  return *scene.CreateRoot(std::string(kRootName));
}

Framework::Framework(engine::World& world, const engine::ComponentRegistry& registry, FrameworkOptions options)
    : world_(world),
      root_(&CreateRoot(world)),
      base_(world.time()),
      config_(world.assets(), events_),
      dataTables_(world.assets(), events_),
      localization_(world.assets(), events_),
      sound_(std::move(options.soundOutput)),
      resources_(world.assets()),
      webRequests_(events_),
      scenes_(world, registry, events_),
      entities_(world, registry, events_, *root_->CreateChild("Entity")),
      ui_(world, registry, events_, *root_->CreateChild("UI"), options.uiDesignSize) {
  auto http = std::make_unique<CurlHttpTransport>();
  http->SetFrameWait(options.networkFrameWait);
  webRequests_.AddTransport(std::move(http));
  resources_.SetDownloader([this](std::string uri, std::function<void(WebResponse)> done) {
    webRequests_.Fetch(std::move(uri), std::move(done));
  });
}

Framework::~Framework() { Shutdown(); }

void Framework::Update(float elapseSeconds, float realElapseSeconds) {
  if (shutdown_) return;
  resources_.Update();
  dataTables_.Update();
  config_.Update();
  localization_.Update();
  webRequests_.Update();
  scenes_.Update();
  entities_.Update(elapseSeconds, realElapseSeconds);
  ui_.Update(elapseSeconds, realElapseSeconds);
  events_.Update();
  procedures_.Update(elapseSeconds, realElapseSeconds);
}

void Framework::Shutdown() {
  if (shutdown_) return;
  shutdown_ = true;
  // Procedures first: their OnLeave may still reach forms and entities. Forms before entities,
  // since forms show entities (coins, levels) and not the other way round.
  procedures_.Shutdown();
  ui_.Shutdown();
  entities_.Shutdown();
  webRequests_.RemoveAllWebRequests();
  sound_.StopAllSounds();
  events_.Shutdown();
  if (engine::GameObject* root = root_.get()) {
    if (engine::Scene* scene = root->scene()) world_.UnloadScene(*scene);
  }
}

}  // namespace framework
