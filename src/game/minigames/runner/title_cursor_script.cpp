/*
 * Shows the number it is given and restarts the label's pop from normal size, scaling its own
 * transform when no text mesh is set.
 */
#include "game/minigames/runner/title_cursor_script.h"

#include <string>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace game::MiniGame_RunnerGame {

void TitleCursorScript::ChangeCountText(int num, bool anim) {
  Count = num;
  if (textMesh) textMesh->SetText(std::to_string(num));
  // Killed before the scale is reset, so an old pop cannot go on scaling the label.
  textTweener_.Kill();
  engine::Transform& label = textMesh ? textMesh->transform() : transform();
  label.SetLocalScale(engine::Vector3(1));
  if (!anim) return;
  // Two yoyo loops: 0.2 s up to 1.3, then 0.2 s back.
  textTweener_ = world().tweens().Scale(label, kPopScale, kPopSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void TitleCursorScript::Reflect(engine::FieldVisitor& v) {
  v.Field("textMesh", textMesh);
  v.Field("Count", Count);
}

}  // namespace game::MiniGame_RunnerGame
