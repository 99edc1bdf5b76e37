# Plans the same workbooks with --jobs 1 and --jobs 4 and compares the JSON Lines: the threads may
# change when a workbook is planned, never what is printed. Only elapsed_s may differ.
# -DBIN=<binary> -DWORKBOOKS=<a|b|c> -DWORK=<folder for the outputs, looked at when they differ>
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" workbooks "${WORKBOOKS}")
foreach(jobs 1 4)
  execute_process(COMMAND ${BIN} --format json --jobs ${jobs} ${workbooks}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE ",\"elapsed_s\":[0-9.]+}" "}" out "${out}")
  set(out_${jobs} "${out}")
  set(err_${jobs} "${err}")
  set(status_${jobs} "${status}")
endforeach()
list(LENGTH workbooks count)
string(REGEX MATCHALL "\n" breaks "${out_1}")
list(LENGTH breaks lines)
if(NOT lines EQUAL count)
  message(FATAL_ERROR "${lines} lines of JSON for ${count} workbooks:\n${out_1}")
endif()
# Every line is a JSON document of its own.
find_program(PYTHON3 python3)
if(PYTHON3)
  file(WRITE ${WORK}/jobs.jsonl "${out_1}")
  execute_process(
    COMMAND ${PYTHON3} -c "import json, sys; [json.loads(line) for line in sys.stdin]"
    INPUT_FILE ${WORK}/jobs.jsonl RESULT_VARIABLE valid ERROR_VARIABLE why)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "the JSON Lines do not parse:\n${why}")
  endif()
endif()
if(NOT out_1 STREQUAL out_4 OR NOT err_1 STREQUAL err_4 OR NOT status_1 STREQUAL status_4)
  file(WRITE ${WORK}/jobs1.jsonl "${out_1}")
  file(WRITE ${WORK}/jobs4.jsonl "${out_4}")
  message(FATAL_ERROR "--jobs 1 and --jobs 4 differ (status ${status_1} / ${status_4}); see "
                      "jobs1.jsonl and jobs4.jsonl\n${err_1}\n---\n${err_4}")
endif()
