# ArtCook.cmake: cooks the game's vector art into the build tree.
#
#   makeover_cook_art(<target> <output_dir>
#                     [SOURCE_DIR <dir>]     # default: <repo>/assets/art
#                     [CATALOG_DIR <dir>])   # default: <repo>/assets/catalog
#
# Adds the target <target> (built by ALL) that cooks every SVG and every
# *.cook.json recipe under SOURCE_DIR into <output_dir>/<picture>.png and
# writes <output_dir>/index.json (offset and size of every picture in the
# 1080 x 1920 reference frame, see assets/art/README.md).
#
# Each source is its own custom command with a depfile listing every file it
# read, so only changed art is cooked again and make/ninja run the commands in
# parallel. Templates (*.tpl.svg) are cooked through the recipes naming them.
# The target gets the properties ARTCOOK_OUTPUT_DIR and ARTCOOK_INDEX, and the
# global property MAKEOVER_ART_INDEX holds the index path.

set(_ARTCOOK_REPO_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

function(makeover_cook_art TARGET_NAME OUTPUT_DIR)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;CATALOG_DIR" "" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR "${_ARTCOOK_REPO_ROOT}/assets/art")
  endif()
  if(NOT ARG_CATALOG_DIR)
    set(ARG_CATALOG_DIR "${_ARTCOOK_REPO_ROOT}/assets/catalog")
  endif()
  get_filename_component(src_dir "${ARG_SOURCE_DIR}" ABSOLUTE)
  get_filename_component(out_dir "${OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(parts_dir "${out_dir}/.parts")

  if(NOT TARGET artcook)
    add_subdirectory("${_ARTCOOK_REPO_ROOT}/tools/artcook" "${CMAKE_BINARY_DIR}/artcook-tool")
  endif()

  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${src_dir}/*.svg")
  file(GLOB_RECURSE recipes CONFIGURE_DEPENDS "${src_dir}/*.cook.json")
  list(FILTER svgs EXCLUDE REGEX "\\.tpl\\.svg$")
  set(sources ${svgs} ${recipes})
  list(SORT sources)

  set(parts "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH rel "${src_dir}" "${source}")
    string(REGEX REPLACE "[/\\\\. ]" "_" unit "${rel}")
    set(part "${parts_dir}/${unit}.json")
    set(depfile "${parts_dir}/${unit}.d")
    add_custom_command(
      OUTPUT "${part}"
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:artcook> cook "${source}" --out "${out_dir}" --part "${part}" --depfile "${depfile}"
      DEPENDS "${source}" artcook
      DEPFILE "${depfile}"
      COMMENT "Cooking art ${rel}"
      VERBATIM)
    list(APPEND parts "${part}")
  endforeach()

  set(index "${out_dir}/index.json")
  add_custom_command(
    OUTPUT "${index}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:artcook> merge --index "${index}" ${parts}
    DEPENDS ${parts} artcook
    COMMENT "Indexing cooked art"
    VERBATIM)
  add_custom_target(${TARGET_NAME} ALL DEPENDS "${index}")
  set_target_properties(${TARGET_NAME} PROPERTIES
    ARTCOOK_OUTPUT_DIR "${out_dir}"
    ARTCOOK_INDEX "${index}"
    ARTCOOK_CATALOG_DIR "${ARG_CATALOG_DIR}")
  set_property(GLOBAL PROPERTY MAKEOVER_ART_INDEX "${index}")
  set_property(GLOBAL PROPERTY MAKEOVER_CATALOG_DIR "${ARG_CATALOG_DIR}")
endfunction()
