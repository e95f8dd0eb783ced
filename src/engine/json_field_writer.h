#pragma once
// JsonFieldWriter: a FieldVisitor that writes every field it is shown into an ordered JSON object,
// in the order the class reflects them (declaration order, as the saved records want). Values
// use the saved-record forms of json_bindings.h; enums are written as numbers, maps as objects
// keyed by the key's text, references as "@/path" from the top of their tree (or null). It never
// changes the fields it visits.

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/field_visitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(nlohmann::ordered_json& out) : stack_{&out} {}

  using FieldVisitor::Field;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Vector4& value) override;
  void Field(std::string_view name, Vector2Int& value) override;
  void Field(std::string_view name, Vector3Int& value) override;
  void Field(std::string_view name, Quaternion& value) override;
  void Field(std::string_view name, Color& value) override;
  void VisitEnum(std::string_view name, int& value, std::span<const EnumEntry> names) override;
  void VisitList(std::string_view name, ListAccess& list) override;
  void VisitMap(std::string_view name, MapAccess& map) override;
  void VisitStruct(std::string_view name, StructAccess& value) override;
  void VisitReference(std::string_view name, const RefField& ref) override;

 private:
  // Where the named field goes in the object being written; an unnamed field is the current slot.
  nlohmann::ordered_json& Slot(std::string_view name);

  std::vector<nlohmann::ordered_json*> stack_;
};

}  // namespace engine
