# Helpers shared by every folder: one static library per folder, one test
# executable per folder, common flags.
include(GoogleTest)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# ccache, when installed, keeps rebuilds after branch switches cheap.
find_program(WICKER_CCACHE ccache)
# The precompiled headers need the sloppiness ccache asks for them.
if(WICKER_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                                  CCACHE_SLOPPINESS=pch_defines,time_macros ${WICKER_CCACHE})
endif()

add_library(wicker_flags INTERFACE)
target_compile_options(wicker_flags INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wold-style-cast -ffp-contract=off)
if(WICKER_WERROR)
  target_compile_options(wicker_flags INTERFACE -Werror)
endif()
if(WICKER_SANITIZE)
  target_compile_options(wicker_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wicker_flags INTERFACE -fsanitize=address,undefined)
endif()
if(WICKER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WICKER_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  # Every library gets the fuzzer's coverage hooks; only the targets link its main.
  target_compile_options(wicker_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(wicker_flags INTERFACE -fsanitize=address,undefined)
endif()
if(WICKER_DEV_TOOLS)
  target_compile_definitions(wicker_flags INTERFACE WICKER_DEV_TOOLS=1)
endif()
target_include_directories(wicker_flags INTERFACE ${PROJECT_SOURCE_DIR})

# lld links the test executables in a tenth of the time the default linker takes.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld WICKER_HAVE_LLD)
if(WICKER_HAVE_LLD)
  target_link_options(wicker_flags INTERFACE -fuse-ld=lld)
endif()

# Precompiled headers: most of a translation unit's compile time was parsing
# the standard library (and, in tests, the test framework), so each is parsed
# once per build. A header compiled with other flags than its user's is an
# error (-Winvalid-pch with -Werror), not a silent slow build. The fuzz build
# (clang, coverage flags) parses as before.
if(WICKER_FUZZ)
  set(WICKER_PCH OFF)
else()
  option(WICKER_PCH "Precompile the standard library and test framework headers" ON)
endif()
set(WICKER_PCH_HEADERS
  <algorithm> <any> <array> <charconv> <chrono> <cmath> <coroutine> <cstdint> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <span> <sstream> <string> <string_view>
  <unordered_map> <utility> <vector>)
if(WICKER_PCH)
  target_compile_options(wicker_flags INTERFACE -Winvalid-pch)
endif()

# wicker_use_pch(target [TESTS]): the target's sources use the shared
# precompiled headers; TESTS for targets that compile against GoogleTest.
function(wicker_use_pch target)
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  if(NOT WICKER_PCH)
    return()
  endif()
  set(owner wicker_pch)
  if(P_TESTS)
    set(owner wicker_pch_tests)
  endif()
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(${owner} PRIVATE wicker_flags)
    set(headers ${WICKER_PCH_HEADERS})
    if(P_TESTS)
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# wicker_own_pch(target HEADERS ...): a target whose flags differ from the
# shared ones (optimised test code) precompiles its own.
function(wicker_own_pch target)
  cmake_parse_arguments(P "" "" "HEADERS" ${ARGN})
  if(WICKER_PCH)
    target_precompile_headers(${target} PRIVATE ${WICKER_PCH_HEADERS} ${P_HEADERS})
  endif()
endfunction()

# wicker_add_module(NAME platform_core SOURCES a.cpp ... DEPS platform_core ... LIBS SDL2::SDL2 ... TESTS a_test.cpp ...)
# DEPS name other modules (without the wicker_ prefix); LIBS are third-party
# targets, linked PRIVATE: no module header exposes them, so their headers stay
# out of every other folder (a test that needs them names them in TEST_LIBS).
function(wicker_add_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;DEPS;LIBS;TESTS;TEST_LIBS" ${ARGN})
  set(target wicker_${M_NAME})
  add_library(${target} STATIC ${M_SOURCES})
  set(deps)
  foreach(d IN LISTS M_DEPS)
    list(APPEND deps wicker_${d})
  endforeach()
  target_link_libraries(${target} PUBLIC wicker_flags ${deps} PRIVATE ${M_LIBS})
  wicker_use_pch(${target})
  if(M_TESTS AND NOT WICKER_FUZZ)
    wicker_add_tests(NAME ${M_NAME} SOURCES ${M_TESTS} DEPS ${M_NAME} LIBS ${M_TEST_LIBS})
  endif()
endfunction()

# wicker_add_tests(NAME x SOURCES ... DEPS modules ... LIBS ...): one GoogleTest
# executable on the shared test main (tests/support), its cases registered with
# CTest one by one, each with a time-out, and once more as one run of the whole
# executable, shuffled and twice over, which shows that no test leans on another.
# SEPARATE_PROCESSES skips that run for an executable whose tests each start
# their own processes (the end-to-end tests drive the game binary): they share
# no state to lean on, and the rerun would only repeat them. OPTIMISED compiles
# the executable -O2 in Debug too (with its own precompiled headers, plus
# PCH_HEADERS).
function(wicker_add_tests)
  cmake_parse_arguments(T "SEPARATE_PROCESSES;OPTIMISED" "NAME" "SOURCES;DEPS;LIBS;PCH_HEADERS" ${ARGN})
  set(target wicker_${T_NAME}_tests)
  # A listed test file that is not there is a mistake, not a plan.
  foreach(src IN LISTS T_SOURCES)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      message(FATAL_ERROR "${T_NAME}: test source ${CMAKE_CURRENT_SOURCE_DIR}/${src} does not exist")
    endif()
  endforeach()
  add_executable(${target} ${T_SOURCES})
  set(deps)
  foreach(d IN LISTS T_DEPS)
    list(APPEND deps wicker_${d})
  endforeach()
  target_link_libraries(${target} PRIVATE wicker_flags ${deps} ${T_LIBS} wicker_test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE WICKER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_OPTIMISED)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O2>)
    wicker_own_pch(${target} HEADERS <gtest/gtest.h> ${T_PCH_HEADERS})
  else()
    wicker_use_pch(${target} TESTS)
  endif()
  # A test that plays the game binary through levels takes a minute and more on
  # a loaded machine (several times that under the sanitizers).
  #
  # CTest starts the tests of highest COST first. The end-to-end cases take most
  # of a run, so they start first, in the order they are listed (the longest
  # files first); then the whole-executable runs; then the single cases. Within
  # the last two the order is random (the cases' drawn anew each run, the
  # executables' at each configure), so no test leans on another having run.
  set(timeout 120)
  if(T_SEPARATE_PROCESSES)
    set(timeout 900)
    set(cost 1000)
  else()
    set(cost 0)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${target}_cases
    PROPERTIES TIMEOUT ${timeout} COST ${cost} ENVIRONMENT "WICKER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT T_SEPARATE_PROCESSES)
    # Read by CTest after the discovered cases.
    set(shuffle ${CMAKE_CURRENT_BINARY_DIR}/${target}_order.cmake)
    file(WRITE ${shuffle}
      "foreach(case IN LISTS ${target}_cases)\n"
      "  string(RANDOM LENGTH 6 ALPHABET 0123456789 draw)\n"
      "  set_tests_properties(\"\${case}\" PROPERTIES COST 0.\${draw})\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${shuffle})
    string(RANDOM LENGTH 6 ALPHABET 0123456789 draw)
    add_test(NAME ${target}_shuffled COMMAND ${target} --gtest_shuffle --gtest_repeat=2 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${target}_shuffled PROPERTIES TIMEOUT 600 COST 10.${draw}
                                                       ENVIRONMENT "WICKER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# The source tree's place is compiled only into the files that need it, so the
# rest of a build is the same in every checkout (and ccache shares it).
function(wicker_source_dir_define)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES COMPILE_DEFINITIONS WICKER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Fails the configure when a listed module folder has no CMakeLists.txt, or a
# folder of the tree has one but is not listed (it would silently not build).
function(wicker_check_module_dirs dirs)
  foreach(dir IN LISTS dirs)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "WICKER_MODULE_DIRS names ${dir}, which has no CMakeLists.txt")
    endif()
  endforeach()
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
  list(FILTER tops EXCLUDE REGEX "^(build|cmake|data|scripts|\\..*)$")
  foreach(top IN LISTS tops)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${top})
      file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
      foreach(f IN LISTS found)
        get_filename_component(dir ${f} DIRECTORY)
        if(NOT dir IN_LIST dirs)
          message(FATAL_ERROR "${dir}/CMakeLists.txt exists but ${dir} is not in WICKER_MODULE_DIRS")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
