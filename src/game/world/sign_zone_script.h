#pragma once
// SignZoneScript: a numbered sign of the runner game — a shape (circle, triangle, rectangle)
// and a number on its label, such as "○ = 3". It shows the sign; what the number does is the
// runner's.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class TextMesh;
}

namespace game {

class SignZoneScript final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SignZoneScript";

  int zoneSignType = 0;  // 0 circle, 1 triangle, 2 rectangle
  int Number = 0;
  engine::Ref<engine::TextMesh> textMesh;

  static std::string SignText(int zoneSignType, int number);

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
