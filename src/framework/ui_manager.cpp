/*
 * Runs each form from request to pool. OpenUIForm() only queues a request and notes its id in
 * loading_; a later Update() has the queue serve it, through TakeFromPool() or Build() and then
 * Present(), or through Fail(). An open form is held by its group and listed in openIds_, which
 * lets calls that take a form pointer check it without reading it. Close() undoes both and returns
 * the instance to the pool. Form hooks can call back into the manager at many points, so the code
 * gathers ids or handles before loops and checks forms again after hooks.
 */
#include "framework/ui_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "framework/event_pool.h"
#include "framework/prefab_instance.h"
#include "framework/ui_form_events.h"

namespace framework {

using engine::Format;
using engine::Log;

UIManager::UIManager(engine::World& world, const engine::ComponentRegistry& registry, EventPool& events,
                     engine::GameObject& root, engine::Vector2 designSize)
    : world_(world),
      events_(events),
      designSize_(designSize),
      instantiator_(world, registry),
      pool_(world, kDefaultInstanceCapacity, kDefaultInstanceExpireTime) {
  engine::GameObject* canvas = root.CreateChild(std::string(kCanvasRootName), true);
  canvas->rectTransform()->SetRootSize(designSize);
  canvas_ = canvas;
}

UIManager::~UIManager() = default;

// Unscaled time, so the reported open duration does not depend on the game's time scale.
float UIManager::Now() const { return world_.time().unscaledTime; }

// --- groups ---

UIGroup* UIManager::AddUIGroup(std::string name, int depth) {
  if (name.empty()) {
    Log::Warning("A UI group needs a name.");
    return nullptr;
  }
  if (HasUIGroup(name)) {
    Log::Warning("UI group '{0}' already exists.", name);
    return nullptr;
  }
  engine::GameObject* canvas = canvas_.get();
  if (!canvas) {
    Log::Error("The UI canvas is gone; can not add UI group '{0}'.", name);
    return nullptr;
  }
  engine::GameObject* groupRoot = canvas->CreateChild(name, true);
  groupRoot->rectTransform()->StretchToParent();
  // The child object was created from `name` above, so the string can be moved only now.
  groups_.push_back(std::make_unique<UIGroup>(*this, std::move(name), depth, *groupRoot));
  SortGroups();
  // SortGroups() reorders a copy and the scene objects, not groups_, so the new group is still the
  // last entry.
  return groups_.back().get();
}

UIGroup* UIManager::GetUIGroup(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->name() == name) return group.get();
  }
  return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
  std::vector<UIGroup*> out;
  for (const auto& group : groups_) out.push_back(group.get());
  return out;
}

// Deeper groups are drawn later; groups of equal depth keep the order they were added in.
void UIManager::SortGroups() {
  // Moving each root to the end in ascending depth leaves them sorted: groups A(5), B(0), C(5) end
  // up as B, A, C. groups_ itself keeps the order of adding, which lookups and OnUpdate follow.
  std::vector<UIGroup*> order = GetAllUIGroups();
  std::stable_sort(order.begin(), order.end(),
                   [](const UIGroup* a, const UIGroup* b) { return a->depth() < b->depth(); });
  for (UIGroup* group : order) {
    if (engine::GameObject* root = group->root()) root->transform().SetAsLastSibling();
  }
}

// --- opening ---

int UIManager::OpenUIForm(std::string uiFormAssetName, std::string uiGroupName, int priority, bool pauseCoveredUIForm,
                          UserData userData) {
  int serialId = nextSerialId_++;
  Request request{.serialId = serialId,
                  .assetName = std::move(uiFormAssetName),
                  .groupName = std::move(uiGroupName),
                  .priority = priority,
                  .pauseCoveredUIForm = pauseCoveredUIForm,
                  .userData = std::move(userData),
                  .requestedAt = Now(),
                  .refusal = {}};
  // The group is checked once, at the time of asking. A refused request still gets an id and a
  // place in the queue, but no entry in loading_, so it does not count as loading and can not be
  // cancelled by id.
  if (!HasUIGroup(request.groupName)) {
    request.refusal = Format("UI group '{0}' does not exist", request.groupName);
  } else {
    loading_[serialId] = request.assetName;
  }
  requests_.Push(std::move(request));
  return serialId;
}

bool UIManager::Claim(const Request& request) {
  return loading_.erase(request.serialId) > 0;  // none when closed while loading
}

// The group must exist: a request for an unknown group carries a refusal instead, and groups are
// not removed while the manager lives.
UIGroup& UIManager::GroupOf(const Request& request) const { return *GetUIGroup(request.groupName); }

