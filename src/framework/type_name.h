#pragma once
// Readable names of C++ types for log lines and default table names: the demangled name without
// its namespaces ("game::MenuProcedure" becomes "MenuProcedure"). Names are for people and
// fallbacks only; nothing is looked up by them, since they differ between compilers.

#include <string>
#include <typeinfo>

namespace framework {

// `mangledName` as std::type_info::name() and std::type_index::name() give it.
std::string ShortTypeName(const char* mangledName);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T).name());
}

}  // namespace framework
