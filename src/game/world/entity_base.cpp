/*
 * Takes over the parameter map on each show and sets the transform and layer from it, then drops
 * the map on hide.
 */
#include "game/world/entity_base.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace game {

namespace {
void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (auto& child : object.children()) SetLayerRecursively(*child, layer);
}
}  // namespace

void EntityBase::OnInit(const framework::UserData& userData) {
  if (const ParamMap* params = userData.As<ParamMap>()) entityParms_ = *params;
  id_ = Id();
}

void EntityBase::OnShow(const framework::UserData& userData) {
  id_ = Id();
  const ParamMap* params = userData.As<ParamMap>();
  // Replaces the whole map, even with an empty one, so a reused instance never sees keys of an
  // earlier show. This must come before ApplyParams, which reads only the stored map.
  entityParms_ = params ? *params : ParamMap();
  ApplyParams();
}

void EntityBase::ApplyParams() {
  engine::Transform& t = transform();
  if (auto* v = entityParms_.Find(ShowParams::Position)) t.SetPosition(*v);
  if (auto* v = entityParms_.Find(ShowParams::Rotation)) t.SetEulerAngles(*v);
  if (auto* v = entityParms_.Find(ShowParams::LocalScale)) t.SetLocalScale(*v);
  if (auto* layer = entityParms_.Find(ShowParams::Layer)) SetLayerRecursively(gameObject(), *layer);
}

void EntityBase::OnHide(bool, const framework::UserData&) { entityParms_.Clear(); }

}  // namespace game
