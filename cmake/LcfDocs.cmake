# /usr/share/doc/lcfilter: the copyright in Debian's machine-readable form, the
# changelog, and the documents the README points a user to, in the README's own
# folder layout so that its links hold in the installed copy too.
# The package's version has no Debian revision (it is built from this tree,
# not repackaged), so Debian's name for its one changelog is changelog.gz.
install(FILES share/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(lcf_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
# -n: no name or time stamp in the header, so the file is the same every build.
add_custom_command(OUTPUT ${lcf_changelog}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/share/doc/changelog > ${lcf_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/share/doc/changelog
  COMMENT "Changelog")
add_custom_target(lcf_changelog ALL DEPENDS ${lcf_changelog})
install(FILES ${lcf_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/checks.md docs/verification.md docs/rules.md docs/architecture.md docs/performance.md
              docs/scripting.md docs/optimal.md docs/languages.md docs/report-en.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/data)
install(FILES fuzz/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/fuzz)
