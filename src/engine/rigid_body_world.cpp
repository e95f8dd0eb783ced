/*
 * Runs Bullet beside the engine's object tree and keeps the two in step. Bodies enter through
 * AddBody and are held by depth; Step has them push their poses, simulates, then has them pull the
 * results. Every entry, exit or change of kind ends in Recount, whose count of non-kinematic
 * bodies decides whether collider copies exist and whether Step does any work. Bullet holds plain
 * pointers to bodies, shapes and constraints, so each is taken out of the dynamics world before it
 * is freed.
 */
#include "engine/rigid_body_world.h"

#include <algorithm>

#include "engine/bullet_shapes.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"

namespace engine {

namespace {
// Moving bodies meet everything; kinematic bodies and the static scene only meet moving bodies,
// so Bullet never spends time on pairs that cannot respond.
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
}  // namespace

// Pairs of objects on layers that ignore each other never reach the narrow phase.
class RigidBodyWorld::LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& physics) : physics_(physics) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // An installed filter callback replaces Bullet's own group and mask test, so that test is
    // repeated here, in both directions. A moving body (group 1, mask all) and a kinematic one
    // (group 4, mask 1) pass; a kinematic and a static one fail, since 4 & 1 is 0.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
      return false;
    }
    auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    return physics_.LayersCollide(objectA->getUserIndex(), objectB->getUserIndex());
  }

 private:
  const PhysicsWorld& physics_;
};

// Bullet resolves deep overlaps by moving bodies apart at whatever speed it takes; each body's
// maxDepenetrationVelocity caps that speed, so pieces spawned inside each other separate calmly.
class RigidBodyWorld::Solver : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override {
    // The base call at the end applies the push velocities and empties the pool, so the cap has to
    // come first.
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
      btSolverBody& solverBody = m_tmpSolverBodyPool[i];
      if (!solverBody.m_originalBody) continue;
      auto* owner = static_cast<RigidBody*>(solverBody.m_originalBody->getUserPointer());
      if (!owner) continue;
      btVector3& push = solverBody.internalGetPushVelocity();
      btScalar speed = push.length();
      // Only the length shrinks: a push of 10 under a cap of 2 is scaled by 0.2. The speed exceeds
      // a cap that is never negative, so the division is never by zero.
      if (speed > owner->maxDepenetrationVelocity()) push *= owner->maxDepenetrationVelocity() / speed;
    }
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
  }
};

RigidBodyWorld::RigidBodyWorld(PhysicsWorld& physics)
    : physics_(physics),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<Solver>()),
      filter_(std::make_unique<LayerFilter>(physics)) {
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  groundShape_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  ground_ = std::make_unique<btCollisionObject>();
  ground_->setCollisionShape(groundShape_.get());
  ground_->setUserIndex(-1);  // no layer: it meets every layer
  dynamics_->addCollisionObject(ground_.get(), kStaticGroup, kMovingGroup);
}

RigidBodyWorld::~RigidBodyWorld() {
  for (auto& [id, joint] : joints_) dynamics_->removeConstraint(joint.constraint.get());
  joints_.clear();
  for (RigidBody* body : bodies_) {
    dynamics_->removeRigidBody(body->body_.get());
    // The body belongs to its component and may outlive this world; a null world_ marks it as
    // outside the simulation.
    body->world_ = nullptr;
  }
  for (Mirror& mirror : mirrors_) RemoveMirror(mirror);
  dynamics_->removeCollisionObject(ground_.get());
}

// --- bodies ---

void RigidBodyWorld::AddToDynamics(RigidBody& body) {
  body.body_->setUserIndex(body.gameObject().layer());
  if (body.isKinematic()) {
    dynamics_->addRigidBody(body.body_.get(), kKinematicGroup, kMovingGroup);
  } else {
    dynamics_->addRigidBody(body.body_.get(), kMovingGroup, btBroadphaseProxy::AllFilter);
  }
}

void RigidBodyWorld::AddBody(RigidBody& body) {
  int depth = 0;
  for (const GameObject* p = body.gameObject().parent(); p; p = p->parent()) ++depth;
  body.depth_ = depth;
  // upper_bound places the body after those of equal depth: with depths 0, 1, 1, 2, a new depth 1
  // goes in at index 3. Readd does not measure the depth again.
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), depth, [](int d, RigidBody* b) { return d < b->depth_; });
  bodies_.insert(at, &body);
  body.world_ = this;
  AddToDynamics(body);
  Recount();
}

void RigidBodyWorld::RemoveBody(RigidBody& body) {
  // The joints go first, and their ids with them: HasConstraint then answers false, and a later
  // RemoveConstraint on such an id does nothing.
  for (auto it = joints_.begin(); it != joints_.end();) {
    if (it->second.a == &body || it->second.b == &body) {
      dynamics_->removeConstraint(it->second.constraint.get());
      it = joints_.erase(it);
    } else {
      ++it;
    }
  }
  dynamics_->removeRigidBody(body.body_.get());
  std::erase(bodies_, &body);
  body.world_ = nullptr;
  Recount();
}

