# libjpeg-turbo for the Windows programs, built by this build from Debian's source package of the
# version the native build links (scripts/fetch-library-sources.sh unpacks it into
# build/third-party/libjpeg-turbo), so that every build decodes the same pixels. A static
# library with its vector code (nasm), which picks the instruction set at run time and runs on
# processors without SSE2. Defines the targets jpeg_turbo (the library) and turbojpeg (its
# TurboJPEG API, for the maker's lossless turn); the build is stamped, so rebuilds and
# reconfigures leave it alone until the source changes.

include(CrossBuiltLibrary)
include(ExternalProject)

set(LIBJPEG_TURBO_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libjpeg-turbo" CACHE PATH
    "Unpacked libjpeg-turbo source for the Windows programs (scripts/fetch-library-sources.sh)")
unpacked_source_version(libjpeg-turbo "${LIBJPEG_TURBO_SOURCE_DIR}" libjpeg_turbo_version)

find_program(NASM_EXECUTABLE nasm REQUIRED)

set(libjpeg_turbo_build "${PROJECT_BINARY_DIR}/third-party/libjpeg-turbo")
set(libjpeg_turbo_include "${libjpeg_turbo_build}/include")
set(libjpeg_turbo_library "${libjpeg_turbo_build}/build/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX}")
set(turbojpeg_library "${libjpeg_turbo_build}/build/${CMAKE_STATIC_LIBRARY_PREFIX}turbojpeg${CMAKE_STATIC_LIBRARY_SUFFIX}")

cross_built_library_cmake_args("${libjpeg_turbo_build}" libjpeg_turbo_cmake_args)

# Only the two static libraries are built (not the command-line programs); the install step
# copies the five public headers next to nothing else.
ExternalProject_Add(libjpeg_turbo_build
  SOURCE_DIR "${LIBJPEG_TURBO_SOURCE_DIR}"
  PREFIX "${libjpeg_turbo_build}"
  BINARY_DIR "${libjpeg_turbo_build}/build"
  CMAKE_ARGS
    ${libjpeg_turbo_cmake_args}
    -DCMAKE_ASM_NASM_COMPILER=${NASM_EXECUTABLE}
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=ON
    -DWITH_SIMD=ON
    -DREQUIRE_SIMD=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static turbojpeg-static
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h <BINARY_DIR>/jconfig.h
    <SOURCE_DIR>/turbojpeg.h
    "${libjpeg_turbo_include}"
  BUILD_BYPRODUCTS "${libjpeg_turbo_library}" "${turbojpeg_library}"
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON
)

file(MAKE_DIRECTORY "${libjpeg_turbo_include}")
add_library(jpeg_turbo STATIC IMPORTED GLOBAL)
set_target_properties(jpeg_turbo PROPERTIES
  IMPORTED_LOCATION "${libjpeg_turbo_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libjpeg_turbo_include}")
add_dependencies(jpeg_turbo libjpeg_turbo_build)
# The TurboJPEG archive holds its own copy of the library's objects; linked before jpeg_turbo, the
# linker takes each object once, from whichever archive first resolves it.
add_library(turbojpeg STATIC IMPORTED GLOBAL)
set_target_properties(turbojpeg PROPERTIES
  IMPORTED_LOCATION "${turbojpeg_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${libjpeg_turbo_include}")
add_dependencies(turbojpeg libjpeg_turbo_build)
message(STATUS "libjpeg-turbo ${libjpeg_turbo_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBJPEG_TURBO_SOURCE_DIR}")
