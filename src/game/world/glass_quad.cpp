/*
 * Swaps a whole pane's mesh for its loose pieces and back again. SetIsBreak is the single switch:
 * Break stamps the time, hides the mesh and pushes the pieces out, and Update later passes false,
 * which runs Mend. Start must come first, since it finds the piece node and stores the local
 * positions that Mend restores.
 */
#include "game/world/glass_quad.h"

#include "engine/box_collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace game {

void GlassQuad::Reflect(engine::FieldVisitor& v) {
  v.Field("autoResetDuration", autoResetDuration);
  v.Field("explosionForce", explosionForce);
}

void GlassQuad::Start() {
  fragsNode_ = gameObject().Find("GlassPieces");
  initFragsPosArr_.clear();
  if (fragsNode_) {
    // Stored in child order: Mend pairs entry i with child i, so reordering the pieces would put
    // them back in each other's places.
    for (auto& piece : fragsNode_->children()) initFragsPosArr_.push_back(piece->transform().localPosition());
  }
  Mend();
}

void GlassQuad::Update() {
  if (mIsBreak_ && world().time().time - lastBreakTime_ >= autoResetDuration) SetIsBreak(false);
}

void GlassQuad::SetIsBreak(bool broken) {
  mIsBreak_ = broken;
  if (broken) {
    Break();
  } else {
    Mend();
  }
}

void GlassQuad::Break() {
  // Breaking an already broken pane restarts the wait: broken at 10 and again at 10.6 with a
  // duration of 1, it mends at 11.6.
  lastBreakTime_ = world().time().time;
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
  if (!fragsNode_) return;
  fragsNode_->SetActive(true);
  engine::Vector3 centre = transform().position() + engine::Vector3(0, 0.5f, 0);
  for (auto& piece : fragsNode_->children()) {
    if (!piece->GetComponent<engine::BoxCollider>()) piece->AddComponent<engine::BoxCollider>();
    auto* body = piece->GetComponent<engine::RigidBody>();
    if (!body) body = piece->AddComponent<engine::RigidBody>();
    // Mend leaves the bodies kinematic, and a kinematic body ignores forces, so this has to
    // precede AddForce.
    body->SetIsKinematic(false);
    body->SetMaxDepenetrationVelocity(10);
    engine::Vector3 away = piece->transform().position() - centre;
    if (glm::length(away) > 1e-4f) body->AddForce(glm::normalize(away) * explosionForce);
  }
}

void GlassQuad::Mend() {
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(true);
  if (!fragsNode_) return;
  for (std::size_t i = 0; i < initFragsPosArr_.size(); ++i) {
    engine::GameObject& piece = *fragsNode_->GetChild(static_cast<int>(i));
    if (auto* body = piece.GetComponent<engine::RigidBody>()) body->SetIsKinematic(true);
    piece.transform().SetLocalPosition(initFragsPosArr_[i]);
    piece.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  }
  fragsNode_->SetActive(false);
}

}  // namespace game
