#pragma once
// LocalizationKey: marks a label of a form's layout as showing the dictionary's text for `key`;
// the form fills the label once, when it is first built. It does nothing on its own and never
// follows a change of language at run time.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace game {

class LocalizationKey : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LocalizationKey";

  std::string key;

  void Reflect(engine::FieldVisitor& v) override { v.Field("key", key); }
};

}  // namespace game
