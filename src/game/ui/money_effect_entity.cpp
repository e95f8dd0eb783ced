/*
 * Prepares a coin on each show: it clears the caption, applies whichever pose parameters were
 * passed, then calls the show action.
 */
#include "game/ui/money_effect_entity.h"

#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/data/show_params.h"
#include "game/data/ui_actions.h"

namespace game {

void MoneyEffectEntity::OnInit(const framework::UserData&) {
  caption_ = gameObject().GetComponentInChildren<engine::TextMesh>(true);
}

void MoneyEffectEntity::OnShow(const framework::UserData& userData) {
  // Without this, a reused coin would keep the caption of its last flight whenever no action sets
  // a new one.
  SetLabel({});
  const ParamMap* params = userData.As<ParamMap>();
  if (!params) return;
  engine::Transform& t = transform();
  if (const auto* position = params->Find(ShowParams::Position)) t.SetPosition(*position);
  if (const auto* rotation = params->Find(ShowParams::Rotation)) t.SetEulerAngles(*rotation);
  if (const auto* scale = params->Find(ShowParams::LocalScale)) t.SetLocalScale(*scale);
  // Runs last, because the flight takes its first leg's length from the position set above.
  if (const auto* onShow = params->Find(ShowParams::OnShow); onShow && *onShow) (*onShow)(*this);
}

void MoneyEffectEntity::SetLabel(std::string label) {
  label_ = std::move(label);
  if (engine::TextMesh* caption = caption_.get()) caption->SetText(label_);
}

// Finds the flight by its target, which FlyCoin sets to the coin itself.
void MoneyEffectEntity::OnHide(bool, const framework::UserData&) { world().tweens().Kill(*this); }

}  // namespace game
