#pragma once
// FieldVisitor: how a class exposes its configurable fields by name. Every class that can be
// configured from data (prefabs, overrides, tables) has one
//     void Reflect(FieldVisitor& v) override { v.Field("size", size); v.Field("isTrigger", isTrigger); }
// and the visitor decides what to do with each field: a prefab reader sets the ones the data
// names and leaves the others at the defaults the class gives them.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Vector4& value) = 0;
  virtual void Field(std::string_view name, Vector2Int& value) = 0;
  virtual void Field(std::string_view name, Quaternion& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
};

}  // namespace engine
