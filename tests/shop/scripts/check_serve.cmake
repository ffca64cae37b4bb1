# Plays serve_first_customer.txt through the runner and checks the snapshot: the score and the
# streak of one right serve, the multiplier read-out, and the served customer skipping off.
#   cmake -DRUNNER=... -DSCRIPT=... -DWORK_DIR=... -P check_serve.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(SNAPSHOT ${WORK_DIR}/snapshot.json)
configure_file(${SCRIPT} ${WORK_DIR}/script.txt @ONLY)

execute_process(
  COMMAND ${RUNNER} --headless --script ${WORK_DIR}/script.txt --data-dir ${WORK_DIR}/data
          --seed 5
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "runner failed (${status}):\n${out}\n${err}")
endif()
file(READ ${SNAPSHOT} snapshot)

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what} is '${actual}', expected '${expected}'")
  endif()
endfunction()

string(JSON score GET "${snapshot}" globals score)
expect("score" "${score}" 10)
string(JSON streak GET "${snapshot}" globals multiplier)
expect("multiplier" "${streak}" 2)
string(JSON taken GET "${snapshot}" controller placeTaken 2)
expect("place 3 taken while the customer leaves" "${taken}" 1)
foreach(slot RANGE 5)
  string(JSON code GET "${snapshot}" controller assembledOrder ${slot})
  expect("counter slot ${slot} after the serve" "${code}" 0)
endforeach()

# The served frame (F0) of each of the ten customer looks.
set(served_rects "[1,1,62,100]" "[253,1,64,94]" "[512,1,52,90]" "[724,1,60,100]"
  "[1,102,63,90]" "[263,102,54,86]" "[487,102,69,99]" "[769,102,64,100]" "[66,203,67,108]"
  "[337,203,66,97]")

# Walks the tree under `path`, collecting the texts of shown labels and the shown customers
# ("rect|actions").
function(scan path)
  string(JSON type GET "${snapshot}" ${path} type)
  string(JSON shown GET "${snapshot}" ${path} shown)
  if(shown STREQUAL "ON")
    if(type STREQUAL "Label")
      string(JSON text GET "${snapshot}" ${path} text)
      set_property(GLOBAL APPEND PROPERTY shown_texts "${text}")
    endif()
    string(JSON image ERROR_VARIABLE no_image GET "${snapshot}" ${path} image)
    if(type STREQUAL "Sprite" AND image STREQUAL "Characters.png")
      string(JSON rect GET "${snapshot}" ${path} rect)
      string(REGEX REPLACE "[ \n]" "" rect "${rect}")
      string(REGEX REPLACE "\\.0+([],])" "\\1" rect "${rect}")
      string(JSON actions GET "${snapshot}" ${path} actions)
      set_property(GLOBAL APPEND PROPERTY customers "${rect}|${actions}")
    endif()
  endif()
  string(JSON children LENGTH "${snapshot}" ${path} children)
  if(children GREATER 0)
    math(EXPR last "${children} - 1")
    foreach(i RANGE ${last})
      scan("${path};children;${i}")
    endforeach()
  endif()
endfunction()

scan(root)
get_property(texts GLOBAL PROPERTY shown_texts)
get_property(customers GLOBAL PROPERTY customers)
if(NOT "2x" IN_LIST texts)
  message(FATAL_ERROR "no multiplier read-out '2x' among the shown labels: ${texts}")
endif()
if(NOT "10" IN_LIST texts)
  message(FATAL_ERROR "no score read-out '10' among the shown labels: ${texts}")
endif()
list(LENGTH customers count)
expect("shown customers" "${count}" 1)
string(REPLACE "|" ";" customer "${customers}")
list(GET customer 0 rect)
list(GET customer 1 actions)
if(NOT rect IN_LIST served_rects)
  message(FATAL_ERROR "the customer shows ${rect}, not a served (happy) frame")
endif()
if(actions LESS 1)
  message(FATAL_ERROR "the served customer is not moving off")
endif()
string(FIND "${snapshot}" "\"op\":\"play\",\"name\":\"woo_hoo.mp3\"" thanks)
if(thanks EQUAL -1)
  message(FATAL_ERROR "no thanks sound was played")
endif()
