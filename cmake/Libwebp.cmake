# libwebp's decoder for the Windows maker, built by this build from Debian's source package of
# the version the native maker links, or another Debian revision of the same upstream version
# where the mirror lacks that one's source (scripts/fetch-debian-source.sh unpacks it into
# build/third-party/libwebp). The decoding library alone (libwebpdecoder: the same decoder as
# the whole libwebp, without the encoder), with its SSE2 and SSE4.1 code, which it picks at run
# time. Defines the target webp_static; its build is stamped like libjpeg-turbo's.

include(CrossBuiltLibrary)
include(ExternalProject)

set(LIBWEBP_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libwebp" CACHE PATH
    "Unpacked libwebp source for the Windows maker (scripts/fetch-library-sources.sh)")
unpacked_source_version(libwebp "${LIBWEBP_SOURCE_DIR}" libwebp_version)

set(libwebp_build "${PROJECT_BINARY_DIR}/third-party/libwebp")
set(libwebp_include "${libwebp_build}/include")
set(libwebp_library "${libwebp_build}/build/${CMAKE_STATIC_LIBRARY_PREFIX}webpdecoder${CMAKE_STATIC_LIBRARY_SUFFIX}")

cross_built_library_cmake_args("${libwebp_build}" libwebp_cmake_args)

ExternalProject_Add(libwebp_build
  SOURCE_DIR "${LIBWEBP_SOURCE_DIR}"
  PREFIX "${libwebp_build}"
  BINARY_DIR "${libwebp_build}/build"
  CMAKE_ARGS
    ${libwebp_cmake_args}
    -DBUILD_SHARED_LIBS=OFF
    -DWEBP_BUILD_ANIM_UTILS=OFF
    -DWEBP_BUILD_CWEBP=OFF
    -DWEBP_BUILD_DWEBP=OFF
    -DWEBP_BUILD_GIF2WEBP=OFF
    -DWEBP_BUILD_IMG2WEBP=OFF
    -DWEBP_BUILD_VWEBP=OFF
    -DWEBP_BUILD_WEBPINFO=OFF
    -DWEBP_BUILD_LIBWEBPMUX=OFF
    -DWEBP_BUILD_WEBPMUX=OFF
    -DWEBP_BUILD_EXTRAS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target webpdecoder
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <SOURCE_DIR>/src/webp/decode.h <SOURCE_DIR>/src/webp/types.h "${libwebp_include}/webp"
  BUILD_BYPRODUCTS "${libwebp_library}"
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON
)

file(MAKE_DIRECTORY "${libwebp_include}/webp")
add_library(webp_static STATIC IMPORTED GLOBAL)
set_target_properties(webp_static PROPERTIES
  IMPORTED_LOCATION "${libwebp_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libwebp_include}")
add_dependencies(webp_static libwebp_build)
message(STATUS "libwebp ${libwebp_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBWEBP_SOURCE_DIR}")
