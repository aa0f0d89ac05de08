# libde265, the HEVC decoder libheif decodes HEIC photos with, for the Windows maker: built by
# this build from Debian's source package of the version the native maker's libheif uses, or
# another Debian revision of the same upstream version where the mirror lacks that one's source
# (scripts/fetch-debian-source.sh unpacks it into build/third-party/libde265). A static library
# of the decoder alone (no tools, no encoder), with its SSE code, which it picks at run time.
# Defines the target de265_static; its build is stamped like libjpeg-turbo's.

include(CrossBuiltLibrary)
include(ExternalProject)

set(LIBDE265_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libde265" CACHE PATH
    "Unpacked libde265 source for the Windows maker (scripts/fetch-library-sources.sh)")
unpacked_source_version(libde265 "${LIBDE265_SOURCE_DIR}" libde265_version)

set(libde265_build "${PROJECT_BINARY_DIR}/third-party/libde265")
set(libde265_include "${libde265_build}/include")
set(libde265_library "${libde265_build}/build/libde265/${CMAKE_STATIC_LIBRARY_PREFIX}de265${CMAKE_STATIC_LIBRARY_SUFFIX}")

cross_built_library_cmake_args("${libde265_build}" libde265_cmake_args)

# The public header and the version header the configure writes, as <libde265/de265.h>.
ExternalProject_Add(libde265_build
  SOURCE_DIR "${LIBDE265_SOURCE_DIR}"
  PREFIX "${libde265_build}"
  BINARY_DIR "${libde265_build}/build"
  CMAKE_ARGS
    ${libde265_cmake_args}
    -DBUILD_SHARED_LIBS=OFF
    -DENABLE_SDL=OFF
    -DENABLE_DECODER=OFF
    -DENABLE_ENCODER=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target de265
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <SOURCE_DIR>/libde265/de265.h <BINARY_DIR>/libde265/de265-version.h
    "${libde265_include}/libde265"
  BUILD_BYPRODUCTS "${libde265_library}"
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON
)

file(MAKE_DIRECTORY "${libde265_include}/libde265")
add_library(de265_static STATIC IMPORTED GLOBAL)
set_target_properties(de265_static PROPERTIES
  IMPORTED_LOCATION "${libde265_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libde265_include}")
add_dependencies(de265_static libde265_build)
message(STATUS "libde265 ${libde265_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBDE265_SOURCE_DIR}")
