#pragma once
// TextFieldReader: sets the plain fields of a configuration struct from named texts, which is
// how the ads' settings reach them from the config file and from `--setting`: a field "m_SkipAd"
// read with the prefix "ADComponent." takes the text of "ADComponent.m_SkipAd" when the lookup
// has one. A text that does not read as the field's type is warned about and the field keeps its
// value. Only numbers, flags, text and colours ("r,g,b" or "r,g,b,a") are read; compound members
// (lists, maps, nested structs, references) are left alone, as no ads configuration has them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/field_visitor.h"

namespace game {

// The text configured under a full name, if any.
using TextLookup = std::function<std::optional<std::string>(std::string_view name)>;

class TextFieldReader final : public engine::FieldVisitor {
 public:
  TextFieldReader(std::string_view prefix, TextLookup lookup) : prefix_(prefix), lookup_(std::move(lookup)) {}

  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, engine::Vector2& value) override;
  void Field(std::string_view name, engine::Vector3& value) override;
  void Field(std::string_view name, engine::Vector4& value) override;
  void Field(std::string_view name, engine::Vector2Int& value) override;
  void Field(std::string_view, engine::Vector3Int&) override {}
  void Field(std::string_view, engine::Quaternion&) override {}
  void Field(std::string_view name, engine::Color& value) override;

  void VisitEnum(std::string_view, int&, std::span<const engine::EnumEntry>) override {}
  void VisitList(std::string_view, engine::ListAccess&) override {}
  void VisitMap(std::string_view, engine::MapAccess&) override {}
  void VisitStruct(std::string_view, engine::StructAccess&) override {}
  void VisitReference(std::string_view, const engine::RefField&) override {}

 private:
  std::optional<std::string> Lookup(std::string_view name) const;
  template <class T, class Parse>
  void Read(std::string_view name, T& value, std::string_view typeName, Parse parse);

  std::string prefix_;
  TextLookup lookup_;
};

}  // namespace game
