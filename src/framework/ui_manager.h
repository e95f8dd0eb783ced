#pragma once
// UIManager: opens and closes the game's forms in UI groups. Every form sits under its group's
// root, a rectangle stretched over the UI canvas ("UICanvasRoot", sized to the design size).
//
// Opening is asynchronous. OpenUIForm() returns the form's serial id at once (1, 2, 3 ... in
// the order asked) and the first Update() after it takes a closed instance of that asset from
// the pool or builds one from its prefab, whose root must carry a UIFormLogic. The logic hears
// OnInit once per instance and OnOpen on every open; the form goes on top of its group, the
// forms below are told they are covered (and paused, when it was opened with
// pauseCoveredUIForm), and OpenUIFormSuccessEventArgs is fired. Opens served by the same
// Update() go in order of priority (highest first), then in the order asked. An open that
// cannot be done (unknown group, missing or broken asset, no UIFormLogic) logs an error naming
// the asset and the reason and fires OpenUIFormFailureEventArgs; it leaves nothing behind.
//
// CloseUIForm() takes the form out of its group, calls OnClose, deactivates and pools the
// instance, reveals and resumes the forms below as due and fires CloseUIFormCompleteEventArgs. Closing a form that is
// still loading cancels it: it never opens and fires nothing. The forms' OnUpdate runs from Update() for every open
// form that is not paused, group by group in the order the groups were added, top form first.
//
// The manager positions nothing inside a form: a form lays itself out in its OnInit/OnOpen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/prefab_instantiator.h"
#include "framework/instance_pool.h"
#include "framework/load_queue.h"
#include "framework/ui_form.h"
#include "framework/ui_form_logic.h"
#include "framework/ui_group.h"
#include "framework/user_data.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class World;
}  // namespace engine

namespace framework {

class EventPool;

class UIManager {
 public:
  static constexpr engine::Vector2 kDefaultDesignSize{750, 1334};
  static constexpr std::string_view kCanvasRootName = "UICanvasRoot";
  static constexpr int kDefaultInstanceCapacity = 16;
  static constexpr float kDefaultInstanceExpireTime = 60;

  // The canvas is made under `root`.
  UIManager(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events,
            engine::GameObject& root, engine::Vector2 designSize = kDefaultDesignSize);
  ~UIManager();
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // The root canvas every group hangs on; null only if other code destroyed it.
  engine::GameObject* canvasRoot() const { return canvas_.get(); }
  engine::Vector2 designSize() const { return designSize_; }

  // Null (with a warning) for an empty name or one already used.
  UIGroup* AddUIGroup(std::string name, int depth = 0);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(std::string_view name) const;
  std::vector<UIGroup*> GetAllUIGroups() const;

  int OpenUIForm(std::string uiFormAssetName, std::string uiGroupName, int priority = 0,
                 bool pauseCoveredUIForm = false, UserData userData = {});
  // False (with a warning) when no form of that serial id is open or loading.
  bool CloseUIForm(int serialId, UserData userData = {});
  bool CloseUIForm(const UIForm* uiForm, UserData userData = {});
  void CloseAllLoadedUIForms(UserData userData = {});
  void CloseAllLoadingUIForms();
  // Puts an open form back on top of its group and calls its OnRefocus.
  bool RefocusUIForm(int serialId, UserData userData = {});
  bool RefocusUIForm(const UIForm* uiForm, UserData userData = {});

  UIForm* GetUIForm(int serialId) const;
  // The topmost open form of that asset in the first group that has one.
  UIForm* GetUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  std::vector<int> GetAllLoadingUIFormSerialIds() const;
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
  bool IsLoadingUIForm(int serialId) const { return loading_.contains(serialId); }
  bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
  // Whether `uiForm` is a form open now; a stale pointer is never read.
  bool IsValidUIForm(const UIForm* uiForm) const;

  InstancePool& instancePool() { return pool_; }

  // Completes the opens asked for before this call, releases expired pooled instances, then
  // runs OnUpdate on every open form that is not paused.
  void Update(float elapseSeconds, float realElapseSeconds);
  // Cancels every open, closes every form with isShutdown = true (firing nothing) and destroys
  // every pooled instance.
  void Shutdown();

 private:
  friend class UIGroup;
  struct Request {
    int serialId;
    std::string assetName;
    std::string groupName;
    int priority;
    bool pauseCoveredUIForm;
    UserData userData;
    float requestedAt;
    std::string refusal;
  };

  // The load queue serves each request through the steps below.
  friend class LoadQueue<Request>;
  bool Claim(const Request& request);
  UIGroup& GroupOf(const Request& request) const;
  void Present(UIForm& form, UIGroup& group, const Request& request, bool isNew);
  UIForm* TakeFromPool(UIGroup& group, const Request& request);
  UIForm* Build(UIGroup& group, const Request& request, std::string& error);
  void Fail(const Request& request, const std::string& reason);
  bool Close(int serialId, const UserData& userData, bool isShutdown);
  void SortGroups();
  float Now() const;

  engine::World& world_;
  EventPool& events_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Vector2 designSize_;
  engine::PrefabInstantiator instantiator_;
  InstancePool pool_;
  std::vector<std::unique_ptr<UIGroup>> groups_;
  LoadQueue<Request> requests_;
  std::unordered_map<int, std::string> loading_;  // serial id to asset
  std::unordered_map<const UIForm*, int> openIds_;
  // The forms one Update runs, kept so a frame's update builds no list of its own.
  std::vector<engine::Ref<UIForm>> running_;
  int nextSerialId_ = 1;
};

}  // namespace framework
