#pragma once
// CandyFrags: a candy whose fragments break off one at a time, each knocked away by physics,
// until the candy is whole again on reset. It does not decide when to break; the game mode
// that owns the candy calls it.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

class CandyFrags final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CandyFrags";

  float explosionForce = 2;

  // Knocks off the next intact fragment; when none is left, the candy is first made whole.
  void BreakFragments();
  void ResetFragments();
  int BrokenCount() const;

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::GameObject> fragsNode_;
  std::vector<engine::Vector3> initFragsPosArr_;
  std::vector<bool> fragStateArr_;
};

}  // namespace game
