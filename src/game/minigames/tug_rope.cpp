/*
 * Draws a simulated rope as a chain of thin boxes. `Start` finds or adds the rope component and
 * gives it its two ends, and the physics step has it built. After each update, if the world is
 * drawn, the positions of grip, pieces and anchor become a list of points with one box between
 * neighbours.
 */
#include "game/minigames/tug_rope.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/raycast_hit.h"
#include "engine/rigid_body.h"
#include "engine/rope.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game {

void TugRope::Reflect(engine::FieldVisitor& v) {
  v.Field("grip", grip);
  v.Field("anchor", anchor);
  v.Field("strandThickness", strandThickness);
  v.Field("color", color);
}

void TugRope::Start() {
  gameObject().SetLayer(engine::kIgnoreRaycastLayer);
  rope_ = gameObject().GetComponent<engine::Rope>();
  if (!rope_) rope_ = gameObject().AddComponent<engine::Rope>();
  rope_->SetEnds(grip.get(), anchor.get());
}

void TugRope::FixedUpdate() {
  if (rope_) rope_->EnsureBuilt();
}

void TugRope::LateUpdate() {
  if (world().drawn()) Draw();
}

void TugRope::Draw() {
  if (!rope_ || !grip || !anchor) return;
  links_.clear();
  links_.push_back(grip->transform().position());
  for (const engine::Ref<engine::RigidBody>& piece : rope_->pieces()) {
    if (piece) links_.push_back(piece->transform().position());
  }
  links_.push_back(anchor->transform().position());
  const std::size_t strands = links_.size() - 1;
  // Boxes are added only when short and then reused. Five pieces give seven points and six
  // strands. A strand takes `color` when it is made, so later changes do not reach it.
  while (strands_.size() < strands) {
    engine::GameObject* strand = gameObject().CreateChild("Strand");
    engine::Material material;
    material.color = color;
    strand->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, material);
    strands_.emplace_back(&strand->transform());
  }
  for (std::size_t i = 0; i < strands_.size(); ++i) {
    engine::Transform* strand = strands_[i].get();
    if (!strand) continue;
    const bool used = i < strands;
    // Spare strands are hidden rather than destroyed.
    strand->gameObject().SetActive(used);
    if (!used) continue;
    const engine::Vector3 a = links_[i], b = links_[i + 1];
    const float length = glm::distance(a, b);
    strand->SetPosition((a + b) * 0.5f);
    // Points that coincide give no direction, so the strand keeps its last rotation.
    if (length > 1e-4f) strand->SetRotation(engine::LookRotation((b - a) / length));
    // The extra half thickness makes neighbouring boxes overlap at bends.
    strand->SetLocalScale({strandThickness, strandThickness, length + strandThickness * 0.5f});
  }
}

}  // namespace game
