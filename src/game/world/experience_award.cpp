/*
 * Turns a place where experience was earned into a position on the HUD and starts the dots flying
 * from there. The world, viewport and list variants work out the position and end in FromHud,
 * while PutPeople goes to the HUD by its own call. Each path needs an available HUD and otherwise
 * does nothing.
 */
#include "game/world/experience_award.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "framework/ui_form.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/data/enums.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/ui_extension.h"

namespace game::ExperienceAward {

namespace {

// Every award flies the same way: a short hop around where it was earned, a pause, then the
// flight into the bar.
constexpr float kDelayOnPos = 0.25f;
constexpr float kFirstMoveDelay = 0.25f;
constexpr float kSecondMoveDelay = 0.5f;

}  // namespace

// Null covers a missing UI manager, a form that is not open, another logic type and a form not yet
// available, so callers test only the result.
GameUIForm* OpenHud() {
  if (!GF::UI) return nullptr;
  framework::UIForm* form = GF::UI->GetUIForm(UIExtension::GetUIFormAssetName(UIViews::GameUIForm));
  auto* hud = form ? dynamic_cast<GameUIForm*>(form->logic()) : nullptr;
  return hud && hud->available() ? hud : nullptr;
}

void FromHud(const engine::Vector3& hudPos, int showCount, int realCount) {
  if (GameUIForm* hud = OpenHud()) {
    hud->AddExpDot(showCount, realCount, hudPos, kDelayOnPos, nullptr, kFirstMoveDelay, kSecondMoveDelay, false);
  }
}

void FromHudChild(const engine::RectTransform* list, std::size_t index, int showCount, int realCount) {
  if (!list) return;
  const auto& children = list->gameObject().children();
  // An index beyond the children, as when the list has shrunk, starts the flight from the list
  // itself.
  FromHud(index < children.size() ? children[index]->transform().position() : list->position(), showCount, realCount);
}

void FromWorld(const engine::Vector3& worldPos, int showCount, int realCount) {
  if (GameUIForm* hud = OpenHud()) FromHud(hud->WorldToHud(worldPos), showCount, realCount);
}

void FromViewport(const engine::Vector2& viewport, int showCount, int realCount) {
  GameUIForm* hud = OpenHud();
  if (!hud) return;
  engine::GameObject* root = GF::UI->canvasRoot();
  if (!root || !root->rectTransform()) {
    engine::Log::Warning("The HUD can not place a screen point: no UI canvas.");
    return;
  }
  engine::RectTransform& canvas = *root->rectTransform();
  engine::Rect area = canvas.rect();
  engine::Vector3 scale = canvas.lossyScale();
  engine::Vector3 middle = canvas.TransformPoint(engine::Vector3(area.center(), 0));
  // Viewport 0.5 is the canvas middle. On a canvas 1000 wide at scale 0.5, an x of 0.75 lands 0.25
  // * 1000 * 0.5 = 125 to the right of it.
  engine::Vector3 at(middle.x + (viewport.x - 0.5f) * area.width * scale.x,
                     middle.y + (viewport.y - 0.5f) * area.height * scale.y, 0);
  FromHud(at, showCount, realCount);
}

void PutPeople(const engine::Vector3& followerPos) {
  GameUIForm* hud = OpenHud();
  // The amount comes from the user data, so without it no award is given.
  if (hud && GF::UserData) hud->AddOneExp(followerPos, GF::UserData->GetPutPeopleExp());
}

}  // namespace game::ExperienceAward
