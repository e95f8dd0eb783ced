/*
 * Requests entities from the entity manager under fresh ids and runs the floating texts on top of
 * that. A text is requested first, and its id goes to WhenShown, which waits on the event pool
 * until that entity arrives. The callback then works out the end point with the cameras of that
 * moment and hands over to Pop, which animates the text and hides it by id. The id counter and the
 * name buffers are shared static state without locking, so calls belong on the game thread.
 */
#include "game/world/entity_extension.h"

#include <memory>

#include "engine/camera.h"
#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/recycling_allocator.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/entity.h"
#include "framework/entity_events.h"
#include "framework/entity_logic.h"
#include "framework/entity_manager.h"
#include "framework/event_pool.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/util/asset_path.h"
#include "game/util/enum_names.h"
#include "game/world/pop_ceiling.h"

namespace game::EntityExtension {

namespace {

// Raised before it is handed out, so the first id is 1 and 0 stays free to mean no entity.
int lastEntityId = 0;

// How long a floating text takes to fade out once it arrived.
constexpr float kFadeSeconds = 0.25f;
// The layer the UI camera draws.
constexpr int kUiLayer = 5;

void SetLayerInTree(engine::GameObject& root, int layer) {
  root.SetLayer(layer);
  for (const auto& child : root.children()) SetLayerInTree(*child, layer);
}

engine::TextMesh* FindLabel(engine::GameObject& root) {
  std::vector<engine::TextMesh*> labels = root.GetComponentsInChildren<engine::TextMesh>(true);
  return labels.empty() ? nullptr : labels.front();
}

engine::Camera* MainCamera(engine::World& world) { return engine::Camera::FindTagged(world, Const::Tags::MainCamera); }

engine::Camera* UiCamera(engine::World& world) {
  return engine::Camera::FindRunning(
      world, [](const engine::GameObject& go) { return go.name() == "UICamera" && !go.parent(); });
}

// The floating text's life once shown: its text, opaque, grown from nothing while moving to
// `to`, then faded and hidden. Whatever tweens a pooled instance still had from an earlier show
// are ended first, so they cannot pull this one about.
void Pop(framework::EntityLogic& logic, std::string content, float fontSize, const engine::Vector3& to,
         float duration) {
  engine::GameObject& root = logic.gameObject();
  engine::Transform& at = root.transform();
  engine::TextMesh* label = FindLabel(root);
  if (!label) {
    engine::Log::Warning("The floating text '{0}' has no 3D text to show.", root.name());
    // Without a label no tween would ever finish and hide the entity, so it is hidden here.
    HideEntitySafe(logic.Id());
    return;
  }
  engine::TweenManager& tweens = logic.world().tweens();
  tweens.Kill(at);
  // Ends the sequence of an earlier show, which names the root as its target below.
  tweens.Kill(root);
  label->SetText(std::move(content));
  label->color.a = 1;
  // A size of 0 or less keeps the size the label already has.
  if (fontSize > 0) label->fontSize = fontSize;
  at.SetLocalScale(engine::Vector3(0));
  const int id = logic.Id();
  // The tween's functions hold a checked reference, because the label can be destroyed while the
  // fade is still pending.
  engine::Ref<engine::TextMesh> text(label);
  auto fade = tweens.To([text] { return text ? text->color.a : 0.0f; },
                        [text](float a) {
                          if (text) text->color.a = a;
                        },
                        0.0f, kFadeSeconds);
  // With a duration of 1, growing and moving share the first second, the fade runs from 1 to 1.25,
  // and then the entity is hidden.
  tweens.Sequence()
      .Append(tweens.Scale(at, 1.0f, duration))
      .Join(tweens.Move(at, to, duration))
      .Append(fade)
      .SetUpdate(true)
      .SetTarget(root)
      .OnComplete([id] { HideEntitySafe(id); });
}

}  // namespace

int GenerateEntityId() { return ++lastEntityId; }

void ResetEntityIds() { lastEntityId = 0; }

int ShowEntity(std::string_view assetName, std::string_view logicName, Const::EntityGroup group, ParamMap params,
               int priority) {
  // The id is fixed before the request, so the caller has it even if the show fails later.
  int id = GenerateEntityId();
  // One buffer for the game thread's shows: the manager keeps its own copy of each name.
  static std::string path;
  AssetPath::WriteEntityPath(path, assetName);
  GF::Entity->ShowEntity(id, logicName, path, engine::EnumName(group), priority, std::move(params));
  return id;
}

void HideEntitySafe(int entityId) {
  if (GF::Entity->HasEntity(entityId) || GF::Entity->IsLoadingEntity(entityId)) GF::Entity->HideEntity(entityId);
}

void HideEntitySafe(const framework::EntityLogic* logic) {
  // A logic that is null or not attached to an entity has nothing to hide.
  if (!logic || !logic->entity()) return;
  if (GF::Entity->IsValidEntity(logic->entity())) GF::Entity->HideEntity(logic->entity());
}

namespace {

// One WhenShown's state, in a recycled block both its handlers share: each handler then holds
// no more than a shared pointer, which fits inside its std::function.
struct ShowWaiter {
  framework::EventPool* events = nullptr;
  int entityId = 0;
  std::function<void(framework::EntityLogic&)> onShown;
  framework::EventSubscription shown;
  framework::EventSubscription failed;

