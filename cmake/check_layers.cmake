# Run by the build (cmake -P) after any source of a library changed: every quoted include of a
# library's sources must name a folder of the library itself or of a library it links, directly
# or through its dependencies. A library that reaches a folder it does not link fails the build,
# so the link graph in the CMakeLists stays the real one.
#
# Input: CS_LAYERS_FILE, written at configure time by cs_add_layer_check(), which sets CS_LIBS and
# for each library L: CS_FOLDER_L (below src/) and CS_REACH_L (the libraries it links, itself
# included, transitively).

cmake_minimum_required(VERSION 3.25)
include(${CS_LAYERS_FILE})

set(failures "")
foreach(lib IN LISTS CS_LIBS)
  file(GLOB files ${CS_SRC}/${CS_FOLDER_${lib}}/*.cpp ${CS_SRC}/${CS_FOLDER_${lib}}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" path "${line}")
      # The library whose folder is the longest prefix of the include's path owns the header.
      set(owner "")
      set(ownerLength 0)
      foreach(other IN LISTS CS_LIBS)
        set(folder ${CS_FOLDER_${other}})
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER ownerLength)
          set(owner ${other})
          set(ownerLength ${length})
        endif()
      endforeach()
      if(owner AND NOT owner IN_LIST CS_REACH_${lib})
        file(RELATIVE_PATH shown ${CS_SRC} ${file})
        string(APPEND failures "  ${shown}: includes \"${path}\" of ${owner}, which ${lib} does not link\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Two libraries that reach each other have no order: neither is below the other, and an include
# either way passes the check above. The graph must stay a ladder.
foreach(lib IN LISTS CS_LIBS)
  foreach(other IN LISTS CS_REACH_${lib})
    if(NOT other STREQUAL lib AND lib IN_LIST CS_REACH_${other} AND lib STRLESS other)
      string(APPEND failures "  ${lib} and ${other} link each other\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layer check failed: a library includes a folder it does not link, or two "
                      "libraries link each other.\n${failures}"
                      "Link the library in the folder's CMakeLists (if the layers allow it) or "
                      "move the code.")
endif()
file(WRITE ${CS_STAMP} "ok\n")
