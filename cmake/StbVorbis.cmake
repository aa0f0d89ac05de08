# The Ogg Vorbis decoder every build plays and checks the carried songs with: stb_vorbis, one C
# file in the public domain (or MIT, as its user chooses), from Debian's source package libstb of
# the version installed for the native build (scripts/fetch-debian-source.sh unpacks it into
# build/third-party/libstb). Built by this build for every target, native ones included, so that
# every program decodes the same samples and the fuzz and sanitizer builds instrument it.
# Defines the target stb_vorbis.

include(CrossBuiltLibrary)

set(LIBSTB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libstb" CACHE PATH
    "Unpacked libstb source (scripts/fetch-debian-source.sh libstb-dev libstb)")
unpacked_source_version(libstb "${LIBSTB_SOURCE_DIR}" libstb_version)

# The songs are read from memory, whole: no stdio, no push interface.
add_library(stb_vorbis STATIC "${LIBSTB_SOURCE_DIR}/stb_vorbis.c")
target_compile_definitions(stb_vorbis PUBLIC STB_VORBIS_NO_STDIO STB_VORBIS_NO_PUSHDATA_API)
# The library's own code is left as its authors wrote it: no warnings of this project's.
target_compile_options(stb_vorbis PRIVATE -w ${cross_built_library_c_flags})
target_include_directories(stb_vorbis SYSTEM INTERFACE "${LIBSTB_SOURCE_DIR}")
message(STATUS "stb_vorbis ${libstb_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBSTB_SOURCE_DIR}")