void UIManager::Present(UIForm& form, UIGroup& group, const Request& request, bool isNew) {
  UIFormLogic* logic = form.logic();
  form.serialId_ = request.serialId;
  form.group_ = &group;
  form.pauseCoveredUIForm_ = request.pauseCoveredUIForm;
  logic->uiForm_ = &form;
  // Identity, openIds_ and the group entry are set before any hook runs, so a form can already be
  // found by id or pointer from its own OnInit.
  openIds_[&form] = request.serialId;
  group.AddOnTop(form);

  // OnInit runs before the form is marked available and activated; OnOpen comes after both.
  if (isNew) logic->OnInit(request.userData);
  logic->available_ = true;
  logic->visible_ = true;
  form.gameObject().SetActive(true);
  logic->OnOpen(request.userData);
  // Only now do the forms below hear that they are covered or paused, after the new form's OnOpen.
  group.Refresh();

  auto e = OpenUIFormSuccessEventArgs::Acquire();
  e->uiForm = &form;
  e->duration = Now() - request.requestedAt;
  e->userData = request.userData;
  events_.Fire(this, std::move(e));
}

UIForm* UIManager::TakeFromPool(UIGroup& group, const Request& request) {
  // Keeps taking instances of the asset until one is usable or the pool has none left, in which
  // case the caller gets null.
  while (engine::GameObject* instance = pool_.Take(request.assetName)) {
    UIForm* form = instance->GetComponent<UIForm>();
    engine::GameObject* groupRoot = group.root();
    if (form && form->logic() && groupRoot) {
      // The instance may have been closed in a different group from the one now asked for.
      if (instance->parent() != groupRoot) instance->SetParent(groupRoot, false);
      return form;
    }
    Log::Warning("A pooled instance of form '{0}' lost its form or logic component; it is destroyed.",
                 request.assetName);
    world_.Destroy(instance);
  }
  return nullptr;
}

UIForm* UIManager::Build(UIGroup& group, const Request& request, std::string& error) {
  engine::GameObject* groupRoot = group.root();
  if (!groupRoot) {
    error = Format("the root object of UI group '{0}' is gone", group.name());
    return nullptr;
  }
  // The tree stays detached until it is complete. A failure before AddChild() therefore never puts
  // a half-built form under the group's root.
  std::unique_ptr<engine::GameObject> tree = BuildPrefabInstance(world_, instantiator_, request.assetName, error);
  if (!tree) return nullptr;
  UIFormLogic* logic = tree->GetComponent<UIFormLogic>();
  if (!logic) {
    world_.DiscardDetached(std::move(tree));
    error = "the form's root carries no UIFormLogic";
    return nullptr;
  }
  UIForm* form = tree->AddComponent<UIForm>();
  // Name and logic are set once per instance; Present() fills in what changes from one open to the
  // next.
  form->assetName_ = request.assetName;
  form->logic_ = logic;
  groupRoot->AddChild(std::move(tree));
  return form;
}

void UIManager::Fail(const Request& request, const std::string& reason) {
  Log::Error("Can not open UI form {0} from asset '{1}' in group '{2}': {3}.", request.serialId, request.assetName,
             request.groupName, reason);
  auto e = OpenUIFormFailureEventArgs::Acquire();
  e->serialId = request.serialId;
  e->uiFormAssetName = request.assetName;
  e->uiGroupName = request.groupName;
  e->pauseCoveredUIForm = request.pauseCoveredUIForm;
  e->errorMessage = reason;
  e->userData = request.userData;
  events_.Fire(this, std::move(e));
}

// --- closing ---

bool UIManager::CloseUIForm(int serialId, UserData userData) { return Close(serialId, userData, false); }

bool UIManager::CloseUIForm(const UIForm* uiForm, UserData userData) {
  // The pointer serves only as a key here, so a stale one is looked up but not dereferenced.
  auto it = openIds_.find(uiForm);
  if (it == openIds_.end()) {
    Log::Warning("Can not close a UI form that is not open.");
    return false;
  }
  return Close(it->second, userData, false);
}

bool UIManager::Close(int serialId, const UserData& userData, bool isShutdown) {
  // Erasing the entry is the whole cancellation: the request stays queued, and Claim() returns
  // false for it later. No hook runs and no event is fired.
  if (loading_.erase(serialId) > 0) return true;
  UIForm* form = GetUIForm(serialId);
  if (!form) {
    Log::Warning("Can not close UI form {0}, which is neither open nor loading.", serialId);
    return false;
  }
  // OnClose may destroy the form. The weak handle shows whether it still exists, and the asset
  // name is copied now because the completion event needs it either way.
  engine::Ref<UIForm> handle(form);
  std::string assetName = form->uiFormAssetName();
  UIGroup& group = *form->uiGroup();
  // Out of the group before its OnClose: the form is no longer open for anything that asks.
  group.Remove(*form);
  openIds_.erase(form);

  UIFormLogic* logic = form->logic();
  if (logic) {
    logic->OnClose(isShutdown, userData);
    logic->available_ = false;
    logic->visible_ = false;
  }
  if (handle) {
    // Reset before pooling so that the next open does not start with an old cover, pause or depth.
    form->covered_ = false;
    form->paused_ = false;
    form->depthInUIGroup_ = 0;
    form->gameObject().SetActive(false);
    pool_.Put(form->gameObject(), assetName);
  }
  // During shutdown the forms below are about to close too, so they are not revealed or resumed
  // and no event is fired.
  if (isShutdown) return true;
  group.Refresh();

  auto e = CloseUIFormCompleteEventArgs::Acquire();
  e->serialId = serialId;
  e->uiFormAssetName = std::move(assetName);
  e->uiGroupName = group.name();
  e->userData = userData;
  events_.Fire(this, std::move(e));
  return true;
}

