# The progress line of a long run (80 workbooks planned one after another): on a terminal it shows
# how many workbooks are done, with its standard error a file it never shows. -DBIN=<binary>
cmake_minimum_required(VERSION 3.25)
set(workbooks)
foreach(i RANGE 1 80)
  list(APPEND workbooks examples/batch.csv)
endforeach()
list(JOIN workbooks " " line)
find_program(SCRIPT script)
if(SCRIPT)
  # script(1) runs the command on a pseudo-terminal and copies what it shows.
  execute_process(COMMAND ${SCRIPT} -qec "${BIN} --format json --jobs 1 ${line} >/dev/null"
                          /dev/null
    RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE ignored)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "on a terminal: exit status ${status}\n${shown}")
  endif()
  string(FIND "${shown}" "/80 sešitů" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no progress line on a terminal:\n${shown}")
  endif()
else()
  message(STATUS "script(1) is missing: the terminal half is not run")
endif()
execute_process(COMMAND ${BIN} --format json --jobs 1 ${workbooks}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
string(FIND "${err}" "sešitů" at)
if(NOT status EQUAL 0 OR NOT at EQUAL -1)
  message(FATAL_ERROR "exit status ${status}; a progress line in a file:\n${err}")
endif()
