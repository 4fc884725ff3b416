# pxlib, the Paradox library the catalogue tool writes tables with and the
# tests compare the reader against. Found once, through pkg-config, as the
# target lcf::pxlib that every directory of the build can link.
#
#   find_package(Pxlib REQUIRED)
#   target_link_libraries(foo PRIVATE lcf::pxlib)
#
# Sets Pxlib_FOUND and Pxlib_VERSION.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_PXLIB QUIET IMPORTED_TARGET GLOBAL pxlib)
endif()
set(Pxlib_VERSION ${PC_PXLIB_VERSION})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Pxlib
  REQUIRED_VARS PC_PXLIB_FOUND
  VERSION_VAR Pxlib_VERSION
  REASON_FAILURE_MESSAGE "install pxlib-dev (scripts/setup.sh run)")

if(Pxlib_FOUND AND NOT TARGET lcf::pxlib)
  add_library(lcf::pxlib ALIAS PkgConfig::PC_PXLIB)
endif()
