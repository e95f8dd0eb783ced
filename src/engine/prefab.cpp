/*
 * Turns a prefab's JSON document into a tree of PrefabNode records by recursing from node to node,
 * with component data kept as pointers into the document. Problems go into the caller's LoadErrors
 * with the place they occur, and parsing continues past them so that one run reports as many as it
 * can. Prefab::Parse then compares the error count before and after and returns null if it rose,
 * so half-filled nodes do not reach the caller. Nested prefab names become addresses here, but the
 * files they name are not loaded.
 */
#include "engine/prefab.h"

#include <algorithm>
#include <span>

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "engine/json_bindings.h"

namespace engine {

using nlohmann::json;

namespace {

// Keys that set something on the object itself. A node takes these and the structure keys below;
// an object override takes only these.
constexpr std::string_view kPropertyKeys[] = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale", "rect"};
constexpr std::string_view kStructureKeys[] = {"components", "children", "prefab", "overrides"};
constexpr std::string_view kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"};

bool IsOneOf(std::string_view key, std::span<const std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Join(std::span<const std::string_view> keys) {
  std::string out;
  for (std::string_view key : keys) out += (out.empty() ? "" : ", ") + std::string(key);
  return out;
}

std::string Child(std::string pointer, std::string_view key) {
  AppendPointer(pointer, key);
  return pointer;
}

std::string Child(std::string pointer, std::size_t index) {
  AppendPointer(pointer, index);
  return pointer;
}

// The name an unnamed prefab root takes: the file's name without its extension.
std::string FileStem(std::string_view address) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole address is kept. The
  // cut is then at the first dot: "Level/Hall.v2.json" gives "Hall".
  std::string_view stem = address.substr(address.rfind('/') + 1);
  return std::string(stem.substr(0, stem.find('.')));
}

class Parser {
 public:
  Parser(const std::string& address, LoadErrors& errors) : address_(address), errors_(errors) {}

