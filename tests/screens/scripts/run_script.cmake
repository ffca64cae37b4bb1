# Runs one end-to-end script through the headless runner, then checks the snapshots the script
# dumped against the script's .expect file, if it has one.
#
# .expect sections:  [FILE]  the snapshot the following lines read (a path the script dumped to,
#                            relative to the work directory); snapshot.json until the first one.
# .expect lines:   PATH == VALUE        numbers compared as numbers, anything else as text; floats
#                                       as the snapshot prints them (%.9g: 6.9f is 6.9000001)
#                  length PATH == N     number of elements of an array or object
#                  host-methods == a,b  the host method names in order
# PATH is the JSON path as space-free dotted tokens, e.g. globals.currentLevel, scenes.0
foreach(var RUNNER SCRIPT WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_script.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
execute_process(
  COMMAND ${RUNNER} --headless --script ${SCRIPT} --data-dir ${WORK_DIR}/data
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "runner exited with ${status}\n${out}\n${err}")
endif()

string(REGEX REPLACE "\\.txt$" ".expect" expect_file ${SCRIPT})
if(NOT EXISTS ${expect_file})
  return()
endif()
file(STRINGS ${expect_file} lines)
set(snapshot "")

set(failures "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^\\[(.+)\\]$" OR snapshot STREQUAL "")
    if(line MATCHES "^\\[(.+)\\]$")
      set(snapshot "${CMAKE_MATCH_1}")
    else()
      set(snapshot "snapshot.json")
    endif()
    if(NOT EXISTS ${WORK_DIR}/${snapshot})
      message(FATAL_ERROR "the script wrote no ${snapshot}")
    endif()
    file(READ ${WORK_DIR}/${snapshot} json)
    if(line MATCHES "^\\[(.+)\\]$")
      continue()
    endif()
  endif()
  if(NOT line MATCHES "^(length +)?([^ ]+) +== +(.*)$")
    message(FATAL_ERROR "bad line in ${expect_file}: ${line}")
  endif()
  set(is_length "${CMAKE_MATCH_1}")
  set(path "${CMAKE_MATCH_2}")
  set(want "${CMAKE_MATCH_3}")

  if(path STREQUAL "host-methods")
    string(JSON count LENGTH "${json}" host)
    set(names "")
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON name GET "${json}" host ${i} method)
        list(APPEND names ${name})
      endforeach()
    endif()
    string(REPLACE ";" "," got "${names}")
  else()
    string(REPLACE "." ";" tokens "${path}")
    if(is_length)
      string(JSON got ERROR_VARIABLE json_error LENGTH "${json}" ${tokens})
    else()
      string(JSON got ERROR_VARIABLE json_error GET "${json}" ${tokens})
    endif()
    if(NOT json_error STREQUAL "NOTFOUND")
      string(APPEND failures "\n  ${line}: ${json_error}")
      continue()
    endif()
  endif()

  # string(JSON GET) gives JSON booleans as ON and OFF.
  if(want STREQUAL "true")
    set(want ON)
  elseif(want STREQUAL "false")
    set(want OFF)
  endif()
  set(ok FALSE)
  if(got STREQUAL want)
    set(ok TRUE)
  elseif(got MATCHES "^-?[0-9.eE+-]+$" AND want MATCHES "^-?[0-9.eE+-]+$" AND got EQUAL want)
    # Numbers compare as numbers (CMake reads both as doubles): 30 == 30.0.
    set(ok TRUE)
  endif()
  if(NOT ok)
    string(APPEND failures "\n  [${snapshot}] ${line}: got '${got}'")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "snapshot checks failed for ${SCRIPT}:${failures}")
endif()
