# Catalogs.cmake: compiles the game's translations into the build tree.
#
#   makeover_compile_catalogs(<target> <output_dir>)
#
# Adds the target <target> (built by ALL) that compiles every
# assets/i18n/<language>.po with GNU gettext's msgfmt (its --check validates
# the formats and the header) into <output_dir>/<language>.mo, the files the
# game reads at run time (platform/i18n). English needs no catalog: it is
# the texts' own language.

set(_CATALOGS_REPO_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

function(makeover_compile_catalogs TARGET_NAME OUTPUT_DIR)
  find_program(MAKEOVER_MSGFMT msgfmt REQUIRED)
  file(GLOB pos CONFIGURE_DEPENDS "${_CATALOGS_REPO_ROOT}/assets/i18n/*.po")
  list(SORT pos)
  set(outputs "")
  foreach(po IN LISTS pos)
    get_filename_component(lang "${po}" NAME_WE)
    set(mo "${OUTPUT_DIR}/${lang}.mo")
    add_custom_command(OUTPUT "${mo}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${OUTPUT_DIR}"
      COMMAND "${MAKEOVER_MSGFMT}" --check -o "${mo}" "${po}"
      DEPENDS "${po}"
      COMMENT "Compiling the ${lang} catalog"
      VERBATIM)
    list(APPEND outputs "${mo}")
  endforeach()
  add_custom_target(${TARGET_NAME} ALL DEPENDS ${outputs})
endfunction()
