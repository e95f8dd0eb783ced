#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string ShortTypeName(const char* mangledName) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangledName;
  // Template arguments may hold "::" of their own; only the outer name is shortened.
  std::size_t end = name.find('<');
  std::size_t scope = name.rfind("::", end);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

}  // namespace framework
