# Installs a build into a fresh prefix and runs the installed game headless
# from there: it must find its tables, levels, sprites and fonts under the
# prefix alone (the build and source trees are not asked: the prefix's data
# folder is the first one the game looks for, and WICKER_DATA_DIR is unset).
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P InstallRun.cmake
foreach(var BUILD_DIR PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallRun: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()

foreach(file bin/wicker share/wicker/data/tables/Levels.csv share/wicker/data/sprites share/wicker/data/fonts)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()

# A first start on a new data folder: five seconds, past the terms panel into the
# first level, with a picture of the last frame.
set(save "${PREFIX}/save")
set(script "${PREFIX}/run.script")
file(WRITE "${script}" "at 0.2 tap 270 712\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=WICKER_DATA_DIR
          "${PREFIX}/bin/wicker" --headless --size 540x960 --seconds 5 --data-dir "${save}" --script "${script}" --screenshot "${PREFIX}/shot.png"
          --dump "${PREFIX}/dump.json"
  WORKING_DIRECTORY "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${log}")
endif()
foreach(fault "no data folder" "not found" "is unknown" "refused path" "Cannot")
  string(FIND "${log}" "${fault}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed game logged \"${fault}\":\n${log}")
  endif()
endforeach()
foreach(file shot.png dump.json save/prefs.sqlite3)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the installed game left no ${file}:\n${log}")
  endif()
endforeach()
file(READ "${PREFIX}/dump.json" dump)
string(JSON scene ERROR_VARIABLE bad GET "${dump}" scene)
if(NOT scene STREQUAL "Lvl1")
  message(FATAL_ERROR "the installed game is not in the first level (scene \"${scene}\" ${bad}):\n${log}")
endif()
file(SIZE "${PREFIX}/shot.png" bytes)
if(bytes LESS 20000)
  message(FATAL_ERROR "the installed game's picture is nearly empty (${bytes} bytes):\n${log}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
