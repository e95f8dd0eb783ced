/*
 * Builds the label once at start from the two reflected values; later changes to them do not reach
 * the text by themselves.
 */
#include "game/world/sign_zone_script.h"

#include "engine/field_visitor.h"
#include "engine/format.h"
#include "engine/text_mesh.h"

namespace game {

void SignZoneScript::Reflect(engine::FieldVisitor& v) {
  v.Field("zoneSignType", zoneSignType);
  v.Field("Number", Number);
  v.Field("textMesh", textMesh);
}

std::string SignZoneScript::SignText(int zoneSignType, int number) {
  static constexpr const char* kShapes[] = {"Circle", "Triangle", "Rectangle"};
  // A type outside 0 to 2 gives an empty sprite name; type 1 with number 3 gives Triangle, Equal,
  // then 3.
  const char* shape = zoneSignType >= 0 && zoneSignType < 3 ? kShapes[zoneSignType] : "";
  return engine::Format("<size=50><sprite name={0}><sprite name=Equal></size>{1}", shape, number);
}

void SignZoneScript::Start() {
  if (!textMesh) return;
  textMesh->fontSize = 36;
  textMesh->SetText(SignText(zoneSignType, Number));
}

}  // namespace game
