# The layer rule of the source tree (README, "Layout"): a folder of src/
# includes only folders of its own level or below, two folders never include
# each other, and no module links a module above it or one that links it back.
# SDL, Box2D and SQLite are included only inside src/platform/.
#
#   cmake -DSRC=<repo>/src -P check_layers.cmake
#
# Prints every breach with its file and line and fails when there is one.

cmake_minimum_required(VERSION 3.25)

# Level of each folder of src/, lowest first. A new folder gets its line here.
set(_levels
  platform 0
  base 1
  catalog 2 ranking 2 ads 2
  shell 3
  unlock 4 album 4
  makeup 5 wardrobe 5 contest 5 photo 5 effects 5
  looks 6
  scenes 7
  app 8)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "check_layers: pass -DSRC=<the source tree's src folder>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(_known "")
list(LENGTH _levels _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _levels ${_i} _name)
  list(GET _levels ${_j} _level)
  set(_level_${_name} ${_level})
  list(APPEND _known ${_name})
endforeach()

set(_breaches "")
macro(_breach text)
  list(APPEND _breaches "${text}")
endmacro()

# --- Includes ----------------------------------------------------------------
file(GLOB _folders LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
if(NOT _folders)
  message(FATAL_ERROR "check_layers: no folders in ${SRC}")
endif()
set(_edges "")
set(_checked 0)
foreach(_f IN LISTS _folders)
  if(NOT IS_DIRECTORY "${SRC}/${_f}")
    continue()
  endif()
  if(NOT DEFINED _level_${_f})
    _breach("src/${_f}/: a folder without a level (add it to the list in tests/tools/check_layers.cmake and to the README's layout rule)")
    continue()
  endif()
  file(GLOB_RECURSE _files "${SRC}/${_f}/*.h" "${SRC}/${_f}/*.cpp" "${SRC}/${_f}/*.hpp")
  foreach(_file IN LISTS _files)
    math(EXPR _checked "${_checked} + 1")
    file(RELATIVE_PATH _rel "${SRC}/.." "${_file}")
    file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
        set(_to "${CMAKE_MATCH_1}")
        if(NOT DEFINED _level_${_to} OR _to STREQUAL _f)
          continue()
        endif()
        if(_level_${_to} GREATER _level_${_f})
          _breach("${_rel}: ${_line} (${_f} is below ${_to})")
        else()
          list(APPEND _edges "${_f}>${_to}")
        endif()
      elseif(NOT _f STREQUAL "platform" AND _line MATCHES "#[ \t]*include[ \t]*[<\"](SDL|box2d/|sqlite3)")
        _breach("${_rel}: ${_line} (SDL, Box2D and SQLite belong to src/platform/)")
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _edges)
foreach(_e IN LISTS _edges)
  string(REPLACE ">" ";" _pair "${_e}")
  list(GET _pair 0 _a)
  list(GET _pair 1 _b)
  if("${_b}>${_a}" IN_LIST _edges AND _a STRLESS _b)
    _breach("src/${_a}/ and src/${_b}/ include each other")
  endif()
endforeach()

# --- Module links ------------------------------------------------------------
# Module names: game_<folder>, platform_<module>, makeover_app (app).
function(_folder_of module out)
  if(module MATCHES "^game_(.+)$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(module MATCHES "^platform_")
    set(${out} platform PARENT_SCOPE)
  elseif(module STREQUAL "makeover_app")
    set(${out} app PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE _lists "${SRC}/CMakeLists.txt")
set(_links "")
foreach(_list IN LISTS _lists)
  file(READ "${_list}" _text)
  string(REGEX REPLACE "#[^\n]*" "" _text "${_text}")
  string(REGEX MATCHALL "(makeover_module|target_link_libraries)[ \t]*\\([^)]*\\)" _calls "${_text}")
  foreach(_call IN LISTS _calls)
    string(REGEX REPLACE "^[a-z_]+[ \t]*\\(" "" _args "${_call}")
    string(REGEX REPLACE "\\)$" "" _args "${_args}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" _args "${_args}")
    list(FILTER _args EXCLUDE REGEX "^$")
    list(POP_FRONT _args _from)
    foreach(_to IN LISTS _args)
      if(_to MATCHES "^(game_|platform_|makeover_app$)")
        list(APPEND _links "${_from}>${_to}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _links)
foreach(_l IN LISTS _links)
  string(REPLACE ">" ";" _pair "${_l}")
  list(GET _pair 0 _a)
  list(GET _pair 1 _b)
  if("${_b}>${_a}" IN_LIST _links AND _a STRLESS _b)
    _breach("modules ${_a} and ${_b} link each other")
  endif()
  _folder_of(${_a} _fa)
  _folder_of(${_b} _fb)
  if(_fa AND _fb AND DEFINED _level_${_fa} AND DEFINED _level_${_fb} AND _level_${_fb} GREATER _level_${_fa})
    _breach("module ${_a} links ${_b}, a module above it")
  endif()
endforeach()

list(LENGTH _breaches _count)
if(_count GREATER 0)
  foreach(_b IN LISTS _breaches)
    message("layer rule: ${_b}")
  endforeach()
  message(FATAL_ERROR "${_count} breach(es) of the layer rule")
endif()
message(STATUS "layer rule kept (${_checked} files)")
