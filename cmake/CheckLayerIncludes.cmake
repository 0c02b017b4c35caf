# Fails, naming every offending file and line, when an #include points up the
# layers or reaches a system library that only the platform may use (the rule
# is in LayerRules.cmake). Run as a script:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckLayerIncludes.cmake
# SOURCE_DIR holds src/, and optionally tests/, bench/ and tools/. STAMP is
# touched when the tree passes, so the build reruns the check only after a
# source changed.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayerIncludes.cmake needs -DSOURCE_DIR=<tree>")
endif()
set(_include_line "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")

# The layer of an included path: its first folder when that names a layer
# (src/ is on every include path), else, for a quoted include, where it lands
# relative to the including file.
function(_layer_of_include out path quote file)
  string(REGEX MATCH "^[^/]+" _first "${path}")
  if(_first IN_LIST TOLVAREN_LAYERS)
    set(${out} ${_first} PARENT_SCOPE)
    return()
  endif()
  set(${out} "" PARENT_SCOPE)
  if(quote STREQUAL "\"")
    get_filename_component(_dir "${file}" DIRECTORY)
    get_filename_component(_target "${_dir}/${path}" ABSOLUTE)
    file(RELATIVE_PATH _target "${SOURCE_DIR}" "${_target}")
    if(_target MATCHES "^src/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST TOLVAREN_LAYERS)
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The file's lines as a list, one element per line (empty ones too). List
# separators and escapes in the text are masked first; the include paths
# this check reads contain none of them.
function(_lines_of file out)
  file(READ "${file}" _content)
  string(REPLACE "\\" "/" _content "${_content}")
  string(REPLACE ";" "," _content "${_content}")
  string(REPLACE "[" "(" _content "${_content}")
  string(REPLACE "]" ")" _content "${_content}")
  string(REPLACE "\n" ";" _content "${_content}")
  set(${out} "${_content}" PARENT_SCOPE)
endfunction()

set(_problems "")
file(GLOB_RECURSE _files LIST_DIRECTORIES false
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.hpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.hpp"
     "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.hpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.hpp")
list(SORT _files)
foreach(_file ${_files})
  file(RELATIVE_PATH _name "${SOURCE_DIR}" "${_file}")
  set(_own "")
  set(_allowed "")
  if(_name MATCHES "^src/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST TOLVAREN_LAYERS)
    set(_own ${CMAKE_MATCH_1})
    list(FIND TOLVAREN_LAYERS ${_own} _own_index)
    list(SUBLIST TOLVAREN_LAYERS 0 ${_own_index} _allowed)
    list(APPEND _allowed ${_own})
  endif()
  _lines_of("${_file}" _all)
  set(_number 0)
  foreach(_line IN LISTS _all)
    math(EXPR _number "${_number} + 1")
    if(NOT _line MATCHES "${_include_line}")
      continue()
    endif()
    set(_quote "${CMAKE_MATCH_1}")
    set(_path "${CMAKE_MATCH_2}")
    if(_quote STREQUAL "<")
      set(_shown "<${_path}>")
    else()
      set(_shown "\"${_path}\"")
    endif()
    if(_path MATCHES "${TOLVAREN_PLATFORM_ONLY_HEADERS}" AND NOT _own STREQUAL "platform")
      list(APPEND _problems
           "${_name}:${_number}: includes ${_shown}: only src/platform may include SDL, GL or AL headers")
    endif()
    if(_own)
      _layer_of_include(_layer "${_path}" "${_quote}" "${_file}")
      if(_layer AND NOT _layer IN_LIST _allowed)
        string(REPLACE ";" ", " _may "${_allowed}")
        list(APPEND _problems
             "${_name}:${_number}: includes ${_shown} of the ${_layer} layer: the ${_own} layer may use only ${_may}")
      endif()
    endif()
  endforeach()
endforeach()

tolvaren_layer_verdict(includes "${_problems}")
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
