# The warnings the project's own code is held to. The top CMakeLists.txt links
# them into every target it builds (link_libraries), all of them our own; they
# never reach code we do not own, as GoogleTest, benchmark, Qt and the other
# packages come in as imported targets with system headers. CI turns them into
# errors; an ordinary build only reports them, so that a newer compiler's new
# warning does not stop a user's build.
option(LCF_WERROR "Treat the project's compiler warnings as errors" OFF)

add_library(lcf_warnings INTERFACE)
add_library(lcf::warnings ALIAS lcf_warnings)
target_compile_options(lcf_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion)
# clang's -Wconversion also takes in the sign conversions, which gcc keeps
# apart; both compilers (clang builds the fuzz targets) hold the same set.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(lcf_warnings INTERFACE -Wno-sign-conversion)
endif()
if(LCF_WERROR)
  target_compile_options(lcf_warnings INTERFACE -Werror)
endif()
