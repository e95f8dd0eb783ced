#pragma once
// Prefab: a parsed prefab asset (the JSON object tree of docs/prefab_format.md), checked once and
// laid out for fast instantiation. Object properties are parsed here; component data stays JSON,
// to be bound by each class's Reflect when an instance is built; nested prefab names are turned
// into addresses. A Prefab is immutable and shared through the asset cache. It creates no
// objects (PrefabInstantiator does) and knows nothing of component types.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load_errors.h"
#include "engine/math.h"

namespace engine {

struct PrefabRect {
  std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// What a node, or an override of a nested instance, sets on an object; the rest stays as it is.
struct PrefabObjectProperties {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
  std::optional<Vector3> scale;
  std::optional<PrefabRect> rect;  // present (even empty) on UI nodes
};

struct PrefabComponent {
  std::string type;
  const nlohmann::json* data;  // {"type": ..., ["enabled": ...,] fields...}
  std::string pointer;
};

// One entry of a nested instance's "overrides".
struct PrefabOverride {
  std::string path;  // object path below the instance root; empty for the root itself
  std::string type;  // the component type addressed; kObjectOverride for the object itself
  const nlohmann::json* data;
  PrefabObjectProperties properties;  // for object overrides
  std::string pointer;
};

struct PrefabNode {
  PrefabObjectProperties properties;
  std::string prefab;  // address of the prefab this node is an instance of, or empty
  std::vector<PrefabOverride> overrides;
  std::vector<PrefabComponent> components;
  std::vector<PrefabNode> children;
  std::string pointer;
};

class Prefab {
 public:
  // The override address suffix that means "the object itself", not one of its components.
  static constexpr std::string_view kObjectOverride = "GameObject";

  // Checks and lays out a prefab document; null, with every problem reported, when malformed.
  static std::shared_ptr<const Prefab> Parse(std::string address, std::shared_ptr<const nlohmann::json> document,
                                             LoadErrors& errors);

  const std::string& address() const { return address_; }
  const PrefabNode& root() const { return root_; }

 private:
  std::string address_;
  std::shared_ptr<const nlohmann::json> document_;  // component data points into it
  PrefabNode root_;
};

// The address a nested "prefab" name stands for. A name starting "Assets/" is a full address;
// any other is relative to the top folder of the prefab that names it, so "Facilities/Dorm"
// inside "Assets/MainGame/Entity/Level/Level_1" is "Assets/MainGame/Entity/Facilities/Dorm".
std::string ResolvePrefabAddress(std::string_view containingAddress, std::string_view name);

}  // namespace engine
