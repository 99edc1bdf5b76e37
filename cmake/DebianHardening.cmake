# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on, for the
# Release build. Only the hardening flags are taken: the build type keeps its own optimisation and
# debugging flags, and the sources their own paths. Left out of sanitizer and fuzz builds, whose
# instrumentation does the checking, and where dpkg-buildflags is missing (not a Debian system).
option(TRASOR_HARDENING "Debian's hardening flags in the Release build" ON)
find_program(TRASOR_DPKG_BUILDFLAGS dpkg-buildflags)

if(TRASOR_HARDENING AND CMAKE_BUILD_TYPE STREQUAL "Release" AND TRASOR_DPKG_BUILDFLAGS
   AND NOT TRASOR_SANITIZE AND NOT TRASOR_FUZZ)
  set(TRASOR_HARDENING_FLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TRASOR_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    list(APPEND TRASOR_HARDENING_FLAGS ${flags})
  endforeach()
  list(JOIN TRASOR_HARDENING_FLAGS " " shown)
  message(STATUS "Hardening flags from dpkg-buildflags: ${shown}")
endif()
