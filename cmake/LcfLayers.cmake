# Each layer of the program is one library whose headers are included as
# "<layer>/<path>". Its include folder holds that layer alone, a link to its
# source folder, so that a file sees the headers of the layers its target links
# and no others: an include of a layer above fails to compile.
#   lcf_layer(TARGET PREFIX FOLDER)   e.g. lcf_layer(lcf_engine engine src/engine)
function(lcf_layer target prefix folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${prefix})
  file(MAKE_DIRECTORY ${root})
  if(IS_SYMLINK ${root}/${prefix})
    file(REMOVE ${root}/${prefix})
  endif()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  # The layers under the plots go into the library --plot loads as well as into
  # the programs. Nothing outside a program replaces its functions, so they
  # are compiled as a program's are (inlined, called directly).
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  add_library(lcf::${prefix} ALIAS ${target})
endfunction()
