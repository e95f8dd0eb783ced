#pragma once
// JsonFieldReader: a FieldVisitor that sets the fields a JSON object names and leaves every
// other field at its current value, so unset fields keep the class defaults. A list or a map
// named in data replaces the current one wholesale. Errors (a value of the wrong shape, a key
// the class has no field for, a malformed reference) are reported to LoadErrors with the asset
// and the JSON pointer of the value, and reading goes on so one pass shows every problem.
//
// Several objects can feed one read: a prefab's component data, then the overrides of the
// prefabs that place it. For each top-level field the last source that names it wins.
// References are not resolved here: they are queued as PendingReference to be bound once the
// whole object tree exists. A reader without a queue (plain records) reports them as errors.

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/load_errors.h"

namespace engine {

class GameObject;

// One JSON object whose keys are fields, and where it came from.
struct DataSource {
  const nlohmann::json* object = nullptr;
  std::string_view asset;          // the asset the data was read from, for messages
  std::string_view pointer;        // JSON pointer of `object` within that asset
  GameObject* fileRoot = nullptr;  // the object "@/" means in this data: the root of its prefab
};

// A reference read from data, to be bound after the tree is complete.
struct PendingReference {
  RefField field;
  std::string_view path;  // the text after '@', kept alive by the document it was read from
  GameObject* origin;     // the object whose component holds the field
  GameObject* fileRoot;
  std::string_view asset;
  std::string pointer;
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // `reservedKeys` are keys of the top-level sources that belong to the caller ("type"), not to
  // the target. `references` may be null; `origin` is where relative references start.
  JsonFieldReader(std::span<const DataSource> sources, std::span<const std::string_view> reservedKeys,
                  LoadErrors& errors, std::vector<PendingReference>* references, GameObject* origin);

  // Reads the fields of `target` that the sources name, then reports every key no field took;
  // `typeName` names the target in those messages.
  void Read(StructAccess& target, std::string_view typeName);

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
  struct Frame {
    const nlohmann::json* object;
    std::size_t keys;
    std::size_t matched = 0;
  };
  struct Segment {
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };

  // The value data gives the field, or null; positions the error location on it.
  const nlohmann::json* Enter(std::string_view name);
  void Leave(std::string_view name);
  template <class T>
  void ReadPlain(std::string_view name, T& value);
  void Error(std::string_view message);
  std::string Location() const;
  void ReportUnknownKeys(const nlohmann::json& object, std::span<const std::string_view> reserved, StructAccess& target,
                         std::string_view typeName);
  bool IsReserved(std::string_view key, std::span<const std::string_view> reserved) const;

  std::span<const DataSource> sources_;
  std::span<const std::string_view> reserved_;
  std::vector<std::size_t> sourceKeys_;
  std::vector<std::size_t> sourceMatched_;
  LoadErrors& errors_;
  std::vector<PendingReference>* references_;
  GameObject* origin_;
  const DataSource* source_ = nullptr;       // the source of the top-level field being read
  std::vector<Frame> frames_;                // nested struct objects below the top level
  std::vector<Segment> path_;                // location of the value being read, below source_
  const nlohmann::json* element_ = nullptr;  // the value of an unnamed field
};

}  // namespace engine
