/*
 * Builds JSON from reflected fields by keeping a stack of pointers to the value now being filled.
 * Scalars, enums and references are stored through Slot, which picks a member of the top value.
 * Lists, maps and structs push the child they create, let the visited side call back into this
 * writer, then pop, so pushes and pops must stay paired.
 */
#include "engine/json_field_writer.h"

#include "engine/game_object.h"
#include "engine/json_bindings.h"

namespace engine {

using nlohmann::ordered_json;

namespace {
// "@/Block_1/Dorm": the object's path below the top of its tree.
std::string AbsolutePath(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // The walk stops at the object without a parent, so the root's name never enters the path.
  for (const GameObject* o = &object; o->parent(); o = o->parent()) chain.push_back(o);
  std::string path = "@";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->name();
  }
  // The root itself has an empty chain and is written as "@/".
  if (chain.empty()) path += '/';
  return path;
}
}  // namespace

ordered_json& JsonFieldWriter::Slot(std::string_view name) {
  ordered_json& current = *stack_.back();
  if (name.empty()) return current;
  // Indexing turns a null value into an object, so a list element or map entry becomes one on its
  // first named field.
  return current[std::string(name)];
}

void JsonFieldWriter::Field(std::string_view name, int& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, float& value) { Slot(name) = JsonNumber(value); }
void JsonFieldWriter::Field(std::string_view name, bool& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Vector2& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Vector3& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Vector4& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Vector2Int& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Vector3Int& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Quaternion& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, Color& value) { Slot(name) = value; }

// Saved records hold enums as their numbers.
void JsonFieldWriter::VisitEnum(std::string_view name, int& value, std::span<const EnumEntry>) { Slot(name) = value; }

void JsonFieldWriter::VisitList(std::string_view name, ListAccess& list) {
  ordered_json& array = Slot(name);
  // Set before the loop so that an empty list is written as [] and not null.
  array = ordered_json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The null placeholder gives the element an address to push. The array grows again only after
    // the pop, so that address stays valid while the element is written.
    array.push_back(nullptr);
    stack_.push_back(&array.back());
    list.VisitElement(*this, i);
    stack_.pop_back();
  }
}

void JsonFieldWriter::VisitMap(std::string_view name, MapAccess& map) {
  ordered_json& object = Slot(name);
  object = ordered_json::object();
  for (const std::string& key : map.KeyTexts()) {
    stack_.push_back(&object[key]);
    map.VisitEntry(*this, key);
    stack_.pop_back();
  }
}

void JsonFieldWriter::VisitStruct(std::string_view name, StructAccess& value) {
  ordered_json& object = Slot(name);
  object = ordered_json::object();
  stack_.push_back(&object);
  value.Reflect(*this);
  stack_.pop_back();
}

void JsonFieldWriter::VisitReference(std::string_view name, const RefField& ref) {
  GameObject* target = ref.target();
  Slot(name) = target ? ordered_json(AbsolutePath(*target)) : ordered_json(nullptr);
}

}  // namespace engine
