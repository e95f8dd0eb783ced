/*
 * Keeps a table from type name to a factory and a mask of per-frame hooks, and builds components
 * from it. Registration fills the table through Add, where the first class to claim a name keeps
 * it. Create looks a name up and stamps the new component with it, and AddTo hands the result to a
 * game object together with its hooks. Creating leaves the table unchanged, so a name has to be
 * registered before anything asks for it.
 */
#include "engine/component_registry.h"

#include <algorithm>

#include "engine/billboard.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/capsule_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/grid_path_finder.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/path_mover.h"
#include "engine/rigid_body.h"
#include "engine/road_path.h"
#include "engine/rope.h"
#include "engine/sphere_collider.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_shiny.h"
#include "engine/ui/virtual_joystick.h"

namespace engine {

// The hooks come in as a ready mask because they can only be worked out where the class is known
// at compile time: one that overrides Update and LateUpdate arrives with 1 | 4 = 5.
void ComponentRegistry::Add(std::string typeName, Factory factory, unsigned hooks) {
  if (typeName.empty()) {
    Log::Error("ComponentRegistry: a component type cannot be registered without a name.");
    return;
  }
  if (types_.contains(typeName)) {
    // Two classes under one name would make data mean whichever registered last.
    Log::Error("ComponentRegistry: the type name '{0}' is already registered; the first registration stays.", typeName);
    return;
  }
  // The name is moved only now, after the duplicate check and its message have read it.
  types_.emplace(std::move(typeName), Entry{factory, hooks});
}

// An unknown name gives a null component and a mask of 0, so callers must test the pointer first.
ComponentRegistry::Created ComponentRegistry::Create(std::string_view typeName) const {
  auto it = types_.find(typeName);
  if (it == types_.end()) return {};
  Created created{it->second.factory(), it->second.hooks};
  // Copied from the table's own key, so the name does not depend on how long the caller's view
  // lives.
  created.component->typeName_ = it->first;
  return created;
}

Component* ComponentRegistry::AddTo(GameObject& object, std::string_view typeName) const {
  Created created = Create(typeName);
  if (!created.component) {
    Log::Error("ComponentRegistry: unknown component type '{0}' (on '{1}').", typeName, object.name());
    return nullptr;
  }
  // Ownership passes to the object here. The hooks travel along because a plain Component pointer
  // no longer tells which of them its class overrides.
  return object.AddComponent(std::move(created.component), created.hooks);
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (auto& [name, entry] : types_) names.push_back(name);
  // The hash table has no dependable order; sorting gives the same list for the same set of types.
  std::sort(names.begin(), names.end());
  return names;
}

// One Register line per engine component that prefabs may name. The transform is not among
// them: every object has one from the start, and prefab nodes set it directly.
void RegisterEngineComponents(ComponentRegistry& registry) {
  // All names share one flat set. The ui classes are entered without their namespace, so a class
  // registered later as "Text" or "Image" would be turned away by Add.
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<GridPathFinder>("GridPathFinder");
  registry.Register<PathMover>("PathMover");
  registry.Register<RoadPath>("RoadPath");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<CharacterController>("CharacterController");
  registry.Register<RigidBody>("RigidBody");
  registry.Register<Rope>("Rope");
  registry.Register<ui::Canvas>("Canvas");
  registry.Register<ui::CanvasScaler>("CanvasScaler");
  registry.Register<ui::CanvasGroup>("CanvasGroup");
  registry.Register<ui::Image>("Image");
  registry.Register<ui::Text>("Text");
  registry.Register<ui::Button>("Button");
  registry.Register<ui::Toggle>("Toggle");
  registry.Register<ui::Slider>("Slider");
  registry.Register<ui::LayoutElement>("LayoutElement");
  registry.Register<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<ui::GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ui::ContentSizeFitter>("ContentSizeFitter");
  registry.Register<ui::EventSystem>("EventSystem");
  registry.Register<ui::ScrollRect>("ScrollRect");
  registry.Register<ui::RectMask>("RectMask");
  registry.Register<ui::VirtualJoystick>("VirtualJoystick");
  registry.Register<ui::UIShiny>("UIShiny");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<TextMesh>("TextMesh");
  registry.Register<Billboard>("Billboard");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
