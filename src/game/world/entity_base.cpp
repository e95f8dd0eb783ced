/*
 * Copies the parameters handed over at show time and applies those present to the transform and
 * layers, then drops them when the entity hides.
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
  // User data of another type leaves the map untouched here, whereas OnShow replaces it with an
  // empty one.
  if (const ParamMap* params = userData.As<ParamMap>()) entityParms_ = *params;
  id_ = Id();
}

void EntityBase::OnShow(const framework::UserData& userData) {
  id_ = Id();
  const ParamMap* params = userData.As<ParamMap>();
  // Replaced as a whole, so a reused entity does not inherit keys from its previous show.
  entityParms_ = params ? *params : ParamMap();
  ApplyParams();
}

void EntityBase::ApplyParams() {
  engine::Transform& t = transform();
  if (auto* v = FindParam<engine::Vector3>(entityParms_, "position")) t.SetPosition(*v);
  if (auto* v = FindParam<engine::Vector3>(entityParms_, "rotation")) t.SetEulerAngles(*v);
  if (auto* v = FindParam<engine::Vector3>(entityParms_, "localScale")) t.SetLocalScale(*v);
  if (auto* layer = FindParam<int>(entityParms_, "layer")) SetLayerRecursively(gameObject(), *layer);
}

void EntityBase::OnHide(bool, const framework::UserData&) { entityParms_.clear(); }

}  // namespace game
