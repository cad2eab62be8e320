# Runs one script with a fresh data folder and checks the exit status and,
# for a failing script, the reported line.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data" "${WORK}/xdg-runtime" "${WORK}/xdg-cache")
set(ENV{XDG_RUNTIME_DIR} "${WORK}/xdg-runtime")
set(ENV{XDG_CACHE_HOME} "${WORK}/xdg-cache")
# Album exports land in the script's own folder, never the user's pictures.
set(ENV{XDG_PICTURES_DIR} "${WORK}/pictures")
execute_process(
  COMMAND "${MAKEOVER}" --headless --script "${SCRIPT}" --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT LINE EQUAL 0 AND NOT err MATCHES "line ${LINE}: ")
  message(FATAL_ERROR "the report does not name line ${LINE}")
endif()
if(STATUS EQUAL 2)
  # A malformed script runs nothing: the store stays empty.
  execute_process(COMMAND "${MAKEOVER}" --dump-settings --data-dir "${WORK}/data"
    RESULT_VARIABLE dumpStatus OUTPUT_VARIABLE dump ERROR_QUIET)
  if(NOT dumpStatus EQUAL 0 OR NOT "${dump}" STREQUAL "")
    message(FATAL_ERROR "a malformed script changed the store: ${dump}")
  endif()
endif()
