# Web.cmake: the WebAssembly build, configured by scripts/web with
# emscripten's toolchain, the libraries of scripts/web-deps and the host
# build's art cook tool:
#
#   emcmake cmake -S . -B build-web -DMAKEOVER_WEB_PREFIX=<libraries>
#                 -DMAKEOVER_HOST_ARTCOOK=<host build>/artcook
#
# It makes two programs from the same code:
#   src/app/makeover.js    the game under node with the host's files (the
#                          tests run every play-testing script on it),
#   web/index.html         the page: its .js and .wasm, the game's files in
#                          packs, a service worker and a manifest beside it
#                          (see src/platform/sdl/web/pack.mjs), the saved
#                          game in the browser's storage.
# The native build never includes this file.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the emscripten toolchain (use scripts/web)")
endif()

set(MAKEOVER_WEB_PREFIX "" CACHE PATH "The web libraries (scripts/web-deps prints the folder)")
set(MAKEOVER_HOST_ARTCOOK "" CACHE FILEPATH "The host build's art cook tool")
if(NOT MAKEOVER_WEB_PREFIX OR NOT EXISTS "${MAKEOVER_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "MAKEOVER_WEB_PREFIX must name the folder that scripts/web-deps built (it holds lib/cmake/SDL2)")
endif()
if(NOT MAKEOVER_HOST_ARTCOOK OR NOT EXISTS "${MAKEOVER_HOST_ARTCOOK}")
  message(FATAL_ERROR "MAKEOVER_HOST_ARTCOOK must name the host build's artcook program (the cross build never builds it)")
endif()

# The libraries come from the prefix only, never from the host.
list(PREPEND CMAKE_FIND_ROOT_PATH "${MAKEOVER_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${MAKEOVER_WEB_PREFIX}")
set(SDL2_DIR "${MAKEOVER_WEB_PREFIX}/lib/cmake/SDL2")

# Tests, benchmarks and fuzzing use the host's tools; the web tests are
# registered below.
set(MAKEOVER_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(MAKEOVER_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(MAKEOVER_FUZZ OFF CACHE BOOL "" FORCE)
enable_testing()

add_executable(artcook IMPORTED GLOBAL)
set_target_properties(artcook PROPERTIES IMPORTED_LOCATION "${MAKEOVER_HOST_ARTCOOK}")

# The C++ library of emscripten 3.1.6 lacks some of C++20: one header brings
# it, in every file of this build only. The game throws and catches
# exceptions (clear errors for bad files), which emscripten leaves off by
# default.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/core/LibcxxCompat.h" -fexceptions
  # clang 14 warns that std::experimental's coroutines are on their way out;
  # emscripten's EM_ASM names JavaScript arguments $0, $1...
  -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Emscripten's linker runs node scripts that need Debian's node packages
# (acorn), which a node from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# SDL2_image reads PNG with its own stb_image here, but its package file
# asks for libpng all the same: an empty stand-in satisfies it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
foreach(_lib SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${_lib}::${_lib} AND TARGET ${_lib}::${_lib}-static)
    add_library(${_lib}::${_lib} ALIAS ${_lib}::${_lib}-static)
  endif()
endforeach()

# makeover_web_targets(): after src/app, the node program and the page, and
# the CTest label "web".
function(makeover_web_targets)
  set(_web "${CMAKE_SOURCE_DIR}/src/platform/sdl/web")

  # The node program: the same command line as the desktop's.
  set_target_properties(makeover PROPERTIES SUFFIX ".js")
  target_link_options(makeover PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${_web}/node.js")
  set_property(TARGET makeover APPEND PROPERTY LINK_DEPENDS "${_web}/node.js")
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/makeover-node"
    CONTENT "#!/bin/sh\n# The web build's game under node, with the desktop's command line.\nexec node \"$<TARGET_FILE:makeover>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

  # The page, linked into page-link/ and packed from there into web/ (see
  # web/pack.mjs): the game's files in packs fetched as the game needs them,
  # content-hashed names, the service worker, the manifest and its icons,
  # and a gzip and a brotli twin of each file.
  add_executable(makeover_page "${CMAKE_SOURCE_DIR}/src/app/PageMain.cpp")
  target_link_libraries(makeover_page PRIVATE makeover_app)
  set_target_properties(makeover_page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page-link")
  # MINIFY_HTML: Debian's emscripten fails running its HTML minifier.
  # GL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0: SDL's renderer uses no WebGL
  # extension, and turning on every one the browser has cost the start
  # about 17 ms of the main thread here (four times that on a phone).
  target_link_options(makeover_page PRIVATE -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,addRunDependency,removeRunDependency]"
    # SDL's sound for the browser calls these helpers of emscripten's (from a
    # file: their names begin with "$", which make and the shell would eat).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "SHELL:--js-library ${_web}/library.js"
    "SHELL:--shell-file ${_web}/index.html" "SHELL:--pre-js ${_web}/files.js" "SHELL:--pre-js ${_web}/page.js")
  set_property(TARGET makeover_page APPEND PROPERTY LINK_DEPENDS
    "${_web}/index.html;${_web}/files.js;${_web}/page.js;${_web}/library.js")

  # What the page ships: the game's data (the art's sources are cooked into
  # pictures: only those), and the fonts where the game looks for them on
  # Linux. DejaVu Sans is only the fallback for names in scripts Quicksand
  # lacks: cut to the Latin, Greek and Cyrillic a name may use.
  set(_ship "")
  set(_shipped "")
  file(GLOB _asset_dirs LIST_DIRECTORIES true "${MAKEOVER_ASSETS_DIR}/*")
  foreach(_d IN LISTS _asset_dirs)
    get_filename_component(_n "${_d}" NAME)
    if(IS_DIRECTORY "${_d}" AND NOT _n STREQUAL "art")
      list(APPEND _ship --ship "${_d}")
      file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${_d}/*")
      list(APPEND _shipped ${_files})
    endif()
  endforeach()
  list(APPEND _ship --ship "${MAKEOVER_COOKED_DIR}")
  # Debian's python, which python3-fonttools is for.
  find_program(MAKEOVER_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  execute_process(COMMAND "${MAKEOVER_PYTHON3}" -c "import fontTools.subset" RESULT_VARIABLE _no_fonttools
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT MAKEOVER_PYTHON3 OR _no_fonttools)
    message(FATAL_ERROR "the web build cuts its fallback font with fontTools' subsetter: install python3-fonttools")
  endif()
  foreach(_font Quicksand-Medium.ttf Quicksand-Bold.ttf DejaVuSans.ttf)
    unset(_path CACHE)
    find_file(_path "${_font}" PATHS /usr/share/fonts PATH_SUFFIXES truetype/quicksand truetype/dejavu
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT _path)
      message(FATAL_ERROR "the web build ships the font ${_font}: install fonts-quicksand and fonts-dejavu-core")
    endif()
    if(_font STREQUAL "DejaVuSans.ttf")
      set(_cut "${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf")
      add_custom_command(OUTPUT "${_cut}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
        COMMAND "${MAKEOVER_PYTHON3}" -m fontTools.subset "${_path}" --output-file=${_cut} --layout-features=*
          --unicodes=U+0000-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+1F00-1FFF,U+2000-206F,U+20A0-20CF,U+2122,U+FFFD
        DEPENDS "${_path}" COMMENT "Cutting DejaVu Sans to Latin, Greek and Cyrillic" VERBATIM)
      list(APPEND _ship --ship-file "${_cut}=${_path}")
      list(APPEND _shipped "${_cut}")
    else()
      list(APPEND _ship --ship-file "${_path}=${_path}")
      list(APPEND _shipped "${_path}")
    endif()
    unset(_path CACHE)
  endforeach()
  add_dependencies(makeover_page cooked_art language_catalogs)

  # Which files each scene opens: the demo under node, traced.
  set(_trace "${CMAKE_BINARY_DIR}/web-files.trace")
  add_custom_command(OUTPUT "${_trace}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${CMAKE_BINARY_DIR}/web-trace"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/web-trace/xdg"
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MAKEOVER_FILE_TRACE=${_trace}
      XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/web-trace/xdg XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/web-trace/xdg
      XDG_DATA_HOME=${CMAKE_BINARY_DIR}/web-trace/xdg
      node "$<TARGET_FILE:makeover>" --demo "${CMAKE_BINARY_DIR}/web-trace/shots" > "${CMAKE_BINARY_DIR}/web-trace.log" 2>&1
    DEPENDS makeover cooked_art language_catalogs "${_web}/node.js" ${_shipped}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Tracing which files each scene opens (the demo under node)" VERBATIM)

  # The home-screen icons, cooked from the art kit at the sizes phones ask
  # for: the model's made-up face on the home scene's wall (a 640-pixel
  # square of the game's frame), edge to edge, so it also fills a round mask.
  set(_icons "")
  set(_icon_args "")
  foreach(_size 180 192 512)
    set(_icon "${CMAKE_BINARY_DIR}/icons/icon-${_size}.png")
    math(EXPR _scale "${_size} * 100000 / 640")
    add_custom_command(OUTPUT "${_icon}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons"
      COMMAND artcook sheet --index "${MAKEOVER_COOKED_DIR}/index.json" --out "${_icon}"
        --scale 0.${_scale} --view 220,160,640,640 --cols 1 --gap 0
        bg_HomeScene,body,hair_03,lips_02,brows_02,lashes_02,blush_02
      DEPENDS cooked_art artcook COMMENT "Cooking the ${_size} px home-screen icon" VERBATIM)
    list(APPEND _icons "${_icon}")
    list(APPEND _icon_args --icon "${_size}=${_icon}")
  endforeach()

  # The pictures go out cut to palettes where that keeps their quality.
  find_program(MAKEOVER_PNGQUANT pngquant NO_CMAKE_FIND_ROOT_PATH)
  if(NOT MAKEOVER_PNGQUANT)
    message(FATAL_ERROR "the web build lightens its pictures with pngquant: install pngquant")
  endif()

  set(_stamp "${CMAKE_BINARY_DIR}/web/index.html")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND node "${_web}/pack.mjs" --page "${CMAKE_BINARY_DIR}/page-link" --out "${CMAKE_BINARY_DIR}/web"
      --trace "${_trace}" --sw "${_web}/sw.js" --art "${MAKEOVER_COOKED_DIR}"
      --pngquant "${MAKEOVER_PNGQUANT}" --picture-cache "${CMAKE_BINARY_DIR}/web-pictures" --start-scenes SplashScene --front-scenes HomeScene ${_ship} ${_icon_args}
    DEPENDS makeover_page "${_trace}" ${_icons} ${_shipped} cooked_art language_catalogs "${_web}/pack.mjs" "${_web}/sw.js"
    COMMENT "Packing the web version into web/" VERBATIM)
  add_custom_target(makeover_web ALL DEPENDS "${_stamp}")

  add_subdirectory("${CMAKE_SOURCE_DIR}/tests/web" "${CMAKE_BINARY_DIR}/tests/web")
endfunction()
