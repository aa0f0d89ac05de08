# What the libraries this build makes for the Windows programs from unpacked Debian source have in
# common: the check that the source is there, its version, and the arguments every one of them is
# configured with.

# Sets <out_var> to the Debian version of the source unpacked in <source_dir>, or stops the
# configure with what to run when the source is missing.
function(unpacked_source_version name source_dir out_var)
  if(NOT EXISTS "${source_dir}/.debian-version")
    message(FATAL_ERROR "The ${name} source is missing from ${source_dir}. "
                        "Run scripts/install-deps.sh (or scripts/fetch-library-sources.sh) first.")
  endif()
  file(READ "${source_dir}/.debian-version" version)
  string(STRIP "${version}" version)
  set(${out_var} "${version}" PARENT_SCOPE)
endfunction()

# The library's own code may be entered from a Windows callback too; 32-bit Windows aligns
# the stack to 4 bytes only there (see ProjectOptions.cmake).
set(cross_built_library_c_flags "")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(cross_built_library_c_flags "-mincoming-stack-boundary=2")
endif()

# Sets <out_var> to the CMAKE_ARGS every such library starts with: this build's toolchain,
# compiler launchers and C and C++ flags, a release build.
function(cross_built_library_cmake_args build_dir out_var)
  set(${out_var}
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release
      # Never installed, but the packaging scripts of some need an absolute prefix on this host.
      -DCMAKE_INSTALL_PREFIX=${build_dir}/unused-install
      -DCMAKE_C_FLAGS=${cross_built_library_c_flags}
      -DCMAKE_CXX_FLAGS=${cross_built_library_c_flags}
      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      PARENT_SCOPE)
endfunction()