void RigidBodyWorld::Readd(RigidBody& body) {
  // Bullet keeps constraints by body; they come out and go back in with it.
  std::vector<btPoint2PointConstraint*> held;
  // joints_ keeps owning the constraints while they are out, so ids given to callers stay valid
  // through the change.
  for (auto& [id, joint] : joints_) {
    if (joint.a != &body && joint.b != &body) continue;
    dynamics_->removeConstraint(joint.constraint.get());
    held.push_back(joint.constraint.get());
  }
  dynamics_->removeRigidBody(body.body_.get());
  body.ApplyKind();
  AddToDynamics(body);
  for (btPoint2PointConstraint* c : held) dynamics_->addConstraint(c, true);
  Recount();
}

void RigidBodyWorld::Recount() {
  dynamicCount_ =
      static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](RigidBody* b) { return !b->isKinematic(); }));
  SetMirrorsOn(dynamicCount_ > 0);
}

// --- mirrors ---

void RigidBodyWorld::SetMirrorsOn(bool on) {
  if (on == mirrorsOn_) return;
  // SetMirror returns at once while the flag is down, so it must be up before the colliders are
  // walked.
  mirrorsOn_ = on;
  if (on) {
    for (const auto& slot : physics_.slots_) {
      if (slot.collider) physics_.UpdateMirror(*slot.collider);
    }
    return;
  }
  for (Mirror& mirror : mirrors_) RemoveMirror(mirror);
  mirrors_.clear();
}

void RigidBodyWorld::RemoveMirror(Mirror& mirror) {
  // The object points at its shape, so it leaves the world and is freed before the shape. An empty
  // slot needs no removal.
  if (mirror.object) dynamics_->removeCollisionObject(mirror.object.get());
  mirror.object.reset();
  mirror.shape.reset();
}

int RigidBodyWorld::mirrorCount() const {
  return static_cast<int>(
      std::count_if(mirrors_.begin(), mirrors_.end(), [](const Mirror& m) { return m.object != nullptr; }));
}

void RigidBodyWorld::SetMirror(Collider& collider, bool wanted) {
  if (!mirrorsOn_ || collider.slot_ < 0) return;
  if (collider.slot_ >= static_cast<int>(mirrors_.size())) {
    if (!wanted) return;
    // Slots may arrive out of order: with 3 entries, slot 5 grows the list to 6 and leaves 3 and 4
    // empty. The reference below is taken afterwards, as growing can move the entries.
    mirrors_.resize(collider.slot_ + 1);
  }
  Mirror& mirror = mirrors_[collider.slot_];
  if (!wanted) {
    RemoveMirror(mirror);
    return;
  }
  const WorldShape& shape = collider.worldShape();
  if (mirror.object && SameForm(mirror.placed, shape)) {
    mirror.object->setWorldTransform(PlacementOf(shape));
    dynamics_->updateSingleAabb(mirror.object.get());
    mirror.placed = shape;
    return;
  }
  // A new form needs a new Bullet shape, and Bullet re-reads shapes only on entry.
  RemoveMirror(mirror);
  mirror.shape = MakeBulletShape(shape);
  mirror.object = std::make_unique<btCollisionObject>();
  mirror.object->setCollisionShape(mirror.shape.get());
  mirror.object->setWorldTransform(PlacementOf(shape));
  mirror.object->setUserIndex(collider.gameObject().layer());
  mirror.placed = shape;
  dynamics_->addCollisionObject(mirror.object.get(), kStaticGroup, kMovingGroup);
}

// --- constraints ---

int RigidBodyWorld::AddPointConstraint(RigidBody& a, RigidBody& b, const Vector3& worldPivot) {
  // Ids start at 1, so 0 can stand for failure.
  if (a.world_ != this || b.world_ != this || &a == &b) return 0;
  btVector3 pivot = ToBullet(worldPivot);
  // Each body keeps the pivot in its own frame: for an unrotated body at (0, 2, 0), the world
  // point (0, 3, 0) becomes (0, 1, 0). Bullet's poses are used, so both bodies must be in place
  // before the call.
  btVector3 inA = a.body_->getWorldTransform().inverse() * pivot;
  btVector3 inB = b.body_->getWorldTransform().inverse() * pivot;
  Joint joint{std::make_unique<btPoint2PointConstraint>(*a.body_, *b.body_, inA, inB), &a, &b};
  // Linked pieces overlap at the joint by design; they must not push each other apart.
  dynamics_->addConstraint(joint.constraint.get(), true);
  int id = nextJointId_++;
  joints_.emplace(id, std::move(joint));
  return id;
}

void RigidBodyWorld::RemoveConstraint(int id) {
  auto it = joints_.find(id);
  if (it == joints_.end()) return;
  dynamics_->removeConstraint(it->second.constraint.get());
  joints_.erase(it);
}

// --- the step ---

bool RigidBodyWorld::Step(float fixedDeltaTime) {
  if (dynamicCount_ == 0) return false;
  ++stepCount_;
  for (RigidBody* body : bodies_) body->PushPose(stepCount_);
  // One exact step of the game's fixed length: the world already runs on fixed steps.
  dynamics_->stepSimulation(fixedDeltaTime, 0);
  // Moving a parent would drag its children along, so a child's pose is written after its
  // parent's.
  for (RigidBody* body : bodies_) body->PullPose();
  return true;
}

}  // namespace engine
