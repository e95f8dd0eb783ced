/*
 * Opens an item once the player's experience level reaches a required number, and does nothing
 * beyond the base item when that option is off. The state is worked out without animation at the
 * start and again after a reload from the record; a later level change goes through a check that
 * opens the item and shrinks its brand away. isFocused remembers that the item is already open, so
 * the opening runs once.
 */
#include "game/world/common_unlock_item.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_entity.h"

namespace game {

void CommonUnlockItem::Reflect(engine::FieldVisitor& v) {
  UnlockableItem::Reflect(v);
  v.Field("IsLevelStarUnlock", IsLevelStarUnlock);
  v.Field("LevelStarNum", LevelStarNum);
}

int CommonUnlockItem::StarFontSize(int levelStarNum) {
  if (levelStarNum <= 9) return 24;
  return levelStarNum >= 100 ? 12 : 18;
}

int CommonUnlockItem::ExperienceLevel() { return GF::UserData->Exp_CurLevel(); }

void CommonUnlockItem::OnStart() {
  UnlockableItem::OnStart();
  InitStarUnlock();
}

void CommonUnlockItem::ReloadFromRecord() {
  UnlockableItem::ReloadFromRecord();
  InitStarUnlock();
}

// Works from the current level, not from a stored state, so it can run again after each reload.
// Reaching exactly LevelStarNum counts: level 10 opens an item that needs 10.
void CommonUnlockItem::InitStarUnlock() {
  if (!IsLevelStarUnlock) return;
  brandTrans = gameObject().Find("Brand");
  if (engine::GameObject* star = gameObject().Find("Brand/UnlockUI/Star/Text")) {
    if (auto* label = star->GetComponent<engine::TextMesh>()) {
      label->fontSize = static_cast<float>(StarFontSize(LevelStarNum));
      label->SetText(std::to_string(LevelStarNum));
    }
  }
  bool reached = ExperienceLevel() >= LevelStarNum;
  SetUnlockState(reached, false);
  isFocused = reached;
  if (brandTrans) {
    brandTrans->SetActive(!reached);
    if (engine::GameObject* ui = brandTrans->Find("UnlockUI")) ui->SetActive(false);
  }
}

void CommonUnlockItem::CheckStarUnlock() {
  if (!IsLevelStarUnlock || isFocused || ExperienceLevel() < LevelStarNum) return;
  isFocused = true;
  SetUnlockState(true, true);
  if (!brandTrans) return;
  // Before the level has started the brand just disappears, without the shrinking.
  if (!LevelEntity::Instance || !LevelEntity::Instance->IsStart) {
    brandTrans->SetActive(false);
    return;
  }
  engine::Transform& brand = brandTrans->transform();
  brandTrans->SetActive(true);
  // The scale is put back to full first, because a finished shrink leaves it at zero.
  brand.SetLocalScale(engine::Vector3(1));
  // The callback holds its own reference to the brand, so it needs nothing from this item when the
  // tween ends.
  engine::Ref<engine::GameObject> hidden = brandTrans;
  world().tweens().Scale(brand, 0.0f, 1.0f).SetDelay(1.0f).SetEase(engine::Ease::InElastic).OnComplete([hidden] {
    if (hidden) hidden->SetActive(false);
  });
}

}  // namespace game
