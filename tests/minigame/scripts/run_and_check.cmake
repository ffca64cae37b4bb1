# Plays a runner script from launch and checks the snapshot it dumps.
#   cmake -DRUNNER=... -DSCRIPT=... -DWORK_DIR=... -DSEED=... -DEXPECT="name=value;..."
#         -DSPLAT_AT=x,y -P run_and_check.cmake
# EXPECT lists globals of the snapshot with their values (booleans as ON/OFF); SPLAT_AT is where the
# only shown splat must be.
# The script must end with "dump <WORK_DIR>/snapshot.json"; the path is passed as @SNAPSHOT@.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(SNAPSHOT ${WORK_DIR}/snapshot.json)
configure_file(${SCRIPT} ${WORK_DIR}/script.txt @ONLY)

execute_process(
  COMMAND ${RUNNER} --headless --script ${WORK_DIR}/script.txt --data-dir ${WORK_DIR}/data
          --seed ${SEED}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "runner failed (${status}):\n${out}\n${err}")
endif()
file(READ ${SNAPSHOT} snapshot)

function(expect_global name expected)
  string(JSON actual GET "${snapshot}" globals ${name})
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "global ${name} is ${actual}, expected ${expected}")
  endif()
endfunction()

# The rectangles of the three splat frames on the girl's sheet.
set(splat_rects "[142,1,75,68]" "[1,1,65,74]" "[67,1,74,71]")

# The positions ("x,y") of the shown splat sprites in the subtree `path` of the snapshot (a list of
# JSON keys).
function(find_shown_splats path out_var)
  set(found "")
  string(JSON image ERROR_VARIABLE no_image GET "${snapshot}" ${path} image)
  string(JSON shown GET "${snapshot}" ${path} shown)
  if(image STREQUAL "coffeegirl.png" AND shown STREQUAL "ON")
    string(JSON rect ERROR_VARIABLE no_rect GET "${snapshot}" ${path} rect)
    string(REGEX REPLACE "[ \n]" "" rect "${rect}")
    string(REGEX REPLACE "\\.0+([],])" "\\1" rect "${rect}")
    if(rect IN_LIST splat_rects)
      string(JSON x GET "${snapshot}" ${path} pos 0)
      string(JSON y GET "${snapshot}" ${path} pos 1)
      list(APPEND found "${x},${y}")
    endif()
  endif()
  string(JSON children LENGTH "${snapshot}" ${path} children)
  if(children GREATER 0)
    math(EXPR last "${children} - 1")
    foreach(i RANGE ${last})
      find_shown_splats("${path};children;${i}" sub)
      list(APPEND found ${sub})
    endforeach()
  endif()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

string(JSON depth LENGTH "${snapshot}" scenes)
math(EXPR top "${depth} - 1")
string(JSON screen GET "${snapshot}" scenes ${top})
if(NOT screen STREQUAL "EGGameplayScene")
  message(FATAL_ERROR "the running screen is ${screen}, expected EGGameplayScene")
endif()
foreach(check ${EXPECT})
  string(REPLACE "=" ";" pair "${check}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  expect_global(${name} ${value})
endforeach()
find_shown_splats("root" splats)
if(NOT "${splats}" STREQUAL "${SPLAT_AT}")
  message(FATAL_ERROR "splats shown at '${splats}', expected one at ${SPLAT_AT}")
endif()
message(STATUS "snapshot checked: ${EXPECT}, a splat shown at ${SPLAT_AT}")
