# One static library per layer, each linking only the layers below it:
#
#   txq_platform -> txq_common -> txq_config -> txq_formats -> txq_editor -> txq_tools
#
# and txq_cfgprog (the configuration program) on txq_config alone. The first
# folder of a file's path is its layer (editor/ holds one folder per
# subsystem, cli/ the command-line tools, apps/ the two main files);
# tests/include_rules_test.py checks the includes against the same order,
# so that an include reaching up is a test failure.

# The layer of a source file by its first folder.
function(txq_folder_layer rel out)
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(top STREQUAL "cli")
    set(layer tools)
  else()
    set(layer ${top})
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE TXQ_ALL_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/common/*.cpp
  ${CMAKE_SOURCE_DIR}/config/*.cpp ${CMAKE_SOURCE_DIR}/formats/*.cpp
  ${CMAKE_SOURCE_DIR}/editor/*.cpp ${CMAKE_SOURCE_DIR}/cli/*.cpp
  ${CMAKE_SOURCE_DIR}/cfgprog/*.cpp)
foreach(layer platform common config formats editor tools cfgprog)
  set(TXQ_SOURCES_${layer})
endforeach()
foreach(rel ${TXQ_ALL_SOURCES})
  txq_folder_layer(${rel} layer)
  list(APPEND TXQ_SOURCES_${layer} ${CMAKE_SOURCE_DIR}/${rel})
endforeach()

add_library(txq_platform STATIC ${TXQ_SOURCES_platform})
target_include_directories(txq_platform PUBLIC ${CMAKE_SOURCE_DIR})
# SDL2 is loaded at run time by the speaker when the first tone plays; only
# its headers are needed to build.
target_include_directories(txq_platform SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_link_libraries(txq_platform PUBLIC Threads::Threads ${CMAKE_DL_LIBS})

add_library(txq_common STATIC ${TXQ_SOURCES_common})
target_link_libraries(txq_common PUBLIC txq_platform)

add_library(txq_config STATIC ${TXQ_SOURCES_config})
target_link_libraries(txq_config PUBLIC txq_common)

add_library(txq_formats STATIC ${TXQ_SOURCES_formats})
target_link_libraries(txq_formats PUBLIC txq_config PkgConfig::TXQ_PNG GIF::GIF)

add_library(txq_editor STATIC ${TXQ_SOURCES_editor})
target_link_libraries(txq_editor PUBLIC txq_formats)

add_library(txq_tools STATIC ${TXQ_SOURCES_tools})
target_link_libraries(txq_tools PUBLIC txq_editor)

# The configuration program's own subsystem: nothing of the editor.
if(TXQ_SOURCES_cfgprog)
  add_library(txq_cfgprog STATIC ${TXQ_SOURCES_cfgprog})
  target_link_libraries(txq_cfgprog PUBLIC txq_config)
endif()

# Everything, for the tests and benchmarks that reach into any layer.
add_library(txqlib INTERFACE)
target_link_libraries(txqlib INTERFACE txq_tools)
if(TARGET txq_cfgprog)
  target_link_libraries(txqlib INTERFACE txq_cfgprog)
endif()
