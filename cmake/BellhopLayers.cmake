# One static library per layer, made of every .cpp below src/<layer>/.
# New files are picked up on the next build (CONFIGURE_DEPENDS), so adding a
# class never means editing a CMake file.
# Warnings are errors in the developers' builds and in CI (make test turns
# BELLHOP_WERROR on), never in a packager's build with compiler flags of its own.
option(BELLHOP_WERROR "Treat compiler warnings as errors" OFF)
set(BELLHOP_WARNINGS -Wall -Wextra $<$<BOOL:${BELLHOP_WERROR}>:-Werror>)

# Precompiled headers: the standard library, glm and, where JSON is read,
# nlohmann-json are parsed once per target instead of once per file. They
# only save time; every file still includes what it uses.
option(BELLHOP_PCH "Precompile the common headers" ON)
set(BELLHOP_PCH_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <vector> <glm/glm.hpp>)

function(bellhop_precompile target)
  if(BELLHOP_PCH)
    target_precompile_headers(${target} PRIVATE ${BELLHOP_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# The layers, bottom to top, in the order bellhop_layer() declared them: the
# one table the libraries, the test folders and the layering check read.
define_property(GLOBAL PROPERTY BELLHOP_LAYERS
  BRIEF_DOCS "The layers of src/, bottom to top")
set_property(GLOBAL PROPERTY BELLHOP_LAYERS "")

# bellhop_layer(name [DIRS ...] [DEPS ...] [PRIVATE_DEPS ...] [PCH ...]
#               [EXCLUDE regex])
# Declares the next layer up: src/<name>/, the static library bellhop_<name>,
# linked to the layer declared before it (and so to every layer below).
# EXCLUDE leaves out the sources whose path matches (app's main.cpp).
function(bellhop_layer name)
  cmake_parse_arguments(L "" "EXCLUDE" "DIRS;DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS ${name})
  endif()
  get_property(_layers GLOBAL PROPERTY BELLHOP_LAYERS)
  set(_below)
  if(_layers)
    list(GET _layers -1 _previous)
    set(_below bellhop_${_previous})
  endif()
  set_property(GLOBAL APPEND PROPERTY BELLHOP_LAYERS ${name})
  set(_sources)
  foreach(_dir ${L_DIRS})
    file(GLOB_RECURSE _dir_sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.cpp")
    list(APPEND _sources ${_dir_sources})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  set(_target bellhop_${name})
  if(_sources)
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${_target} PRIVATE ${BELLHOP_WARNINGS})
    target_link_libraries(${_target} PUBLIC ${_below} ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    bellhop_precompile(${_target} ${L_PCH})
    target_compile_definitions(${_target} PUBLIC
      BELLHOP_VERSION="${PROJECT_VERSION}"
      $<$<BOOL:${BELLHOP_DEVELOPMENT_BUILD}>:BELLHOP_DEVELOPMENT_BUILD=1>)
  else()
    add_library(${_target} INTERFACE)
    target_include_directories(${_target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${_target} INTERFACE ${_below} ${L_DEPS})
  endif()
endfunction()

# Each test case is a CTest test of its own, run in a process of its own; with
# BELLHOP_TEST_SHARDS=N each executable runs instead as N processes that share
# its cases out (the sanitizer build: there a process costs about 0.15 s to
# start and leak-check, which would be most of the run).
set(BELLHOP_TEST_SHARDS 0 CACHE STRING "Processes per test executable (0: one per test case)")

# One GoogleTest executable per layer folder under tests/, labelled with the
# layer's name so `ctest -L core` runs one layer. LINK and DEFINITIONS add
# libraries and definitions of the test's own; ENVIRONMENT is set for every case.
function(bellhop_tests name)
  cmake_parse_arguments(T "" "" "LINK;DEFINITIONS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  set(_target tests_${name})
  add_executable(${_target} ${_sources})
  target_compile_options(${_target} PRIVATE ${BELLHOP_WARNINGS})
  target_include_directories(${_target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${_target} PRIVATE bellhop_all GTest::gtest_main GTest::gmock ${T_LINK})
  bellhop_precompile(${_target} <filesystem> <gtest/gtest.h>)
  target_compile_definitions(${_target} PRIVATE
    BELLHOP_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    BELLHOP_BINARY_DIR="${PROJECT_BINARY_DIR}"
    ${T_DEFINITIONS})
  if(BELLHOP_TEST_SHARDS GREATER 0)
    # A few processes per executable, each running its share of the cases
    # one after another (GoogleTest's sharding).
    math(EXPR _last "${BELLHOP_TEST_SHARDS} - 1")
    foreach(_shard RANGE ${_last})
      set(_test "${_target}.shard${_shard}")
      if(BELLHOP_SANITIZE)
        # tests/sanitizer-shard says why it may run a shard twice.
        add_test(NAME ${_test}
          COMMAND "${PROJECT_SOURCE_DIR}/tests/sanitizer-shard" $<TARGET_FILE:${_target}>)
      else()
        add_test(NAME ${_test} COMMAND ${_target})
      endif()
      set(_environment GTEST_TOTAL_SHARDS=${BELLHOP_TEST_SHARDS} GTEST_SHARD_INDEX=${_shard})
      if(T_ENVIRONMENT)
        list(APPEND _environment "${T_ENVIRONMENT}")
      endif()
      set_tests_properties(${_test} PROPERTIES LABELS ${name} ENVIRONMENT "${_environment}")
    endforeach()
  else()
    set(_properties LABELS ${name})
    if(T_ENVIRONMENT)
      list(APPEND _properties ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${_target}
      PROPERTIES ${_properties}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