  void Node(const json& j, const std::string& pointer, PrefabNode& out) {
    out.pointer = pointer;
    if (!j.is_object()) {
      Error(pointer, "a node is an object {\"name\": ..., ...}");
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!IsOneOf(it.key(), kPropertyKeys) && !IsOneOf(it.key(), kStructureKeys)) {
        Error(Child(pointer, it.key()), Format("a node has no key '{0}' (it takes {1}, {2})", it.key(),
                                               Join(kPropertyKeys), Join(kStructureKeys)));
      }
    }
    Properties(j, pointer, out.properties);
    Components(j, pointer, out.components);
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        Error(Child(pointer, "children"), "expected a list of nodes [...]");
      } else {
        // Sized once before the recursion, so the child references handed down stay valid. A
        // malformed child leaves a mostly empty node, and its recorded error makes Parse fail.
        out.children.resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
          Node((*it)[i], Child(Child(pointer, "children"), i), out.children[i]);
      }
    }
    Instance(j, pointer, out);
  }

 private:
  void Error(const std::string& pointer, std::string_view message) { errors_.Add(address_, pointer, message); }

  // A missing key leaves out empty, which later means that the object keeps what it has, unlike a
  // value that happens to equal the default. A value of the wrong form is reported and leaves it
  // empty too.
  template <class T>
  void Value(const json& j, const char* key, const std::string& pointer, std::optional<T>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    T value{};
    if (ParseJson(*it, value)) {
      out = value;
    } else {
      Error(Child(pointer, key), Format("expected {0}, found {1}", JsonForm(value), it->dump()));
    }
  }

  void Properties(const json& j, const std::string& pointer, PrefabObjectProperties& out) {
    Value(j, "name", pointer, out.name);
    Value(j, "tag", pointer, out.tag);
    Value(j, "layer", pointer, out.layer);
    Value(j, "active", pointer, out.active);
    Value(j, "position", pointer, out.position);
    Value(j, "rotation", pointer, out.rotation);
    // The number 2 becomes (2, 2, 2). Anything else goes to the vector branch, whose error names
    // the form expected there.
    if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
      std::optional<float> uniform;  // one number scales uniformly
      Value(j, "scale", pointer, uniform);
      if (uniform) out.scale = Vector3(*uniform);
    } else {
      Value(j, "scale", pointer, out.scale);
    }
    if (auto it = j.find("rect"); it != j.end()) {
      std::string rectPointer = Child(pointer, "rect");
      if (!it->is_object()) {
        Error(rectPointer, Format("expected an object with any of {0}", Join(kRectKeys)));
        return;
      }
      for (auto key = it->begin(); key != it->end(); ++key) {
        if (!IsOneOf(key.key(), kRectKeys)) {
          Error(Child(rectPointer, key.key()),
                Format("a rect has no key '{0}' (it takes {1})", key.key(), Join(kRectKeys)));
        }
      }
      // Made even for an empty {}, because the instantiator looks at the mere presence of a rect
      // when it creates the object.
      PrefabRect& rect = out.rect.emplace();
      Value(*it, "anchorMin", rectPointer, rect.anchorMin);
      Value(*it, "anchorMax", rectPointer, rect.anchorMax);
      Value(*it, "pivot", rectPointer, rect.pivot);
      Value(*it, "sizeDelta", rectPointer, rect.sizeDelta);
      Value(*it, "anchoredPosition", rectPointer, rect.anchoredPosition);
    }
  }

  // Only checks the flag. The instantiator reads it later with get<bool>(), which throws on any
  // other kind of value.
  void EnabledFlag(const json& data, const std::string& pointer) {
    if (auto it = data.find("enabled"); it != data.end() && !it->is_boolean()) {
      Error(Child(pointer, "enabled"), "expected true or false");
    }
  }

  void Components(const json& j, const std::string& pointer, std::vector<PrefabComponent>& out) {
    auto it = j.find("components");
    if (it == j.end()) return;
    std::string listPointer = Child(pointer, "components");
    if (!it->is_array()) {
      Error(listPointer, "expected a list of components [{\"type\": ...}, ...]");
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& data = (*it)[i];
      std::string componentPointer = Child(listPointer, i);
      auto type = data.is_object() ? data.find("type") : data.end();
      // The tests stand in this order so that type is dereferenced only once it is known to point
      // at an entry.
      if (!data.is_object() || type == data.end() || !type->is_string() ||
          type->get_ref<const std::string&>().empty()) {
        Error(componentPointer, "a component is an object with its \"type\" name: {\"type\": \"Dorm\", ...}");
        continue;
      }
      EnabledFlag(data, componentPointer);
      // The pointer to data stays valid as long as the Prefab does, since that keeps the document
      // alive.
      out.push_back({type->get<std::string>(), &data, std::move(componentPointer)});
    }
  }

  void Instance(const json& j, const std::string& pointer, PrefabNode& out) {
    auto prefab = j.find("prefab");
    auto overrides = j.find("overrides");
    if (prefab == j.end()) {
      if (overrides != j.end()) Error(Child(pointer, "overrides"), "overrides belong to a node with a \"prefab\"");
      return;
    }
    if (!prefab->is_string() || prefab->get_ref<const std::string&>().empty()) {
      Error(Child(pointer, "prefab"), "expected the name of a prefab, such as \"Facilities/Dorm\"");
      return;
    }
    out.prefab = ResolvePrefabAddress(address_, prefab->get_ref<const std::string&>());
    if (overrides == j.end()) return;
    std::string overridesPointer = Child(pointer, "overrides");
    if (!overrides->is_object()) {
      Error(overridesPointer, "expected an object {\"Path/ComponentType\": {fields...}, ...}");
      return;
    }
    for (auto it = overrides->begin(); it != overrides->end(); ++it)
      Override(it.key(), it.value(), overridesPointer, out);
  }

  void Override(const std::string& key, const json& data, const std::string& overridesPointer, PrefabNode& out) {
    std::string pointer = Child(overridesPointer, key);
    // The last slash parts path from type: "Body/Door/Collider" gives "Body/Door" and "Collider",
    // while plain "Collider" gives an empty path, the instance root. "Body/" leaves no type and is
    // reported below.
    std::size_t slash = key.rfind('/');
    PrefabOverride entry;
    entry.path = slash == std::string::npos ? std::string() : key.substr(0, slash);
    entry.type = slash == std::string::npos ? key : key.substr(slash + 1);
    entry.data = &data;
    if (entry.type.empty()) {
      Error(pointer, "an override key ends with a component type, or GameObject for the object itself");
      return;
    }
    if (!data.is_object()) {
      Error(pointer, "expected an object of fields {...}");
      return;
    }
    if (entry.type == Prefab::kObjectOverride) {
      for (auto it = data.begin(); it != data.end(); ++it) {
        if (!IsOneOf(it.key(), kPropertyKeys)) {
          Error(Child(pointer, it.key()),
                Format("an object override has no key '{0}' (it takes {1})", it.key(), Join(kPropertyKeys)));
        }
      }
      Properties(data, pointer, entry.properties);
    } else {
      if (data.contains("type")) Error(Child(pointer, "type"), "an override cannot change a component's type");
      EnabledFlag(data, pointer);
    }
    entry.pointer = std::move(pointer);
    out.overrides.push_back(std::move(entry));
  }

  // Held by reference, so the address must outlive the parser; Parse ensures this by storing it in
  // the Prefab first.
  const std::string& address_;
  LoadErrors& errors_;
};

}  // namespace

std::shared_ptr<const Prefab> Prefab::Parse(std::string address, std::shared_ptr<const json> document,
                                            LoadErrors& errors) {
  auto prefab = std::make_shared<Prefab>();
  prefab->address_ = std::move(address);
  prefab->document_ = std::move(document);
  // The caller's list may already hold errors, so only a rise counts against this document: 3
  // before and 3 after is a success.
  int before = errors.count();
  Parser(prefab->address_, errors).Node(*prefab->document_, "", prefab->root_);
  if (errors.count() != before) return nullptr;
  // An unnamed root that is itself an instance gets no name here, because the instantiator would
  // put it over the name that the nested prefab brings.
  if (!prefab->root_.properties.name && prefab->root_.prefab.empty()) {
    prefab->root_.properties.name = FileStem(prefab->address_);
  }
  return prefab;
}

std::string ResolvePrefabAddress(std::string_view containingAddress, std::string_view name) {
  if (name.starts_with("Assets/")) return std::string(name);
  std::string_view relative = containingAddress;
  std::string prefix;
  if (relative.starts_with(AssetRegistry::kAddressPrefix)) {
    relative.remove_prefix(AssetRegistry::kAddressPrefix.size());
    prefix = AssetRegistry::kAddressPrefix;
  }
  // Only the first folder after the prefix is kept: if "Entity/Level/Level_1" follows it,
  // "Entity/" is added and "Facilities/Dorm" ends up as "Entity/Facilities/Dorm" behind the
  // prefix. With no folder there, the name follows the prefix directly.
  std::size_t slash = relative.find('/');
  if (slash != std::string_view::npos) prefix += relative.substr(0, slash + 1);
  return prefix + std::string(name);
}

}  // namespace engine
