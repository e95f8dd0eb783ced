# Shared build rules: our own code builds with every warning as an error; third-party headers
# come in as system includes so their warnings stay theirs.

# Standard and third-party headers most files include: each target parses them once instead of
# once per file, which is most of a clean build's time.
set(ARENA_PRECOMPILED_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <vector> <nlohmann/json.hpp> <glm/glm.hpp>
  <glm/gtc/quaternion.hpp> <glm/gtx/norm.hpp>)

function(arena_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(ARENA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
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
endfunction()

# One test program per tests/ folder, each case registered with CTest.
function(arena_test_program target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${target} PRIVATE ${ARENA_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  # The tests' own code is glue around the game's libraries, which keep their full optimisation;
  # optimising the glue hard only slows the build.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  arena_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ARENA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
