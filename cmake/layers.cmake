# One static library per layer, each linking only the layers below it:
#
#   txq_platform -> txq_common -> txq_config -> txq_formats -> txq_editor -> txq_tools
#
# and txq_cfgprog (the configuration program) on txq_config alone. A file's
# layer comes from its folder, or from cmake/layers.txt where the folder does
# not tell it; tests/include_rules_test.py checks the includes against the
# same table, so that an include reaching up is a test failure.

file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt TXQ_LAYER_LINES REGEX "^[a-z]")
set(TXQ_LAYER_EXCEPTIONS)
foreach(line ${TXQ_LAYER_LINES})
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(GET words 0 stem)
  list(GET words 1 layer)
  list(APPEND TXQ_LAYER_EXCEPTIONS ${stem})
  set(TXQ_LAYER_OF_${stem} ${layer})
endforeach()

# The layer of a source file by its folder.
function(txq_folder_layer rel out)
  if(rel MATCHES "^platform/")
    set(layer platform)
  elseif(rel MATCHES "^core/common/")
    set(layer common)
  elseif(rel MATCHES "^config/")
    set(layer config)
  elseif(rel MATCHES "^cfgprog/")
    set(layer cfgprog)
  elseif(rel MATCHES "^formats/")
    set(layer formats)
  elseif(rel MATCHES "^apps/")
    set(layer apps)
  else()
    set(layer editor)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE TXQ_ALL_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/config/*.cpp ${CMAKE_SOURCE_DIR}/formats/*.cpp
  ${CMAKE_SOURCE_DIR}/animation/*.cpp ${CMAKE_SOURCE_DIR}/blocks/*.cpp
  ${CMAKE_SOURCE_DIR}/fonts/*.cpp ${CMAKE_SOURCE_DIR}/music/*.cpp
  ${CMAKE_SOURCE_DIR}/extras/*.cpp ${CMAKE_SOURCE_DIR}/cfgprog/*.cpp
  ${CMAKE_SOURCE_DIR}/apps/*.cpp)
foreach(layer platform common config formats editor tools cfgprog apps)
  set(TXQ_SOURCES_${layer})
endforeach()
foreach(rel ${TXQ_ALL_SOURCES})
  string(REGEX REPLACE "\\.cpp$" "" stem ${rel})
  if(stem IN_LIST TXQ_LAYER_EXCEPTIONS)
    set(layer ${TXQ_LAYER_OF_${stem}})
  else()
    txq_folder_layer(${rel} layer)
  endif()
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
