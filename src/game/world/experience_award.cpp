/*
 * Converts each kind of starting point to a position on the HUD canvas and passes it to FromHud,
 * which launches the dots with the shared timing. PutPeople goes to the HUD directly with the
 * follower's position. Each path looks up the open HUD first and does nothing without one.
 */
#include "game/world/experience_award.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/progress/user_data_component.h"

namespace game::ExperienceAward {

namespace {

// Every award flies the same way: a short hop around where it was earned, a pause, then the
// flight into the bar.
constexpr float kDelayOnPos = 0.25f;
constexpr float kFirstMoveDelay = 0.25f;
constexpr float kSecondMoveDelay = 0.5f;

}  // namespace

void FromHud(const engine::Vector3& hudPos, int showCount, int realCount) {
  if (LevelHud* hud = LevelHud::Open()) {
    hud->FlyExpDots(showCount, realCount, hudPos, kDelayOnPos, kFirstMoveDelay, kSecondMoveDelay);
  }
}

void FromHudRow(LevelHud::Panel panel, std::size_t index, int showCount, int realCount) {
  LevelHud* hud = LevelHud::Open();
  if (!hud) return;
  if (std::optional<engine::Vector3> at = hud->RowPoint(panel, index)) FromHud(*at, showCount, realCount);
}

void FromWorld(const engine::Vector3& worldPos, int showCount, int realCount) {
  if (LevelHud* hud = LevelHud::Open()) FromHud(hud->WorldToHud(worldPos), showCount, realCount);
}

void FromViewport(const engine::Vector2& viewport, int showCount, int realCount) {
  // Tested before the canvas, so the warning below appears only when there is a HUD to fill.
  if (!LevelHud::Open()) return;
  engine::GameObject* root = GF::UI->canvasRoot();
  if (!root || !root->rectTransform()) {
    engine::Log::Warning("The HUD can not place a screen point: no UI canvas.");
    return;
  }
  engine::RectTransform& canvas = *root->rectTransform();
  engine::Rect area = canvas.rect();
  engine::Vector3 scale = canvas.lossyScale();
  engine::Vector3 middle = canvas.TransformPoint(engine::Vector3(area.center(), 0));
  // The rect is in canvas units, so offsets from the middle are scaled to world units: with a
  // width of 1000 and a scale of 0.01, viewport x 1 lies 0.5 * 1000 * 0.01 = 5 to the right.
  engine::Vector3 at(middle.x + (viewport.x - 0.5f) * area.width * scale.x,
                     middle.y + (viewport.y - 0.5f) * area.height * scale.y, 0);
  FromHud(at, showCount, realCount);
}

void PutPeople(const engine::Vector3& followerPos) {
  LevelHud* hud = LevelHud::Open();
  if (hud) hud->AddOneExp(followerPos, GF::UserData->GetPutPeopleExp());
}

}  // namespace game::ExperienceAward
