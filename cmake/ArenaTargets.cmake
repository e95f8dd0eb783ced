# Shared build rules: our own code builds with every warning as an error; third-party headers
# come in as system includes so their warnings stay theirs.

# Standard and third-party headers most files include: each target parses them once instead of
# once per file, which is most of a clean build's time.
set(ARENA_PRECOMPILED_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <vector> <nlohmann/json.hpp> <glm/glm.hpp>
  <glm/gtc/quaternion.hpp> <glm/gtx/norm.hpp>)

# The sanitizer build: undefined behaviour (a float too big for its integer too, which GCC leaves
# out of "undefined") stops the program as a memory error does, so a finding fails its test. -O1
# keeps the instrumented build quick to compile and its stacks whole whatever the build type asks
# for; line tables alone give the reports their file:line.
set(ARENA_SANITIZERS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)

# Mesa's GL driver and the D-Bus and ICU libraries SDL's window pulls in leak at exit, with
# one-frame stacks (they keep no frame pointers). Windowed runs check leaks like every other run,
# less those of these libraries, named by module in the suppression file; the window tests keep
# the driver loaded to the end so that its name is still known then.
set(ARENA_WINDOWED_LEAK_CHECK "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_windowed.supp")

# The fuzz build (clang): our libraries carry libFuzzer's coverage hooks and the same two
# sanitizers, so every input the fuzzer makes is checked inside the readers as well; the
# fuzzer's own entry point is linked only into the targets in fuzz/. The GCC builds hold the
# code to its warnings; a warning only clang gives is shown here but does not stop fuzzing.
set(ARENA_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)

# A clean build compiles a batch of files as one: the templates and inline code they share are
# compiled once per batch instead of once per file, which takes some 40 % off the test programs
# and the game. So names private to a file (an unnamed namespace's) must not repeat a name of
# another file of the same library or test program. Turn it off to rebuild one file quickly.
set(ARENA_UNITY_BATCH_SIZE 8)

function(arena_unity target)
  if(ARENA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARENA_UNITY_BATCH_SIZE})
  endif()
endfunction()

function(arena_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(ARENA_SANITIZE)
    target_compile_options(${target} PRIVATE ${ARENA_SANITIZERS} -O1 -g1 -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${ARENA_SANITIZERS})
  endif()
  if(ARENA_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${ARENA_FUZZ_SANITIZERS} -O1 -g1
      -fno-omit-frame-pointer -Wno-error)
    target_link_options(${target} PRIVATE ${ARENA_FUZZ_SANITIZERS})
  endif()
endfunction()

# One static library per layer; every .cpp below the folder is part of it, so adding a file
# never needs a CMake edit.
function(arena_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_precompile_headers(${target} PRIVATE ${ARENA_PRECOMPILED_HEADERS})
  arena_warnings(${target})
  arena_unity(${target})
endfunction()

# One test program per tests/ folder, each case registered with CTest; the arguments after the
# folder are the libraries it links. WINDOWED marks a program whose cases open windows under Xvfb.
function(arena_test_program target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WINDOWED" "" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${target} PRIVATE ${ARENA_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  # The tests' own code is glue around the game's libraries, which keep their full optimisation;
  # optimising the glue hard only slows the build. Under the sanitizers the glue is not optimised
  # at all: that takes a third off compiling the instrumented tests and leaves every check in.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  arena_warnings(${target})
  arena_unity(${target})
  if(ARENA_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  set(leak_check)
  if(arg_WINDOWED)
    set(leak_check ENVIRONMENT_MODIFICATION ${ARENA_WINDOWED_LEAK_CHECK})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ARENA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${leak_check})
endfunction()
