/*
 * Start finds the rig on its own object and hangs two primitives under the rig's hat slot through
 * AddPart. The colours are read at that moment, so they must be set before Start; later changes
 * don't repaint the cap.
 */
#include "game/characters/staff_cap.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"
#include "game/characters/character_rig.h"

namespace game {

namespace {

// Sizes in the hat slot's space, which sits on the crown of the head.
const engine::Vector3 kCrownScale{0.86f, 0.26f, 0.82f};
const engine::Vector3 kCrownAt{0, -0.06f, -0.02f};
const engine::Vector3 kPeakScale{0.62f, 0.06f, 0.42f};
// The peak's centre lies 0.44 ahead of the crown's (0.42 against -0.02) and 0.08 below it, so it
// juts out low at the front.
const engine::Vector3 kPeakAt{0, -0.14f, 0.42f};

void AddPart(engine::Transform& slot, std::string_view name, engine::PrimitiveType mesh, const engine::Vector3& at,
             const engine::Vector3& scale, const engine::Color& color) {
  engine::GameObject* part = slot.gameObject().CreateChild(std::string(name));
  part->transform().SetLocalPosition(at);
  part->transform().SetLocalScale(scale);
  engine::Material material;
  material.color = color;
  part->AddComponent<engine::MeshRenderer>(mesh, material)->SetCastShadow(true);
}

}  // namespace

void StaffCap::Reflect(engine::FieldVisitor& v) {
  v.Field("capColor", capColor);
  v.Field("peakColor", peakColor);
}

void StaffCap::Start() {
  // Pooled characters start once; the cap stays on through every showing.
  if (worn_) return;
  const CharacterRig* rig = gameObject().GetComponent<CharacterRig>();
  engine::Transform* slot = rig ? rig->hatSlot() : nullptr;
  // A missing rig and a rig without a slot both end here as null.
  if (!slot) {
    engine::Log::Warning("StaffCap on '{0}' finds no hat slot; the character goes bareheaded.", gameObject().name());
    return;
  }
  AddPart(*slot, "CapCrown", engine::PrimitiveType::Sphere, kCrownAt, kCrownScale, capColor);
  AddPart(*slot, "CapPeak", engine::PrimitiveType::Box, kPeakAt, kPeakScale, peakColor);
  // Set only after both parts exist, so a Start that found no slot leaves it false and another
  // Start would try again.
  worn_ = true;
}

}  // namespace game
