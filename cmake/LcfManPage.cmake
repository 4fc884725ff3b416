# lcf_man_page(NAME): the manual page NAME.1.in of the calling directory, with
# the version filled in, compressed as Debian keeps manual pages and installed
# in section 1.
function(lcf_man_page name)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  configure_file(${name}.1.in ${page} @ONLY)
  # -n: no name or time stamp in the header, so the file is the same every build.
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nc ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Manual page ${name}(1)")
  add_custom_target(${name}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
