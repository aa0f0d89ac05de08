# libheif for the Windows maker, built by this build from Debian's source package of the version
# the native maker links, or another Debian revision of the same upstream version where the
# mirror lacks that one's source (scripts/fetch-debian-source.sh unpacks it into
# build/third-party/libheif). A static library that decodes HEVC with libde265 (cmake/Libde265.cmake)
# built in, as the native one does through its plugin; no other codec, no plugin loading, no
# tools. Defines the target heif_static; its build is stamped like libjpeg-turbo's.

include(Libde265)

set(LIBHEIF_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libheif" CACHE PATH
    "Unpacked libheif source for the Windows maker (scripts/fetch-library-sources.sh)")
unpacked_source_version(libheif "${LIBHEIF_SOURCE_DIR}" libheif_version)

set(libheif_build "${PROJECT_BINARY_DIR}/third-party/libheif")
set(libheif_include "${libheif_build}/include")
set(libheif_library "${libheif_build}/build/libheif/${CMAKE_STATIC_LIBRARY_PREFIX}heif${CMAKE_STATIC_LIBRARY_SUFFIX}")

cross_built_library_cmake_args("${libheif_build}" libheif_cmake_args)

# libde265 is handed over by its paths, which libheif's own search takes as found.
ExternalProject_Add(libheif_build
  SOURCE_DIR "${LIBHEIF_SOURCE_DIR}"
  PREFIX "${libheif_build}"
  BINARY_DIR "${libheif_build}/build"
  DEPENDS libde265_build
  CMAKE_ARGS
    ${libheif_cmake_args}
    -DBUILD_SHARED_LIBS=OFF
    -DENABLE_PLUGIN_LOADING=OFF
    -DWITH_EXAMPLES=OFF
    -DWITH_LIBDE265=ON
    -DWITH_LIBDE265_PLUGIN=OFF
    -DLIBDE265_INCLUDE_DIR=${libde265_include}
    -DLIBDE265_LIBRARY=${libde265_library}
    -DWITH_X265=OFF
    -DWITH_DAV1D=OFF
    -DWITH_AOM_DECODER=OFF
    -DWITH_AOM_ENCODER=OFF
    -DWITH_SvtEnc=OFF
    -DWITH_RAV1E=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target heif
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <SOURCE_DIR>/libheif/heif.h <BINARY_DIR>/libheif/heif_version.h "${libheif_include}/libheif"
  BUILD_BYPRODUCTS "${libheif_library}"
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON
)

file(MAKE_DIRECTORY "${libheif_include}/libheif")
add_library(heif_static STATIC IMPORTED GLOBAL)
# LIBHEIF_STATIC_BUILD: the header declares the functions for linking in, not from a DLL.
set_target_properties(heif_static PROPERTIES
  IMPORTED_LOCATION "${libheif_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libheif_include}"
  INTERFACE_COMPILE_DEFINITIONS LIBHEIF_STATIC_BUILD
  INTERFACE_LINK_LIBRARIES de265_static)
add_dependencies(heif_static libheif_build)
message(STATUS "libheif ${libheif_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBHEIF_SOURCE_DIR}")
