#pragma once
// LocalizationTextMesh: shows the dictionary's text for `mKey` on the 3D label (TextMesh) of
// its object, once, when it starts; a key the dictionary lacks shows as itself. It does not
// follow a change of language afterwards, and does nothing on an object without a label.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace game {

class LocalizationTextMesh : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LocalizationTextMesh";

  std::string mKey;

  void Reflect(engine::FieldVisitor& v) override { v.Field("mKey", mKey); }
  void Start() override;
};

}  // namespace game