  // Whichever event comes first drops both subscriptions; the one left over would otherwise stay
  // in the pool and keep the waiter alive through its handler.
  void Done() const {
    events->Unsubscribe(shown);
    events->Unsubscribe(failed);
  }
};

}  // namespace

void WhenShown(int entityId, std::function<void(framework::EntityLogic&)> onShown) {
  framework::EventPool* events = GF::Event;
  if (!events) return;
  auto waiter = engine::MakeRecycledShared<ShowWaiter>();
  waiter->events = events;
  waiter->entityId = entityId;
  waiter->onShown = std::move(onShown);
  waiter->shown = events->Subscribe<framework::ShowEntitySuccessEventArgs>(
      [waiter](const void*, const framework::ShowEntitySuccessEventArgs& e) {
        framework::EntityLogic* logic = e.logic.get();
        // The event fires for every entity shown, so each waiter has to pick out its own id.
        if (!logic || logic->Id() != waiter->entityId) return;
        // The wait ends before the callback runs, so whatever the callback shows or hides cannot
        // run it a second time.
        waiter->Done();
        waiter->onShown(*logic);
      });
  waiter->failed = events->Subscribe<framework::ShowEntityFailureEventArgs>(
      [waiter](const void*, const framework::ShowEntityFailureEventArgs& e) {
        if (e.entityId == waiter->entityId) waiter->Done();
      });
}

namespace {

// The effect's asset name, in a buffer of its own that every effect shown reuses.
std::string_view EffectAsset(std::string_view fxName) {
  // The returned view is good only until the next call. The buffer is separate from the path
  // buffer in ShowEntity, which is written while this name is being read.
  static std::string asset;
  engine::FormatInto(asset, "Effect/{0}", fxName);
  return asset;
}

}  // namespace

int ShowParticle(std::string_view fxName, const engine::Vector3& position, float lifeTime) {
  return ShowEntity(EffectAsset(fxName), kParticleLogic, Const::EntityGroup::Effect,
                    {ShowParams::Position(position), ShowParams::LifeTime(lifeTime)});
}

int ShowParticleBigger(std::string_view fxName, const engine::Vector3& position, float scale, float lifeTime) {
  return ShowEntity(
      EffectAsset(fxName), kParticleLogic, Const::EntityGroup::Effect,
      {ShowParams::Position(position), ShowParams::LocalScale(engine::Vector3(scale)), ShowParams::LifeTime(lifeTime)});
}

int ShowPopText(const engine::Vector3& startPos, const engine::Vector3& endPos, std::string content, float duration,
                float fontSize) {
  int id = ShowEntity("Effect/MoneyText", kBillboardLogic, Const::EntityGroup::Effect,
                      {ShowParams::Position(startPos), ShowParams::Rotation(engine::Vector3(0)),
                       ShowParams::LocalScale(engine::Vector3(1))});
  WhenShown(id, [content = std::move(content), startPos, endPos, duration, fontSize](framework::EntityLogic& logic) {
    engine::Camera* main = MainCamera(logic.world());
    // Worked out on arrival, since the camera may have moved after the request. Without a main
    // camera the text goes to the full end point.
    const engine::Vector3 to =
        main ? PopCeiling::StopBelowHud(*main, logic.world().input().screenSize, startPos, endPos) : endPos;
    Pop(logic, content, fontSize, to, duration);
  });
  return id;
}

int PopScreenText(std::string text, const engine::Vector3& worldPos, float popDistance, float duration) {
  // No position is given, because it depends on the cameras and is set in the callback; the zero
  // scale keeps the text unseen until then.
  int id = ShowEntity("Effect/OutOfMoney", kBillboardLogic, Const::EntityGroup::Effect,
                      {ShowParams::Rotation(engine::Vector3(0)), ShowParams::LocalScale(engine::Vector3(0))});
  WhenShown(id, [text = std::move(text), worldPos, popDistance, duration](framework::EntityLogic& logic) {
    engine::World& world = logic.world();
    const engine::Vector2 screen = world.input().screenSize;
    engine::Camera* main = MainCamera(world);
    engine::Camera* ui = UiCamera(world);
    engine::Vector3 at = worldPos;
    engine::Vector3 up(0, 1, 0);
    if (main) {
      // Projects through the main camera and back out through the one that draws the text: a point
      // in the middle of the main view has viewport (0.5, 0.5) and lands in the middle of the UI
      // view.
      const engine::Vector3 viewport = main->WorldToViewportPoint(worldPos, screen);
      engine::Camera* shownBy = ui ? ui : main;
      at = shownBy->ViewportToWorldPoint(viewport, screen);
      // The drawing camera's own up makes the text rise straight up the screen, however that
      // camera is tilted.
      up = shownBy->transform().up();
    } else {
      engine::Log::Warning("There is no main camera to place the text '{0}' by.", text);
    }
    if (ui) SetLayerInTree(logic.gameObject(), kUiLayer);
    logic.transform().SetPosition(at);
    // The 0 leaves the label's font size alone.
    Pop(logic, text, 0, at + up * popDistance, duration);
  });
  return id;
}

}  // namespace game::EntityExtension
