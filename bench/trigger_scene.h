#pragma once
// A seeded scene of box trigger zones and walking capsules, built both as engine objects and as
// Bullet ghost objects, so that the two ways of finding trigger overlaps can be timed and
// checked against each other on the same data (the physics benchmark and its test share it).
// Walks are generated ahead of time, so neither side pays for random numbers while measured.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/box_collider.h"
#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/world.h"

namespace bench {

using engine::Vector3;

struct ZoneSpec {
  Vector3 center;
  Vector3 size;
  float yaw;
};

struct TriggerScene {
  float walkerRadius = 0.4f;
  float walkerHeight = 1.8f;
  std::vector<ZoneSpec> zones;
  // frames[f][w]: where walker w stands (its feet) in frame f; frames loop.
  std::vector<std::vector<Vector3>> frames;
};

// Zones of 2 to 6 m, turned at random, and walkers scattered over a width x depth area, each
// walking a little (up to `stride` per frame) every frame.
inline TriggerScene MakeTriggerScene(std::uint32_t seed, int zoneCount, int walkerCount, float width, float depth,
                                     int frameCount = 64, float stride = 0.1f) {
  engine::Random random(seed);
  TriggerScene scene;
  for (int i = 0; i < zoneCount; ++i) {
    Vector3 size(random.Range(2.0f, 6.0f), 2.0f, random.Range(2.0f, 6.0f));
    scene.zones.push_back(
        {{random.Range(0.0f, width), 1.0f, random.Range(0.0f, depth)}, size, random.Range(0.0f, 360.0f)});
  }
  std::vector<Vector3> walkers(walkerCount);
  for (Vector3& w : walkers) w = {random.Range(0.0f, width), 0, random.Range(0.0f, depth)};
  for (int f = 0; f < frameCount; ++f) {
    for (Vector3& w : walkers) {
      w.x = std::clamp(w.x + random.Range(-stride, stride), 0.0f, width);
      w.z = std::clamp(w.z + random.Range(-stride, stride), 0.0f, depth);
    }
    scene.frames.push_back(walkers);
  }
  return scene;
}

// Tells a zone which walkers overlap it: counted, or listed as (zone, walker) pairs.
struct ZoneProbe : engine::Component {
  ZoneProbe(int index, std::vector<std::pair<int, int>>* pairs, long* count)
      : index(index), pairs(pairs), count(count) {}
  void OnTriggerEnter(engine::Collider& other) override { Note(other); }
  void OnTriggerStay(engine::Collider& other) override { Note(other); }
  void Note(engine::Collider& other);
  int index;
  std::vector<std::pair<int, int>>* pairs;
  long* count;
};

struct WalkerProbe : engine::Component {
  explicit WalkerProbe(int index) : index(index) {}
  int index;
};

inline void ZoneProbe::Note(engine::Collider& other) {
  ++*count;
  if (pairs) pairs->push_back({index, other.gameObject().GetComponent<WalkerProbe>()->index});
}

// The scene as engine objects: trigger boxes and character controllers.
class EngineTriggerScene {
 public:
  EngineTriggerScene(engine::World& world, const TriggerScene& scene, std::vector<std::pair<int, int>>* pairs = nullptr)
      : world_(world) {
    for (int i = 0; i < static_cast<int>(scene.zones.size()); ++i) {
      const ZoneSpec& z = scene.zones[i];
      engine::GameObject* go = world.CreateGameObject("Zone");
      go->transform().SetPosition(z.center);
      go->transform().SetEulerAngles({0, z.yaw, 0});
      go->AddComponent<engine::BoxCollider>(z.size)->SetIsTrigger(true);
      go->AddComponent<ZoneProbe>(i, pairs, &count);
    }
    for (int i = 0; i < static_cast<int>(scene.frames[0].size()); ++i) {
      engine::GameObject* go = world.CreateGameObject("Walker");
      auto* controller = go->AddComponent<engine::CharacterController>(scene.walkerRadius, scene.walkerHeight);
      controller->SetCenter({0, scene.walkerHeight / 2, 0});
      go->AddComponent<WalkerProbe>(i);
      walkers_.push_back(&go->transform());
    }
  }
  void Place(const std::vector<Vector3>& positions) {
    for (std::size_t i = 0; i < walkers_.size(); ++i) walkers_[i]->SetPosition(positions[i]);
  }
  void Step() { world_.physics().Step(0.02f); }
  const std::vector<engine::Transform*>& walkers() const { return walkers_; }

