/*
 * Lays ball-shaped bodies between two end bodies and pins each pair of neighbours with a point
 * constraint, keeping only the constraint ids. Those ids are the test of wholeness: EnsureBuilt()
 * leaves a chain alone while all of them still exist, and otherwise clears the remains and builds
 * from scratch. Changed piece settings therefore wait for the next build.
 */
#include "engine/rope.h"

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"
#include "engine/rigid_body_world.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"

namespace engine {

void Rope::SetEnds(RigidBody* start, RigidBody* end) {
  if (start_ == start && end_ == end) return;
  Clear();
  start_ = start;
  end_ = end;
}

void Rope::Reflect(FieldVisitor& v) {
  v.Field("pieceCount", pieceCount_);
  v.Field("pieceRadius", pieceRadius_);
  v.Field("pieceMass", pieceMass_);
}

bool Rope::Usable(const RigidBody* body) const { return body && body->isActiveAndEnabled(); }

bool Rope::isBuilt() const {
  if (joints_.empty() || !world().physics().hasRigidBodyWorld()) return false;
  RigidBodyWorld& rigid = world().physics().rigidBodies();
  // The rigid body world forgets a constraint when either of its bodies is removed, so one missing
  // id reveals a broken chain.
  return std::all_of(joints_.begin(), joints_.end(), [&](int id) { return rigid.HasConstraint(id); });
}

bool Rope::EnsureBuilt() {
  if (isBuilt()) return true;
  RigidBody* a = start_.get();
  RigidBody* b = end_.get();
  if (!isActiveAndEnabled() || !Usable(a) || !Usable(b)) return false;
  if (pieceCount_ < 0) {
    Log::Error("Rope on '{0}': piece count {1} is negative; using none.", gameObject().name(), pieceCount_);
    pieceCount_ = 0;
  }
  Clear();
  Vector3 from = a->transform().position(), to = b->transform().position();
  std::vector<RigidBody*> chain{a};
  for (int i = 0; i < pieceCount_; ++i) {
    GameObject* piece = gameObject().CreateChild(Format("RopePiece{0}", i));
    piece->SetLayer(gameObject().layer());
    // The ends take places 0 and pieceCount_ + 1, so three pieces sit at 1/4, 2/4 and 3/4 of the
    // way.
    piece->transform().SetPosition(from + (to - from) * ((i + 1.0f) / (pieceCount_ + 1.0f)));
    piece->AddComponent<SphereCollider>(pieceRadius_);
    auto* body = piece->AddComponent<RigidBody>();
    body->SetMass(pieceMass_);
    pieces_.push_back(body);
    chain.push_back(body);
  }
  chain.push_back(b);
  RigidBodyWorld& rigid = world().physics().rigidBodies();
  // Eight pieces and two ends make ten bodies and nine pins, each pin halfway between its
  // neighbours.
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    Vector3 pivot = (chain[k]->transform().position() + chain[k + 1]->transform().position()) * 0.5f;
    int id = rigid.AddPointConstraint(*chain[k], *chain[k + 1], pivot);
    if (id == 0) {
      // Id 0 means a body was not in the simulation; the pins made so far and the pieces go,
      // leaving no half-built chain.
      Clear();
      return false;
    }
    joints_.push_back(id);
  }
  return true;
}

void Rope::Clear() {
  if (world().physics().hasRigidBodyWorld()) {
    RigidBodyWorld& rigid = world().physics().rigidBodies();
    for (int id : joints_) rigid.RemoveConstraint(id);
  }
  joints_.clear();
  for (Ref<RigidBody>& piece : pieces_) {
    if (piece) world().Destroy(&piece->gameObject());
  }
  pieces_.clear();
}

}  // namespace engine
