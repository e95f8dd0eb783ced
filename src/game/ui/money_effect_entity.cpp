#include "game/ui/money_effect_entity.h"

#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/data/param_map.h"
#include "game/data/ui_actions.h"

namespace game {

void MoneyEffectEntity::OnInit(const framework::UserData&) {
  caption_ = gameObject().GetComponentInChildren<engine::TextMesh>(true);
}

void MoneyEffectEntity::OnShow(const framework::UserData& userData) {
  SetLabel({});
  const ParamMap* params = userData.As<ParamMap>();
  if (!params) return;
  engine::Transform& t = transform();
  if (const auto* position = FindParam<engine::Vector3>(*params, "position")) t.SetPosition(*position);
  if (const auto* rotation = FindParam<engine::Quaternion>(*params, "rotation")) t.SetRotation(*rotation);
  if (const auto* scale = FindParam<engine::Vector3>(*params, "localScale")) t.SetLocalScale(*scale);
  if (const auto* onShow = FindParam<EntityShowAction>(*params, "OnShow"); onShow && *onShow) (*onShow)(this);
}

void MoneyEffectEntity::SetLabel(std::string label) {
  label_ = std::move(label);
  if (engine::TextMesh* caption = caption_.get()) caption->SetText(label_);
}

void MoneyEffectEntity::OnHide(bool, const framework::UserData&) { world().tweens().Kill(*this); }

}  // namespace game
