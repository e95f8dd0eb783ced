#pragma once
// TugRope: the tug-of-war rope as the players see it. It keeps the engine's Rope on its object
// pinned between the squad's grip (a kinematic body that moves with the rope's node) and the
// anchor post across the pit, builds the chain again whenever it was broken up (the rope hidden
// and shown), and draws it as thick strands between the chain's links. The rope stays out of
// ray casts (layer "Ignore Raycast").
//
// It does not pull: the tug room moves the rope's node, and Bullet drags the chain after it.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class MeshRenderer;
class RigidBody;
class Rope;
class Transform;
}  // namespace engine

namespace game {

class TugRope final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TugRope";

  engine::Ref<engine::RigidBody> grip;
  engine::Ref<engine::RigidBody> anchor;
  float strandThickness = 0.14f;
  engine::Color color{0.78f, 0.6f, 0.36f, 1};

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

  engine::Rope* rope() const { return rope_.get(); }

 private:
  void Draw();

  engine::Ref<engine::Rope> rope_;
  std::vector<engine::Ref<engine::Transform>> strands_;
  std::vector<engine::Vector3> links_;
};

}  // namespace game
