# Each library sees the source tree only through its own include root, which holds links to the
# folders (or single headers) it owns; the roots of the libraries it links come with them. An
# include of "area/x.h" therefore compiles only in a library that owns `area` or links one that
# does, and a file that reaches up to a layer above its own fails to build.
#
# qx_layer(target path...): paths relative to the source tree, folders or files.
function(qx_layer target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${path})
      message(FATAL_ERROR "qx_layer(${target}): no ${path} in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${path})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
