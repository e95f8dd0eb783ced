#include "game/world/billboard_entity.h"

#include "engine/billboard.h"
#include "engine/game_object.h"

namespace game {

void BillboardEntity::OnShow(const framework::UserData& userData) {
  auto* billboard = gameObject().GetComponent<engine::Billboard>();
  if (!billboard) billboard = gameObject().AddComponent<engine::Billboard>();
  // Placed before the creator hears of the entity, so a creator that moves it sees it turned.
  engine::PivotAxis axis = engine::PivotAxis::Free;
  if (const ParamMap* params = userData.As<ParamMap>()) {
    if (auto* a = params->Find(Params::Axis)) axis = *a;
  }
  billboard->pivotAxis = axis;
  SampleEntity::OnShow(userData);
}

}  // namespace game
