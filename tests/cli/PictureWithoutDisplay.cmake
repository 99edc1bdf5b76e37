# trasor-cli --picture as on a server: no display, no QT_QPA_PLATFORM, no X or Wayland. Writes the
# map of the example as SVG, PNG and PDF beside the JSON document and checks each file: the SVG
# parses and holds the legend and the numbered stops, the PNG has its size and is not blank, the
# PDF is one page whose text holds the legend. Standard error holds the import's message alone
# (nothing of Qt's own). -DBIN=<binary> -DWORK=<folder for the files> -DPYTHON=<python3>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK}/pictures)
file(MAKE_DIRECTORY ${WORK}/pictures)
set(legend "Délka trasy: 782 m")
foreach(ext svg png pdf)
  set(picture ${WORK}/pictures/mapa.${ext})
  execute_process(
    COMMAND env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR
            ${BIN} --format json --picture ${picture} --picture-shortest examples/batch.xlsx
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ext}: exit status ${status}\n${err}")
  endif()
  if(NOT err STREQUAL "Dávka byla úspěšně naimportována!\n")
    message(FATAL_ERROR "${ext}: standard error holds more than the import's message:\n${err}")
  endif()
  string(FIND "${out}" "\"picture\": \"${picture}\"" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "${ext}: the document does not name ${picture}")
  endif()
  if(ext STREQUAL "pdf")
    execute_process(COMMAND pdfinfo ${picture} OUTPUT_VARIABLE info RESULT_VARIABLE status)
    execute_process(COMMAND pdftotext ${picture} - OUTPUT_VARIABLE text)
    string(FIND "${text}" "${legend}" found)
    if(NOT status EQUAL 0 OR NOT info MATCHES "Pages: +1\n" OR found EQUAL -1)
      message(FATAL_ERROR "pdf: not one page with the legend:\n${info}\n${text}")
    endif()
    continue()
  endif()
  if(ext STREQUAL "svg")
    set(expect "${legend}" 51)
  else()
    set(expect 2000)
  endif()
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/check_picture.py ${picture} ${expect}
    RESULT_VARIABLE status OUTPUT_VARIABLE why ERROR_VARIABLE why)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ext}: ${why}")
  endif()
endforeach()
