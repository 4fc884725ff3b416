# The Debian package: `cpack -G DEB` in the build folder makes
# lcfilter_<version>_<arch>.deb of what `cmake --install` installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lcfilter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "lcfilter developers")
# The project's own list, as in the copyright file and the changelog.
set(CPACK_PACKAGE_CONTACT "lcfilter developers <lcfilter-dev@lists.lcfilter.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LC smoothing filter design from catalogue parts")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs carry no debugging information; the build folder keeps it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/lcfilter/lcfilter)
# Below the summary line; CPack indents each line and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Designs the LC smoothing filter between a rectifier and its load: equal
chokes in series and a bank of equal capacitors in parallel. From the supply
(a mains rectifier or a 5-100 kHz converter), the load, the permitted ripple
and the permitted choke overheating it picks real parts from its catalogues
of steel cores, ferrite rings, winding wire and capacitors, finds the lightest
filter and writes a report in Russian or English.

The package holds the desktop program lcfilter, the command-line calculator
lcfilter-calc and the catalogue tool lcfilter-catalog, with the shipped
catalogues.")
# The libraries' packages, read off the programs by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --verify and the results window's simulation buttons run ngspice; the rest
# works without it, so it is recommended rather than required.
# ngspice verifies a design; Qt's own translations speak the dialogs' language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ngspice, qt6-translations-l10n")

include(CPack)
