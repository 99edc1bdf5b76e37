# Runs trasor-cli on one workbook and compares its output with a stored result.
# -DBIN=<binary> -DWORKBOOK=<path> -DKIND=json|summary|check -DGOLDEN=<file> -DACTUAL=<file>
# [-DSTATUS=<exit status>, 0 unless given] (ACTUAL receives the output when it differs, for a
# look with diff). KIND check is the text of --view check.
# What differs between runs or formats is masked: the workbook path, elapsed_s and the
# computation time. With the environment variable TRASOR_UPDATE_GOLDEN set, the stored result is
# rewritten instead.
cmake_minimum_required(VERSION 3.25)
if(KIND STREQUAL "json")
  set(arguments --format json ${WORKBOOK})
elseif(KIND STREQUAL "check")
  set(arguments --view check ${WORKBOOK})
else()
  set(arguments ${WORKBOOK})
endif()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
execute_process(COMMAND ${BIN} ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${err}")
endif()

if(KIND STREQUAL "json")
  string(REGEX REPLACE "\"workbook\": \"[^\"]*\"" "\"workbook\": \"(workbook)\"" out "${out}")
  string(REGEX REPLACE ",\n  \"elapsed_s\": [^\n]*\n" "\n" out "${out}")
elseif(KIND STREQUAL "summary")
  string(REGEX REPLACE "(\nSešit +)[^\n]*" "\\1(workbook)" out "\n${out}")
  string(REGEX REPLACE "(\nČas výpočtu +)[^\n]*" "\\1(time)" out "${out}")
  string(SUBSTRING "${out}" 1 -1 out)
endif()

if(DEFINED ENV{TRASOR_UPDATE_GOLDEN})
  file(WRITE ${GOLDEN} "${out}")
  message(STATUS "rewrote ${GOLDEN}")
  return()
endif()
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "no stored result ${GOLDEN}; generate it with TRASOR_UPDATE_GOLDEN=1")
endif()
file(READ ${GOLDEN} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${ACTUAL} "${out}")
  execute_process(COMMAND diff -u ${GOLDEN} ${ACTUAL})
  message(FATAL_ERROR "${WORKBOOK}: output differs from ${GOLDEN} (see ${ACTUAL})")
endif()
