#pragma once
// FieldVisitor: how a class exposes its configurable fields by name. Every class that can be
// configured from data (prefabs, overrides, tables, saved records) has one
//     void Reflect(FieldVisitor& v) override { v.Field("size", size); v.Field("isTrigger", isTrigger); }
// and the visitor decides what to do with each field: a prefab reader sets the ones the data
// names and leaves the others at the defaults the class gives them; a writer records them all.
//
// Plain values (numbers, text, vectors, colours) are the visitor's virtual Field overloads.
// Every other member kind goes through the same one-line v.Field call and is routed by the
// templates at the bottom to a Visit* hook: enums, std::vector, std::map / std::unordered_map
// with integer, enum or text keys, nested structs with their own Reflect, and Ref<> handles to
// objects or components. Containers hand their elements to the visitor as unnamed fields (an
// empty name): "the value you are positioned on". The visitor knows nothing of JSON itself.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Component;
class FieldVisitor;
class GameObject;

// One named value of an enum. A class lets data write enum values by name by specialising
//     template <> struct engine::EnumNames<DormClothType> {
//       static constexpr EnumEntry entries[] = {{"Green", 0}, {"Blue", 1}, {"Red", 5}};
//     };
// Numbers are accepted for every enum, named or not.
struct EnumEntry {
  std::string_view name;
  int value;
};
template <class E>
struct EnumNames {};

template <class E>
constexpr std::span<const EnumEntry> EnumEntries() {
  if constexpr (requires { EnumNames<E>::entries; }) {
    return EnumNames<E>::entries;
  } else {
    return {};
  }
}

// The name data gives an enum value, or empty for a value without one.
template <class E>
std::string_view EnumName(E value) {
  for (const EnumEntry& entry : EnumEntries<E>()) {
    if (entry.value == static_cast<int>(value)) return entry.name;
  }
  return {};
}

template <class T>
concept Reflectable = requires(T& value, FieldVisitor& v) {
  value.Reflect(v);
};

// A list member seen through its element type.
class ListAccess {
 public:
  virtual std::size_t size() const = 0;
  // Replaces the contents with `count` default elements, ready to be visited.
  virtual void Reset(std::size_t count) = 0;
  // Hands element `index` to the visitor as an unnamed field.
  virtual void VisitElement(FieldVisitor& v, std::size_t index) = 0;

 protected:
  ~ListAccess() = default;
};

// A map member seen through its key and value types; keys travel as text ("4" is the key 4).
class MapAccess {
 public:
  virtual std::size_t size() const = 0;
  virtual void Clear() = 0;
  // Every key as text, in the map's order (sorted for unordered maps, so output is stable).
  virtual std::vector<std::string> KeyTexts() const = 0;
  // Hands the value under the key to the visitor as an unnamed field, adding it when missing;
  // false when the text is not a key of this map's key type.
  virtual bool VisitEntry(FieldVisitor& v, std::string_view keyText) = 0;

 protected:
  ~MapAccess() = default;
};

// A nested plain struct with its own Reflect.
class StructAccess {
 public:
  virtual void Reflect(FieldVisitor& v) = 0;

 protected:
  ~StructAccess() = default;
};

// Support for RefField, kept out of line so this header needs no complete GameObject.
namespace field_detail {
Component* FirstComponent(GameObject& object, bool (*wanted)(Component&));
void BindObject(Ref<GameObject>& ref, GameObject& object);
GameObject* RefObject(const Ref<GameObject>& ref);
std::string ReadableTypeName(const std::type_info& type);
}  // namespace field_detail

// A reference member (Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>) seen through its
// target type. It is a small copyable value, so a reader can keep it and bind it later, once
// the objects it may point at exist; the member it wraps must outlive it.
class RefField {
 public:
  template <class T>
  explicit RefField(Ref<T>& ref) : ref_(&ref) {
    if constexpr (std::is_same_v<T, GameObject>) {
      typeName_ = [] { return std::string("GameObject"); };
      bind_ = [](void* r, GameObject& object) {
        field_detail::BindObject(*static_cast<Ref<GameObject>*>(r), object);
        return true;
      };
      target_ = [](const void* r) { return field_detail::RefObject(*static_cast<const Ref<GameObject>*>(r)); };
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields point at objects or components");
      typeName_ = [] { return field_detail::ReadableTypeName(typeid(T)); };
      bind_ = [](void* r, GameObject& object) {
        Component* found =
            field_detail::FirstComponent(object, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        if (!found) return false;
        *static_cast<Ref<T>*>(r) = Ref<T>(dynamic_cast<T*>(found));
        return true;
      };
      target_ = [](const void* r) -> GameObject* {
        T* target = static_cast<const Ref<T>*>(r)->get();
        return target ? &target->gameObject() : nullptr;
      };
    }
    clear_ = [](void* r) { static_cast<Ref<T>*>(r)->reset(); };
  }

  // Points the handle at `object`, or at the first component of the wanted type on it; false
  // (handle untouched) when the object has no such component.
  bool Bind(GameObject& object) const { return bind_(ref_, object); }
  void Clear() const { clear_(ref_); }
  // The object the handle points at (a component's object), or null.
  GameObject* target() const { return target_(ref_); }
  // "GameObject", "Transform", "Dorm": the wanted type, for messages.
  std::string typeName() const { return typeName_(); }

 private:
  void* ref_;
  std::string (*typeName_)() = nullptr;
  bool (*bind_)(void*, GameObject&) = nullptr;
  GameObject* (*target_)(const void*) = nullptr;
  void (*clear_)(void*) = nullptr;
};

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
  virtual void Field(std::string_view name, Vector3Int& value) = 0;
  virtual void Field(std::string_view name, Quaternion& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;

  // The hooks the templates below route compound members to.
  virtual void VisitEnum(std::string_view name, int& value, std::span<const EnumEntry> names) = 0;
  virtual void VisitList(std::string_view name, ListAccess& list) = 0;
  virtual void VisitMap(std::string_view name, MapAccess& map) = 0;
  virtual void VisitStruct(std::string_view name, StructAccess& value) = 0;
  virtual void VisitReference(std::string_view name, const RefField& ref) = 0;

  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value);
  template <class T, class A>
  void Field(std::string_view name, std::vector<T, A>& list);
  template <class K, class V, class C, class A>
  void Field(std::string_view name, std::map<K, V, C, A>& map);
  template <class K, class V, class H, class E, class A>
  void Field(std::string_view name, std::unordered_map<K, V, H, E, A>& map);
  template <Reflectable T>
  void Field(std::string_view name, T& value);
  template <class T>
  void Field(std::string_view name, Ref<T>& ref) {
    VisitReference(name, RefField(ref));
  }
};

