# Runs `makeover --demo` into a fresh folder and checks that it passed and
# wrote its screenshots.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/xdg-runtime" "${WORK}/xdg-cache")
set(ENV{XDG_RUNTIME_DIR} "${WORK}/xdg-runtime")
set(ENV{XDG_CACHE_HOME} "${WORK}/xdg-cache")
execute_process(COMMAND "${MAKEOVER}" --demo "${WORK}/shots" WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the demo exited with ${status}")
endif()
file(GLOB shots "${WORK}/shots/*.png")
list(LENGTH shots count)
if(count LESS 5)
  message(FATAL_ERROR "the demo wrote ${count} screenshots")
endif()
