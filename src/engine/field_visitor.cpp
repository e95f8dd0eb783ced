#include "engine/field_visitor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/game_object.h"

namespace engine::field_detail {

Component* FirstComponent(GameObject& object, bool (*wanted)(Component&)) {
  for (auto& component : object.components()) {
    // A destroyed component can still be in the object's list, and a handle must not be bound to
    // it.
    if (!component->IsDestroyed() && wanted(*component)) return component.get();
  }
  return nullptr;
}

void BindObject(Ref<GameObject>& ref, GameObject& object) { ref = Ref<GameObject>(&object); }

GameObject* RefObject(const Ref<GameObject>& ref) { return ref.get(); }

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Messages name the class as data does: "Dorm", not "game::Dorm".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace engine::field_detail
