# Helpers shared by every folder: one static library per folder, one test
# executable per folder, common flags.
include(GoogleTest)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# ccache, when installed, keeps rebuilds after branch switches cheap.
find_program(WICKER_CCACHE ccache)
if(WICKER_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${WICKER_CCACHE})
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
# no state to lean on, and the rerun would only repeat them.
function(wicker_add_tests)
  cmake_parse_arguments(T "SEPARATE_PROCESSES" "NAME" "SOURCES;DEPS;LIBS" ${ARGN})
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
  # A test that plays the game binary through levels takes a minute and more on
  # a loaded machine (several times that under the sanitizers).
  set(timeout 120)
  if(T_SEPARATE_PROCESSES)
    set(timeout 900)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "WICKER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT T_SEPARATE_PROCESSES)
    add_test(NAME ${target}_shuffled COMMAND ${target} --gtest_shuffle --gtest_repeat=2 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${target}_shuffled PROPERTIES TIMEOUT 600 ENVIRONMENT "WICKER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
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
