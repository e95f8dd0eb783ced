#pragma once
// GlassQuad: a pane of glass that shatters into pieces pushed away from its centre and puts
// itself back together `autoResetDuration` seconds later. Whether a step breaks it is the glass
// bridge's decision, not the pane's.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

class GlassQuad final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GlassQuad";

  float autoResetDuration = 1;
  float explosionForce = 20;

  bool IsBreak() const { return mIsBreak_; }
  void SetIsBreak(bool broken);

  void Start() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Break();
  void Mend();

  engine::Ref<engine::GameObject> fragsNode_;
  std::vector<engine::Vector3> initFragsPosArr_;
  float lastBreakTime_ = 0;
  bool mIsBreak_ = false;
};

}  // namespace game
