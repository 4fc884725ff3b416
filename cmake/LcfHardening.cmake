# The hardening Debian builds its own packages with (fortified libc calls, the
# stack protector, read-only relocations bound at start-up), read from
# dpkg-buildflags so that it follows the distribution. PIE is the compiler's
# default there, so dpkg-buildflags adds nothing for it and neither do we.
# Only the hardening is taken: optimisation and debugging stay the build
# type's, and none of these flags touches floating-point code generation.
find_program(LCF_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT LCF_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: the programs are built without hardening")
  return()
endif()

function(lcf_hardening_flags out kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${LCF_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|f(file|debug|macro)-prefix-map=.*)$")
  # glibc warns in every file that fortification needs an optimised build.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

lcf_hardening_flags(lcf_hardening_cppflags CPPFLAGS)
lcf_hardening_flags(lcf_hardening_cxxflags CXXFLAGS)
lcf_hardening_flags(lcf_hardening_ldflags LDFLAGS)
add_compile_options(${lcf_hardening_cppflags} ${lcf_hardening_cxxflags})
add_link_options(${lcf_hardening_ldflags})
string(JOIN " " lcf_hardening_all ${lcf_hardening_cppflags} ${lcf_hardening_cxxflags} ${lcf_hardening_ldflags})
message(STATUS "Hardening: ${lcf_hardening_all}")
