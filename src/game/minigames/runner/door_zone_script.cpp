/*
 * Turns each half's operation and number into a look and a label, swaps labels for signs and
 * closes the pair once it is used. Init has to run before ChangeNumToSign, because it rewrites
 * text, size and outline and would wipe out a sign already shown. Neither alters the stored
 * numbers, so left() and right() still give the real operation behind a sign.
 */
#include "game/minigames/runner/door_zone_script.h"

#include "engine/collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text_mesh.h"

namespace game::MiniGame_RunnerGame {

namespace {

// The outlines of the gate labels: blue for a good gate, red for a bad one, brown for a sign.
constexpr engine::Color kGoodGateOutline{0.1f, 0.33f, 0.75f, 1};
constexpr engine::Color kBadGateOutline{0.72f, 0.1f, 0.12f, 1};
constexpr engine::Color kSignGateOutline{0.43f, 0.26f, 0.12f, 1};
constexpr float kGateOutlineWidth = 0.12f;

void OutlineGateLabel(engine::TextMesh& text, const engine::Color& color) {
  text.outlineColor = color;
  text.outlineWidth = kGateOutlineWidth;
}

}  // namespace

void DoorZoneScript::Reflect(engine::FieldVisitor& v) {
  v.Field("leftChangeType", leftChangeType);
  v.Field("leftNumber", leftNumber);
  v.Field("leftText", leftText);
  v.Field("leftCollider", leftCollider);
  v.Field("rightChangeType", rightChangeType);
  v.Field("rightNumber", rightNumber);
  v.Field("rightText", rightText);
  v.Field("rightCollider", rightCollider);
}

// Callers check the result for null, so a gate without these children still gets its labels and
// can still close.
engine::GameObject* DoorZoneScript::Doors(bool left) const {
  return gameObject().Find(left ? "DoorsLeft" : "DoorsRight");
}

void DoorZoneScript::Init() {
  InitSide(Doors(true), leftText.get(), left());
  InitSide(Doors(false), rightText.get(), right());
}

// Child 0 is the good look and child 1 the bad one, so their order in the scene matters; exactly
// one of the two is left active.
void DoorZoneScript::InitSide(engine::GameObject* doors, engine::TextMesh* text, Side side) {
  bool good = IsGoodGate(side.type);
  if (doors && doors->childCount() >= 2) {
    doors->GetChild(0)->SetActive(good);
    doors->GetChild(1)->SetActive(!good);
  } else {
    engine::Log::Warning("Gate '{0}' lacks the good and bad looks of a side.", gameObject().name());
  }
  if (!text) return;
  text->SetText(GateText(side.type, side.number));
  text->fontSize = kFontSize;
  OutlineGateLabel(*text, good ? kGoodGateOutline : kBadGateOutline);
}

void DoorZoneScript::ChangeNumToSign(int num, ZoneSignType zoneSignType) {
  if (zoneSignType == ZoneSignType::None || num > 9) return;
  auto change = [&](engine::TextMesh* text, Side side) {
    std::string shown = GateTextWithSign(side.type, side.number, num, zoneSignType);
    // Equal texts mean the sign replaces nothing on this side, which then keeps its good or bad
    // outline and the larger font.
    if (!text || shown == GateText(side.type, side.number)) return;
    text->SetText(std::move(shown));
    text->fontSize = kSignFontSize;
    OutlineGateLabel(*text, kSignGateOutline);
  };
  change(leftText.get(), left());
  change(rightText.get(), right());
}

// Both colliders go off so the other half cannot trigger too, while its doors stay visible.
void DoorZoneScript::Pass(bool left) {
  if (leftCollider) leftCollider->SetEnabled(false);
  if (rightCollider) rightCollider->SetEnabled(false);
  if (engine::GameObject* doors = Doors(left)) doors->SetActive(false);
}

bool DoorZoneScript::Owns(const engine::Collider& collider) const {
  return leftCollider.get() == &collider || rightCollider.get() == &collider;
}

}  // namespace game::MiniGame_RunnerGame