void UIManager::CloseAllLoadedUIForms(UserData userData) {
  // Ids are gathered first because closing changes the groups being listed. An OnClose may also
  // close other forms, so each id is checked again, which avoids a warning for those already gone.
  // Forms still loading are left alone.
  std::vector<int> serialIds;
  for (UIForm* form : GetAllLoadedUIForms()) serialIds.push_back(form->serialId());
  for (int serialId : serialIds) {
    if (HasUIForm(serialId)) Close(serialId, userData, false);
  }
}

void UIManager::CloseAllLoadingUIForms() { loading_.clear(); }

bool UIManager::RefocusUIForm(int serialId, UserData userData) {
  UIForm* form = GetUIForm(serialId);
  if (!form) {
    Log::Warning("Can not refocus UI form {0}, which is not open.", serialId);
    return false;
  }
  UIGroup& group = *form->uiGroup();
  group.MoveToTop(*form);
  group.Refresh();
  // Hooks run by Refresh() may have closed the form, so it is checked again before OnRefocus.
  if (IsValidUIForm(form) && form->logic()) form->logic()->OnRefocus(userData);
  return true;
}

bool UIManager::RefocusUIForm(const UIForm* uiForm, UserData userData) {
  auto it = openIds_.find(uiForm);
  if (it == openIds_.end()) {
    Log::Warning("Can not refocus a UI form that is not open.");
    return false;
  }
  return RefocusUIForm(it->second, std::move(userData));
}

// --- queries ---

UIForm* UIManager::GetUIForm(int serialId) const {
  for (const auto& group : groups_) {
    if (UIForm* form = group->GetUIForm(serialId)) return form;
  }
  return nullptr;
}

UIForm* UIManager::GetUIForm(std::string_view uiFormAssetName) const {
  for (const auto& group : groups_) {
    if (UIForm* form = group->GetUIForm(uiFormAssetName)) return form;
  }
  return nullptr;
}

std::vector<UIForm*> UIManager::GetUIForms(std::string_view uiFormAssetName) const {
  std::vector<UIForm*> out;
  for (const auto& group : groups_) {
    for (UIForm* form : group->GetUIForms(uiFormAssetName)) out.push_back(form);
  }
  return out;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
  std::vector<UIForm*> out;
  for (const auto& group : groups_) {
    for (UIForm* form : group->GetAllUIForms()) out.push_back(form);
  }
  return out;
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> out;
  // Walks the queue rather than loading_, whose order is unspecified, and leaves out requests that
  // were cancelled or refused.
  for (const Request& request : requests_.pending()) {
    if (loading_.contains(request.serialId)) out.push_back(request.serialId);
  }
  return out;
}

bool UIManager::IsLoadingUIForm(std::string_view uiFormAssetName) const {
  return std::any_of(loading_.begin(), loading_.end(),
                     [&](const auto& entry) { return entry.second == uiFormAssetName; });
}

bool UIManager::IsValidUIForm(const UIForm* uiForm) const {
  auto it = openIds_.find(uiForm);
  // The map alone is not enough: it may still hold the address of a form destroyed without
  // Close(). The id must also lead back to the same pointer through a group.
  return it != openIds_.end() && GetUIForm(it->second) == uiForm;
}

// --- the frame ---

void UIManager::Update(float elapseSeconds, float realElapseSeconds) {
  // Serving comes first, so a form opened in this call also gets its first OnUpdate in it, unless
  // it is paused.
  requests_.ServeAll(*this);
  pool_.ReleaseExpired();

  // The list is taken first: an OnUpdate may open or close forms.
  running_.clear();
  // running_ holds weak handles, so a form destroyed by an earlier OnUpdate reads as null and
  // IsValidUIForm() rejects it.
  for (const auto& group : groups_) group->ForEachUIForm([this](UIForm& form) { running_.emplace_back(&form); });
  for (std::size_t i = 0; i < running_.size(); ++i) {
    UIForm* form = running_[i].get();
    // An earlier OnUpdate may have closed or paused it.
    if (!IsValidUIForm(form) || form->paused()) continue;
    if (UIFormLogic* logic = form->logic()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
  }
}

void UIManager::Shutdown() {
  // Requests go first, so that nothing is left waiting to open while the open forms are closed.
  requests_.Clear();
  loading_.clear();
  std::vector<int> serialIds;
  for (UIForm* form : GetAllLoadedUIForms()) serialIds.push_back(form->serialId());
  for (int serialId : serialIds) {
    if (HasUIForm(serialId)) Close(serialId, {}, true);
  }
  // Must come last, since the closes above put their instances into the pool.
  pool_.ReleaseAll();
}

}  // namespace framework
