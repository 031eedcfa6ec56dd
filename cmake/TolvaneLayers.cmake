# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/, kept in one list, TOLVANE_LAYERS (src/CMakeLists.txt):
# one entry "FOLDER: USES..." per folder, naming the folders its code may use.
# The list is the graph's only statement; from it come
#   - what each folder's library links (tolvane_library) and what the
#     programs link (tolvane_layer_uses),
#   - the table tests/layers_test.cpp checks every #include against
#     (tolvane_write_layers_table),
#   - a link check per library (tolvane_link_check): the library linked
#     whole into a small program with -Wl,--no-undefined, against only the
#     libraries it may use and its own external libraries, so that a call
#     across a forbidden edge fails the build even where an #include
#     slipped past the test.
# External libraries (Qt, GMime, libarchive) are linked by the folder that
# uses them, with target_link_libraries on its own library; the link check
# links whatever a library links that is not one of ours.

# Sets `out` to the folders `folder` may use; a folder missing from the list
# stops the configure step.
function(tolvane_layer_uses folder out)
  foreach(entry IN LISTS TOLVANE_LAYERS)
    if(entry MATCHES "^([a-z_]+):(.*)$" AND CMAKE_MATCH_1 STREQUAL folder)
      separate_arguments(uses UNIX_COMMAND "${CMAKE_MATCH_2}")
      set(${out} ${uses} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder} is not in TOLVANE_LAYERS (src/CMakeLists.txt); give it its place there")
endfunction()

# tolvane_library(FOLDER SOURCES...)
# The static library tolvane_FOLDER of src/FOLDER, linking the libraries of
# the folders it may use, with its link check.
function(tolvane_library folder)
  add_library(tolvane_${folder} STATIC ${ARGN})
  tolvane_warnings(tolvane_${folder})
  tolvane_layer_uses(${folder} uses)
  list(TRANSFORM uses PREPEND tolvane_)
  target_link_libraries(tolvane_${folder} PUBLIC ${uses})
  tolvane_link_check(${folder})
endfunction()

# tolvane_link_check(FOLDER)
# Builds tolvane_FOLDER_link_check: every object of tolvane_FOLDER
# (--whole-archive) with the library's own external libraries, and the
# libraries of the folders it may use (with theirs). Only the list's edges
# of this library count: one added by hand with target_link_libraries is
# left out here, so its calls fail to link. It is made in the folder's
# directory, where the imported targets found there are seen.
function(tolvane_link_check folder)
  set(library tolvane_${folder})
  set(check ${library}_link_check)
  tolvane_layer_uses(${folder} uses)
  list(TRANSFORM uses PREPEND tolvane_)
  add_executable(${check} "${PROJECT_SOURCE_DIR}/cmake/link_check_main.cpp")
  target_link_libraries(${check} PRIVATE
    -Wl,--no-undefined
    -Wl,--whole-archive "$<TARGET_FILE:${library}>" -Wl,--no-whole-archive
    "$<FILTER:$<TARGET_PROPERTY:${library},LINK_LIBRARIES>,EXCLUDE,^tolvane_>"
    ${uses})
  set_target_properties(${check} PROPERTIES
    LINK_DEPENDS "$<TARGET_FILE:${library}>"
    RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/link_checks")
  add_dependencies(${check} ${library})
endfunction()

# Writes the table of the layers test to `path`: one initializer row
# {"FOLDER", {"FOLDER", "USE", ...}} per folder, the folder itself first.
# The list must be closed: a folder may use what the folders it uses may
# use, so that linking a library never brings in one beyond its edges.
function(tolvane_write_layers_table path)
  set(rows "")
  foreach(entry IN LISTS TOLVANE_LAYERS)
    if(NOT entry MATCHES "^([a-z_]+):(.*)$")
      message(FATAL_ERROR "TOLVANE_LAYERS: \"${entry}\" is not \"FOLDER: USES...\"")
    endif()
    set(folder ${CMAKE_MATCH_1})
    separate_arguments(uses UNIX_COMMAND "${CMAKE_MATCH_2}")
    foreach(use IN LISTS uses)
      tolvane_layer_uses(${use} below)
      foreach(deeper IN LISTS below)
        if(NOT deeper IN_LIST uses)
          message(FATAL_ERROR "TOLVANE_LAYERS: ${folder} uses ${use}, which uses ${deeper}; list ${deeper} for ${folder} too")
        endif()
      endforeach()
    endforeach()
    string(APPEND rows "    {\"${folder}\", {\"${folder}\"")
    foreach(use IN LISTS uses)
      string(APPEND rows ", \"${use}\"")
    endforeach()
    string(APPEND rows "}},\n")
  endforeach()
  file(GENERATE OUTPUT "${path}" CONTENT
    "// Generated from TOLVANE_LAYERS in src/CMakeLists.txt: each folder and what it may include.\n${rows}")
endfunction()
