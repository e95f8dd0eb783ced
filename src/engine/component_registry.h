#pragma once
// ComponentRegistry: creates components by the names data gives them ("Dorm", "BoxCollider").
// Prefabs name their components through it, and so do data tables that name logic classes.
// Registration is explicit, by functions called at start-up (RegisterEngineComponents and the
// game's own), never by static initialisers that a linker may drop from a static library.
// It creates and names components; it does not attach them or read their fields.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/component.h"

namespace engine {

class GameObject;

class ComponentRegistry {
 public:
  struct Created {
    std::unique_ptr<Component> component;  // null for an unknown name
    unsigned hooks = 0;                    // the per-frame hooks the class overrides
  };

  template <class T>
  void Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "registered components are made without arguments");
    Add(
        std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, OverriddenHooks<T>());
  }

  bool Contains(std::string_view typeName) const { return types_.find(typeName) != types_.end(); }
  // A new component of that type that knows its type name; empty for an unknown name (no log:
  // the caller knows where the name came from and says so).
  Created Create(std::string_view typeName) const;
  // Creates one and adds it to the object; null, logged, for an unknown name.
  Component* AddTo(GameObject& object, std::string_view typeName) const;
  // Every registered name, sorted.
  std::vector<std::string> TypeNames() const;

 private:
  using Factory = std::unique_ptr<Component> (*)();
  struct Entry {
    Factory factory;
    unsigned hooks;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  void Add(std::string typeName, Factory factory, unsigned hooks);

  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> types_;
};

// Registers the engine's own components that data may name.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
