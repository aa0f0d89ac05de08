# libpng for the Windows maker, built by this build from Debian's source package of the version
# the native maker links, or another Debian revision of the same upstream version where the
# mirror lacks that one's source (scripts/fetch-debian-source.sh unpacks it into
# build/third-party/libpng); zlib is Debian's static library for mingw-w64 (libz-mingw-w64-dev).
# Defines the target png_static; its build is stamped like libjpeg-turbo's.

include(CrossBuiltLibrary)
include(ExternalProject)

set(LIBPNG_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libpng" CACHE PATH
    "Unpacked libpng source for the Windows maker (scripts/fetch-library-sources.sh)")
unpacked_source_version(libpng "${LIBPNG_SOURCE_DIR}" libpng_version)

# The import library libz.dll.a lies beside libz.a; the maker is one file, so the archive is named.
find_library(MINGW_ZLIB_ARCHIVE NAMES libz.a REQUIRED)
find_path(MINGW_ZLIB_INCLUDE_DIR zlib.h REQUIRED)

set(libpng_build "${PROJECT_BINARY_DIR}/third-party/libpng")
set(libpng_include "${libpng_build}/include")
set(libpng_library "${libpng_build}/build/${CMAKE_STATIC_LIBRARY_PREFIX}png16${CMAKE_STATIC_LIBRARY_SUFFIX}")

cross_built_library_cmake_args("${libpng_build}" libpng_cmake_args)

ExternalProject_Add(libpng_build
  SOURCE_DIR "${LIBPNG_SOURCE_DIR}"
  PREFIX "${libpng_build}"
  BINARY_DIR "${libpng_build}/build"
  CMAKE_ARGS
    ${libpng_cmake_args}
    -DPNG_SHARED=OFF
    -DPNG_STATIC=ON
    -DPNG_EXECUTABLES=OFF
    -DPNG_TESTS=OFF
    -DZLIB_LIBRARY=${MINGW_ZLIB_ARCHIVE}
    -DZLIB_INCLUDE_DIR=${MINGW_ZLIB_INCLUDE_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target png_static
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <SOURCE_DIR>/png.h <SOURCE_DIR>/pngconf.h <BINARY_DIR>/pnglibconf.h "${libpng_include}"
  BUILD_BYPRODUCTS "${libpng_library}"
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON
)

file(MAKE_DIRECTORY "${libpng_include}")
add_library(png_static STATIC IMPORTED GLOBAL)
set_target_properties(png_static PROPERTIES
  IMPORTED_LOCATION "${libpng_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libpng_include};${MINGW_ZLIB_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${MINGW_ZLIB_ARCHIVE}")
add_dependencies(png_static libpng_build)
message(STATUS "libpng ${libpng_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBPNG_SOURCE_DIR}")
