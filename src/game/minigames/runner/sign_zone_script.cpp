/*
 * Writes the board's text and font size once at start, so a later change of sign or number does
 * not reach the label.
 */
#include "game/minigames/runner/sign_zone_script.h"

#include "engine/field_visitor.h"
#include "engine/text_mesh.h"

namespace game::MiniGame_RunnerGame {

void SignZoneScript::Start() {
  if (!textMesh) return;
  textMesh->SetText(SignBoardText(zoneSignType, Number));
  textMesh->fontSize = kFontSize;
}

void SignZoneScript::Reflect(engine::FieldVisitor& v) {
  v.Field("zoneSignType", zoneSignType);
  v.Field("Number", Number);
  v.Field("textMesh", textMesh);
}

}  // namespace game::MiniGame_RunnerGame
