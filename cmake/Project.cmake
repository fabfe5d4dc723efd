# Shared helpers for the folders of the tree: one static library per source folder, one test
# program per test folder, all with the same warnings (errors in our own code) and sanitizers.

set(CS_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
option(CS_PCH "Reuse precompiled standard, GLM and GoogleTest headers in every target" ON)
set(CS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
                -Wimplicit-fallthrough)
# GCC 12 at -O3 (Release) reports overlapping copies inside libstdc++'s own string code when a
# literal is joined to a temporary string ("a" + std::to_string(n)): GCC bug 105329, a false
# -Wrestrict. It also takes a vector or quaternion copied by value out of a local inside a lambda
# (the physics world's transform sync, through GLM's and Bullet's inline constructors) for a
# dangling pointer: a false -Wdangling-pointer. Both off for that compiler only, so a Release
# build stays clean.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND CS_WARNINGS -Wno-restrict -Wno-dangling-pointer)
  # libstdc++ silences the same compiler's false bounds and overflow warnings on its string copies
  # with diagnostic pragmas, which this compiler drops from a precompiled header; with the
  # precompiled headers below they are off by flag instead. They only work at -O2 and up; the
  # AddressSanitizer build still catches a real overrun.
  if(CS_PCH)
    list(APPEND CS_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endif()
# Off by default so that a newer compiler's new warning never stops a player's build; CI turns it
# on (.ci/run), where a warning in our code fails the run.
if(CS_WERROR)
  list(APPEND CS_WARNINGS -Werror)
endif()

# The fuzz build: every library with libFuzzer's coverage and the address and undefined-behaviour
# checks, so a fault anywhere a decoder reaches stops the fuzzer at once.
if(CS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CS_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Line tables only: a stack trace or a sanitizer's report still names every file and line, and
# the builds that only test (CI's two) skip most of the debug information's cost.
option(CS_LINE_TABLES "Debug information of line tables only (-g1), for builds that only test" OFF)
if(CS_LINE_TABLES)
  add_compile_options(-g1)
endif()

# Where the game finds its data and fonts when run from the build tree.
add_compile_definitions(CS_ASSET_ROOT="${CS_ROOT}/assets")

function(cs_apply_warnings target)
  target_compile_options(${target} PRIVATE ${CS_WARNINGS})
endfunction()

# Precompiled headers: the standard library, GLM and (for the tests) GoogleTest are parsed once
# per build into cmake/pch's two headers, and every library and program reuses them instead of
# parsing them again in each of its files. Every target shares the same flags, which is what lets
# one precompiled header serve them all. With ccache, see the README's developer section.
# ccache caches a file built on a precompiled header only when told that the header's defines
# and time macros may be ignored: a build that compiles through ccache gets those settings here.
if(CS_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
                                  ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(CS_PCH)
  add_library(cs_pch OBJECT ${CS_ROOT}/cmake/pch/empty.cpp)
  target_precompile_headers(cs_pch PRIVATE ${CS_ROOT}/cmake/pch/common.h)
  cs_apply_warnings(cs_pch)
endif()

# cs_use_pch(TARGET [TEST]): TARGET's files start from the shared precompiled header (the test one
# with TEST). Nothing when precompiled headers are off.
function(cs_use_pch target)
  if(NOT CS_PCH)
    return()
  endif()
  if("TEST" IN_LIST ARGN)
    if(NOT TARGET cs_pch_test)
      add_library(cs_pch_test OBJECT ${CS_ROOT}/cmake/pch/empty.cpp)
      target_link_libraries(cs_pch_test PRIVATE GTest::gtest)
      target_precompile_headers(cs_pch_test PRIVATE ${CS_ROOT}/cmake/pch/test.h)
      cs_apply_warnings(cs_pch_test)
    endif()
    target_precompile_headers(${target} REUSE_FROM cs_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM cs_pch)
  endif()
endfunction()

# cs_library(NAME [DEPS lib...]): every .cpp of the calling folder becomes library NAME. Headers
# are included by their path below src/ ("platform/core/game_object.h").
function(cs_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CS_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  cs_apply_warnings(${name})
  cs_use_pch(${name})
  file(RELATIVE_PATH folder ${CS_ROOT}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY CS_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY CS_FOLDER_${name} ${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set_property(GLOBAL APPEND PROPERTY CS_LIBRARY_SOURCES ${sources} ${headers})
endfunction()

# The libraries `lib` links, itself included, following their own links (our libraries only).
function(cs_reach lib out)
  set(seen ${lib})
  set(queue ${lib})
  get_property(all GLOBAL PROPERTY CS_LIBRARIES)
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(deps ${current} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST all AND NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The layer check (cmake/check_layers.cmake): a build step that fails when a library's sources
# include a folder of a library it does not link. Call once, after every library is defined.
function(cs_add_layer_check)
  get_property(libs GLOBAL PROPERTY CS_LIBRARIES)
  get_property(sources GLOBAL PROPERTY CS_LIBRARY_SOURCES)
  set(text "set(CS_LIBS ${libs})\nset(CS_SRC ${CS_ROOT}/src)\n")
  foreach(lib IN LISTS libs)
    get_property(folder GLOBAL PROPERTY CS_FOLDER_${lib})
    cs_reach(${lib} reach)
    string(APPEND text "set(CS_FOLDER_${lib} ${folder})\nset(CS_REACH_${lib} ${reach})\n")
  endforeach()
  set(layers ${CMAKE_BINARY_DIR}/cs_layers.cmake)
  file(WRITE ${layers} "${text}")
  set(stamp ${CMAKE_BINARY_DIR}/cs_layers.ok)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCS_LAYERS_FILE=${layers} -DCS_STAMP=${stamp}
            -P ${CS_ROOT}/cmake/check_layers.cmake
    DEPENDS ${sources} ${layers} ${CS_ROOT}/cmake/check_layers.cmake
    COMMENT "Checking that every library links the folders it includes"
    VERBATIM)
  add_custom_target(cs_layer_check ALL DEPENDS ${stamp})
endfunction()

# cs_test(NAME [LIBS lib...]): every *_test.cpp of the calling folder becomes one GoogleTest
# program, registered with CTest case by case.
function(cs_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CS_ROOT}/src ${CS_ROOT}/tests)
  cs_apply_warnings(${name})
  cs_use_pch(${name} TEST)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