  long count = 0;

 private:
  engine::World& world_;
  std::vector<engine::Transform*> walkers_;
};

// The same scene as Bullet sees it: every zone a pair-caching ghost object, every walker a
// capsule collision object, in a collision world with a dynamic-tree broad phase.
class BulletGhostScene {
 public:
  explicit BulletGhostScene(const TriggerScene& scene)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &configuration_),
        capsule_(scene.walkerRadius, scene.walkerHeight - 2 * scene.walkerRadius),
        halfHeight_(scene.walkerHeight / 2) {
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback_);
    for (const ZoneSpec& z : scene.zones) {
      auto shape = std::make_unique<btBoxShape>(btVector3(z.size.x, z.size.y, z.size.z) * 0.5f);
      // Sharp corners, as the engine's boxes have, so both sides answer the same question.
      shape->setMargin(0);
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionShape(shape.get());
      ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      btTransform t(btQuaternion(btVector3(0, 1, 0), btRadians(z.yaw)), btVector3(z.center.x, z.center.y, z.center.z));
      ghost->setWorldTransform(t);
      world_.addCollisionObject(ghost.get(), kZones, kWalkers);
      zoneShapes_.push_back(std::move(shape));
      ghosts_.push_back(std::move(ghost));
    }
    for (const Vector3& p : scene.frames[0]) {
      auto walker = std::make_unique<btCollisionObject>();
      walker->setCollisionShape(&capsule_);
      walker->setUserIndex(static_cast<int>(walkers_.size()));
      walker->setWorldTransform(Pose(p));
      world_.addCollisionObject(walker.get(), kWalkers, kZones);
      walkers_.push_back(std::move(walker));
    }
  }
  ~BulletGhostScene() {
    for (auto& w : walkers_) world_.removeCollisionObject(w.get());
    for (auto& g : ghosts_) world_.removeCollisionObject(g.get());
  }

  void Place(const std::vector<Vector3>& positions) {
    for (std::size_t i = 0; i < walkers_.size(); ++i) walkers_[i]->setWorldTransform(Pose(positions[i]));
  }

  // One step of detection; calls found(zone, walker) for every overlapping pair.
  template <class F>
  void Step(F&& found) {
    world_.performDiscreteCollisionDetection();
    btOverlappingPairCache* worldPairs = world_.getPairCache();
    for (int zone = 0; zone < static_cast<int>(ghosts_.size()); ++zone) {
      btBroadphasePairArray& pairs = ghosts_[zone]->getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair* pair = worldPairs->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        manifolds_.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds_);
        if (Touching()) {
          auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
          auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
          const btCollisionObject* walker = a == ghosts_[zone].get() ? b : a;
          found(zone, walker->getUserIndex());
        }
      }
    }
  }

 private:
  static constexpr int kZones = 1 << 6;
  static constexpr int kWalkers = 1 << 7;

  btTransform Pose(const Vector3& feet) const {
    return btTransform(btQuaternion::getIdentity(), btVector3(feet.x, feet.y + halfHeight_, feet.z));
  }
  bool Touching() const {
    for (int m = 0; m < manifolds_.size(); ++m) {
      const btPersistentManifold* manifold = manifolds_[m];
      for (int c = 0; c < manifold->getNumContacts(); ++c) {
        if (manifold->getContactPoint(c).getDistance() <= 0) return true;
      }
    }
    return false;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btGhostPairCallback ghostCallback_;
  btCollisionWorld world_;
  btCapsuleShape capsule_;
  float halfHeight_;
  std::vector<std::unique_ptr<btBoxShape>> zoneShapes_;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts_;
  std::vector<std::unique_ptr<btCollisionObject>> walkers_;
  btManifoldArray manifolds_;
};

}  // namespace bench
