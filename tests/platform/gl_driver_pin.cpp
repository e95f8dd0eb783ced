// Keeps Mesa's GL libraries loaded for the whole run of the window tests. SDL unloads them when
// its window goes, before the leak check at exit, and the leaks they leave would then come with
// stacks into no known module, which no suppression can name. Loaded once more here and never
// unloaded, their module names stay known and cmake/lsan_windowed.supp names them. A library
// that is not there (another driver, no Mesa) is skipped; SDL then loads what it finds.

#include <dlfcn.h>

namespace {

constexpr const char* kGlLibraries[] = {"libEGL.so.1", "libEGL_mesa.so.0",
                                        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};

[[maybe_unused]] const bool kGlLibrariesPinned = [] {
  for (const char* library : kGlLibraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
  return true;
}();

}  // namespace
