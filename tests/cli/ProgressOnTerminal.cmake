# The progress line of a long run, many workbooks planned one after another: with standard error
# in a file it never shows; on a terminal it shows how many workbooks are done once the run has
# lasted a second. The run on the terminal is made long enough for that from the time that ten
# workbooks take in this build (a sanitizer build is many times slower). -DBIN=<binary>
cmake_minimum_required(VERSION 3.25)
function(workbooks count result)
  set(list)
  foreach(i RANGE 1 ${count})
    list(APPEND list examples/batch.csv)
  endforeach()
  set(${result} "${list}" PARENT_SCOPE)
endfunction()

workbooks(10 ten)
# Timed twice, the faster run counting: the first one may load the program and its libraries from
# a cold disk and be many times slower than the rest.
set(micros 0)
foreach(run 1 2)
  string(TIMESTAMP started "%s%f")
  execute_process(COMMAND ${BIN} --format json --jobs 1 ${ten}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  string(TIMESTAMP ended "%s%f")
  string(FIND "${err}" "sešitů" at)
  if(NOT status EQUAL 0 OR NOT at EQUAL -1)
    message(FATAL_ERROR "exit status ${status}; a progress line in a file:\n${err}")
  endif()
  math(EXPR took "${ended} - ${started}")
  if(micros EQUAL 0 OR took LESS micros)
    set(micros ${took})
  endif()
endforeach()

find_program(SCRIPT script)
if(NOT SCRIPT)
  message(STATUS "script(1) is missing: the terminal half is not run")
  return()
endif()
# Workbooks for about 5 s: ten took micros microseconds. The margin over the one second after
# which the line shows is wide, because a loaded machine may have timed the ten slowly.
if(micros LESS 1)
  set(micros 1)
endif()
math(EXPR count "50000000 / ${micros} + 1")
if(count LESS 10)
  set(count 10)
elseif(count GREATER 1500)
  set(count 1500)
endif()
workbooks(${count} many)
list(JOIN many " " line)
# script(1) runs the command on a pseudo-terminal and copies what it shows.
execute_process(COMMAND ${SCRIPT} -qec "${BIN} --format json --jobs 1 ${line} >/dev/null" /dev/null
  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE ignored)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "on a terminal: exit status ${status}\n${shown}")
endif()
string(FIND "${shown}" "/${count} sešitů" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no progress line on a terminal for ${count} workbooks:\n${shown}")
endif()