// ---- the adapters behind the templates ----

namespace field_detail {

template <class T, class A>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T, A>& list) : list_(list) {}
  std::size_t size() const override { return list_.size(); }
  void Reset(std::size_t count) override {
    list_.clear();
    list_.resize(count);
  }
  void VisitElement(FieldVisitor& v, std::size_t index) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool element = list_[index];  // std::vector<bool> hands out proxies, not bool&
      v.Field(std::string_view{}, element);
      list_[index] = element;
    } else {
      v.Field(std::string_view{}, list_[index]);
    }
  }

 private:
  std::vector<T, A>& list_;
};

template <class K>
concept MapKey = std::is_integral_v<K> || std::is_enum_v<K> || std::is_same_v<K, std::string>;

template <MapKey K>
bool ParseKey(std::string_view text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = std::string(text);
    return true;
  } else {
    if constexpr (std::is_enum_v<K>) {
      for (const EnumEntry& entry : EnumEntries<K>()) {
        if (entry.name == text) {
          key = static_cast<K>(entry.value);
          return true;
        }
      }
    }
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    key = static_cast<K>(number);
    return static_cast<long long>(key) == number;
  }
}

template <MapKey K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else {
    return std::to_string(static_cast<long long>(key));
  }
}

template <class Map, bool Sorted>
class MapAdapter final : public MapAccess {
 public:
  explicit MapAdapter(Map& map) : map_(map) {}
  std::size_t size() const override { return map_.size(); }
  void Clear() override { map_.clear(); }
  std::vector<std::string> KeyTexts() const override {
    std::vector<typename Map::key_type> keys;
    for (auto& entry : map_) keys.push_back(entry.first);
    if constexpr (!Sorted) std::sort(keys.begin(), keys.end());
    std::vector<std::string> texts;
    for (auto& key : keys) texts.push_back(KeyText(key));
    return texts;
  }
  bool VisitEntry(FieldVisitor& v, std::string_view keyText) override {
    typename Map::key_type key{};
    if (!ParseKey(keyText, key)) return false;
    v.Field(std::string_view{}, map_[key]);
    return true;
  }

 private:
  Map& map_;
};

template <class T>
class StructAdapter final : public StructAccess {
 public:
  explicit StructAdapter(T& value) : value_(value) {}
  void Reflect(FieldVisitor& v) override { value_.Reflect(v); }

 private:
  T& value_;
};

}  // namespace field_detail

template <class E>
requires std::is_enum_v<E>
void FieldVisitor::Field(std::string_view name, E& value) {
  int number = static_cast<int>(value);
  VisitEnum(name, number, EnumEntries<E>());
  value = static_cast<E>(number);
}

template <class T, class A>
void FieldVisitor::Field(std::string_view name, std::vector<T, A>& list) {
  field_detail::VectorAccess<T, A> access(list);
  VisitList(name, access);
}

template <class K, class V, class C, class A>
void FieldVisitor::Field(std::string_view name, std::map<K, V, C, A>& map) {
  static_assert(field_detail::MapKey<K>, "map keys are integers, enums or text");
  field_detail::MapAdapter<std::map<K, V, C, A>, true> access(map);
  VisitMap(name, access);
}

template <class K, class V, class H, class E, class A>
void FieldVisitor::Field(std::string_view name, std::unordered_map<K, V, H, E, A>& map) {
  static_assert(field_detail::MapKey<K>, "map keys are integers, enums or text");
  field_detail::MapAdapter<std::unordered_map<K, V, H, E, A>, false> access(map);
  VisitMap(name, access);
}

template <Reflectable T>
void FieldVisitor::Field(std::string_view name, T& value) {
  field_detail::StructAdapter<T> access(value);
  VisitStruct(name, access);
}

}  // namespace engine
