# Each layer is one static library built from every source file under its
# folder, so adding a class means adding its files and nothing else.
#
# The layering rule (LayerRules.cmake) holds by construction: the build
# checks every #include before it compiles anything (CheckLayerIncludes.cmake)
# and the configuration checks every link once all targets exist; either
# fails naming the file that breaks the rule.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
set(TOLVAREN_LAYER_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

function(tolvaren_layer name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(TARGET tolvaren_layer_includes)
    add_dependencies(${name} tolvaren_layer_includes)
  endif()
endfunction()

# The include check as a build step: rerun whenever a checked file changes,
# before any layer compiles. Call before the first tolvaren_layer.
function(tolvaren_check_layer_includes)
  file(GLOB_RECURSE _checked CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp
       ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.hpp
       ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.hpp
       ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.hpp)
  set(_stamp ${CMAKE_BINARY_DIR}/layer-includes.stamp)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${_stamp}
            -P ${TOLVAREN_LAYER_SCRIPTS}/CheckLayerIncludes.cmake
    DEPENDS ${_checked} ${TOLVAREN_LAYER_SCRIPTS}/CheckLayerIncludes.cmake
            ${TOLVAREN_LAYER_SCRIPTS}/LayerRules.cmake
    COMMENT "Checking that every #include points down the layers"
    VERBATIM)
  add_custom_target(tolvaren_layer_includes ALL DEPENDS ${_stamp})
endfunction()

# Every target of the directory and the directories below it.
function(_tolvaren_targets_under dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _tolvaren_targets_under(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# The link check: a layer's library links only layers below it, and only the
# platform's links the system libraries. Runs at the end of the top-level
# configuration, when every target exists.
function(tolvaren_check_layer_links)
  _tolvaren_targets_under(${CMAKE_SOURCE_DIR} _targets)
  set(_problems "")
  foreach(_target ${_targets})
    set(_own "")
    if(_target MATCHES "^tolvaren_(.+)$" AND CMAKE_MATCH_1 IN_LIST TOLVAREN_LAYERS)
      set(_own ${CMAKE_MATCH_1})
      list(FIND TOLVAREN_LAYERS ${_own} _own_index)
    endif()
    get_target_property(_direct ${_target} LINK_LIBRARIES)
    get_target_property(_interface ${_target} INTERFACE_LINK_LIBRARIES)
    set(_links "")
    foreach(_link ${_direct} ${_interface})
      # A static library's private links reach its users only to be linked.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
      if(_link AND NOT _link MATCHES "-NOTFOUND$")
        list(APPEND _links "${_link}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _links)
    get_target_property(_dir ${_target} SOURCE_DIR)
    file(RELATIVE_PATH _file ${CMAKE_SOURCE_DIR} ${_dir}/CMakeLists.txt)
    foreach(_link ${_links})
      if(_link MATCHES "${TOLVAREN_PLATFORM_ONLY_LIBRARIES}" AND NOT _own STREQUAL "platform")
        list(APPEND _problems "${_file}: ${_target} links ${_link}: only tolvaren_platform may link SDL, GL or AL")
      endif()
      if(_own AND _link MATCHES "^tolvaren_(.+)$" AND CMAKE_MATCH_1 IN_LIST TOLVAREN_LAYERS)
        list(FIND TOLVAREN_LAYERS ${CMAKE_MATCH_1} _link_index)
        if(_link_index GREATER _own_index)
          list(APPEND _problems "${_file}: ${_target} links ${_link}, a layer above ${_own}")
        endif()
      endif()
    endforeach()
  endforeach()
  tolvaren_layer_verdict(links "${_problems}")
endfunction()

tolvaren_check_layer_includes()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tolvaren_check_layer_links)
