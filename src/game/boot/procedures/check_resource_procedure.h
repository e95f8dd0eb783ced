#pragma once
// CheckResourceProcedure: makes sure the resource packages are ready before anything loads. In
// the package mode the resource manager only initialises what ships with the game. In the
// updatable mode it asks the hot-update server for "version.txt", brings the version list and
// the changed packages into the resource cache, and then has the manager mount what the cache
// holds verified. The check is tried twice within its time-out ("HotfixTimeout"); a server
// that does not answer, an unreadable version document or a failed list download lets the
// game go on with the packaged (or last verified cached) resources, with a line saying why.

#include <string>

#include "framework/event_pool.h"
#include "framework/procedure.h"
#include "framework/version_info.h"

namespace framework {
class WebRequestFailureEventArgs;
class WebRequestSuccessEventArgs;
}  // namespace framework

namespace game {

class CheckResourceProcedure : public framework::Procedure {
 public:
  // Tries of the version request before the game plays on without the server.
  static constexpr int kVersionTries = 2;
  static constexpr std::string_view kVersionFile = "version.txt";
  static constexpr std::string_view kPlatformFolder = "Android";

  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnUpdate(framework::ProcedureManager& fsm, float elapsed, float realElapsed) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  bool initComplete() const { return initComplete_; }

  // "http://host/base/" and "version.txt" → "http://host/base/version.txt", whether or not the
  // base ends with a slash.
  static std::string UrlCombine(std::string_view base, std::string_view name);

 private:
  void CheckVersion();
  void RequestVersion();
  void OnWebRequestSuccess(const framework::WebRequestSuccessEventArgs& e);
  void OnWebRequestFailure(const framework::WebRequestFailureEventArgs& e);
  void OnVersionInfo(const framework::VersionInfo& info);
  void CheckResources();
  void OnResourceCheckComplete(int count, long long zipLength);
  void FallBack(const std::string& reason);
  void Finish();

  bool initComplete_ = false;
  bool finishing_ = false;
  int tries_ = 0;
  framework::EventSubscription success_;
  framework::EventSubscription failure_;
};

}  // namespace game
