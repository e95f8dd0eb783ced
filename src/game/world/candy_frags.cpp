/*
 * Breaks a candy apart by turning its "Fragments" children into physics bodies one by one, in
 * child order. Start records the resting positions and sizes the broken flags, and both arrays
 * share the child index, so children must not be reordered or removed afterwards. Without that
 * node the flags stay empty and breaking does nothing.
 */
#include "game/world/candy_frags.h"

#include <algorithm>

#include "engine/box_collider.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "engine/transform.h"

namespace game {

void CandyFrags::Reflect(engine::FieldVisitor& v) { v.Field("explosionForce", explosionForce); }

void CandyFrags::Start() {
  fragsNode_ = gameObject().Find("Fragments");
  initFragsPosArr_.clear();
  if (!fragsNode_) return;
  for (auto& fragment : fragsNode_->children()) initFragsPosArr_.push_back(fragment->transform().localPosition());
  fragStateArr_.assign(initFragsPosArr_.size(), false);
}

int CandyFrags::BrokenCount() const {
  return static_cast<int>(std::count(fragStateArr_.begin(), fragStateArr_.end(), true));
}

void CandyFrags::BreakFragments() {
  if (fragStateArr_.empty()) return;
  // With all fragments broken, the reset leaves an intact one for the search below to find.
  if (BrokenCount() == static_cast<int>(fragStateArr_.size())) ResetFragments();
  auto intact = std::find(fragStateArr_.begin(), fragStateArr_.end(), false);
  int index = static_cast<int>(intact - fragStateArr_.begin());
  engine::GameObject& fragment = *fragsNode_->GetChild(index);
  // Collider and body are added at the first break and reused after a reset.
  if (!fragment.GetComponent<engine::BoxCollider>()) fragment.AddComponent<engine::BoxCollider>();
  auto* body = fragment.GetComponent<engine::RigidBody>();
  if (!body) body = fragment.AddComponent<engine::RigidBody>();
  body->SetIsKinematic(false);
  body->SetMaxDepenetrationVelocity(10);
  body->AddForce(fragment.transform().up() * explosionForce);
  *intact = true;
}

void CandyFrags::ResetFragments() {
  if (!fragsNode_) return;
  for (std::size_t i = 0; i < fragStateArr_.size(); ++i) {
    engine::GameObject& fragment = *fragsNode_->GetChild(static_cast<int>(i));
    // Made kinematic first, so physics does not move the fragment from the place it is put back
    // to.
    if (auto* body = fragment.GetComponent<engine::RigidBody>()) body->SetIsKinematic(true);
    fragment.transform().SetLocalPosition(initFragsPosArr_[i]);
    fragment.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    fragStateArr_[i] = false;
  }
}

}  // namespace game
