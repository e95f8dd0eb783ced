/*
 * Runs the resource check as a chain of callbacks: version request, version list, package
 * downloads, mounting. Each branch, whether it succeeds or falls back, ends in Finish, whose
 * callback sets initComplete_. OnUpdate polls that flag and moves on to the preload. The web
 * handlers live from OnEnter to OnLeave.
 */
#include "game/boot/procedures/check_resource_procedure.h"

#include "engine/log.h"
#include "framework/procedure_manager.h"
#include "framework/resource_manager.h"
#include "framework/web_request_events.h"
#include "framework/web_request_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/preload_procedure.h"
#include "game/boot/resource_settings.h"
#include "game/data/const.h"

namespace game {

using engine::Log;

std::string CheckResourceProcedure::UrlCombine(std::string_view base, std::string_view name) {
  std::string out(base);
  // An empty base gets no slash, so the name comes back alone and not as a path from the root.
  if (!out.empty() && out.back() != '/') out += '/';
  return out + std::string(name);
}

void CheckResourceProcedure::OnEnter(framework::ProcedureManager&) {
  // Clears what an earlier entry left behind; a finishing_ still true would make Finish return at
  // once, and the procedure would never move on.
  initComplete_ = false;
  finishing_ = false;
  tries_ = 0;
  // Both handlers are in place before CheckVersion sends anything, so no answer can be missed.
  success_ = GF::Event->Subscribe<framework::WebRequestSuccessEventArgs>(
      [this](const void*, const framework::WebRequestSuccessEventArgs& e) { OnWebRequestSuccess(e); });
  failure_ = GF::Event->Subscribe<framework::WebRequestFailureEventArgs>(
      [this](const void*, const framework::WebRequestFailureEventArgs& e) { OnWebRequestFailure(e); });
  ResourceSettings::Apply();
  CheckVersion();
}

void CheckResourceProcedure::CheckVersion() {
  if (!GF::Resource->updatable()) {
    Finish();
    return;
  }
  Log::Info("当前为热更新模式, Web请求最新版本号...");
  // Packages come from the platform folder ("base" becomes "base/Android"), while the version
  // document is requested from the base itself.
  GF::Resource->SetUpdatePrefixUri(UrlCombine(Const::HotfixUrl, kPlatformFolder));
  RequestVersion();
}

void CheckResourceProcedure::RequestVersion() {
  // Counted before sending, so tries_ is 1 while the first answer is pending. With a check
  // time-out of 10, each of the two tries gets 5.
  ++tries_;
  // Both tries together stay within the check's time-out.
  GF::WebRequest->SetTimeout(ResourceSettings::CheckTimeout() / kVersionTries);
  GF::WebRequest->AddWebRequest(UrlCombine(Const::HotfixUrl, kVersionFile), this);
}

void CheckResourceProcedure::OnWebRequestFailure(const framework::WebRequestFailureEventArgs& e) {
  // The event reaches every subscriber, so answers to other requests arrive here too; the user
  // data given to AddWebRequest tells ours apart.
  if (!e.userData.Is(this)) return;
  // After the first failure 1 < 2 sends the request again; after the second 2 < 2 is false and the
  // game falls back.
  if (tries_ < kVersionTries) {
    Log::Warning("The version check failed ({0}); asking the hot-update server once more.", e.errorMessage);
    RequestVersion();
    return;
  }
  FallBack("the hot-update server did not answer (" + e.errorMessage + ")");
}

void CheckResourceProcedure::OnWebRequestSuccess(const framework::WebRequestSuccessEventArgs& e) {
  if (!e.userData.Is(this)) return;
  std::optional<framework::VersionInfo> info = framework::VersionInfo::Parse(e.webResponseBytes);
  // An unreadable document is not asked for again, unlike a request that failed.
  if (!info) {
    Log::Error("热更失败: 解析version.txt信息失败!");
    FallBack("the version document can not be read");
    return;
  }
  OnVersionInfo(*info);
}

void CheckResourceProcedure::OnVersionInfo(const framework::VersionInfo& info) {
  Log::Info("{0},{1},{2},{3}", info.VersionListLength, info.VersionListHashCode, info.VersionListZipLength,
            info.VersionListZipHashCode);
  framework::CheckVersionListResult result = GF::Resource->CheckVersionList(info.InternalResourceVersion);
  Log::Info("CheckVersionList:{0}", framework::CheckVersionListResultName(result));
  // Downloads are not the check: each may take the whole time-out.
  GF::WebRequest->SetTimeout(ResourceSettings::CheckTimeout());
  // A current list skips the list download; both paths meet in CheckResources.
  if (result == framework::CheckVersionListResult::Updated) {
    CheckResources();
    return;
  }
  Log::Info("更新资源列表文件...");
  GF::Resource->UpdateVersionList(
      info, [this] { CheckResources(); },
      [this](const std::string& reason) { FallBack("the version list was not updated: " + reason); });
}

void CheckResourceProcedure::CheckResources() {
  GF::Resource->CheckResources(
      [this](int count, std::int64_t zipLength) { OnResourceCheckComplete(count, static_cast<long long>(zipLength)); });
}

void CheckResourceProcedure::OnResourceCheckComplete(int count, long long zipLength) {
  if (count == 0) {
    Log::Info("资源已是最新,无需更新.");
    Finish();
    return;
  }
  Log::Info("需要更新资源个数:{0},资源大小:{1},下载地址:{2}", count, zipLength, GF::Resource->updatePrefixUri());
  // The result is only logged: a failed update also goes on to Finish, so it does not hold the
  // game up.
  GF::Resource->UpdateResources([this](bool success) {
    Log::Info("资源更新结果:{0}", success);
    Finish();
  });
}

void CheckResourceProcedure::FallBack(const std::string& reason) {
  Log::Warning("Hot update skipped: {0}; playing with the packaged or last verified cached resources.", reason);
  Finish();
}

void CheckResourceProcedure::Finish() {
  // Only the first call of an entry counts, so InitResources is started once however many
  // callbacks end here.
  if (finishing_) return;
  finishing_ = true;
  GF::Resource->InitResources([this] {
    initComplete_ = true;
    Log::Info("Initial Resource Completed!");
  });
}

void CheckResourceProcedure::OnUpdate(framework::ProcedureManager& fsm, float, float) {
  // The change is made from the update and not from a callback, so OnLeave does not remove the web
  // handlers while one of them is running.
  if (initComplete_) fsm.ChangeState<PreloadProcedure>();
}

void CheckResourceProcedure::OnLeave(framework::ProcedureManager&, bool) {
  GF::Event->Unsubscribe(success_);
  GF::Event->Unsubscribe(failure_);
}

}  // namespace game
